# face_find: one face detection at several shrinks, and the watcher's Offer,
# against TurboJPEG decoding a 640 x 480 frame.
add_executable(face_find ${CMAKE_CURRENT_LIST_DIR}/face_find_bench.cpp ${PROJECT_SOURCE_DIR}/tests/face/photo.cpp)
pkg_check_modules(FACE_FIND_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(FACE_FIND_JPEG REQUIRED IMPORTED_TARGET libjpeg)
target_link_libraries(face_find PRIVATE torvane_face PkgConfig::TURBOJPEG PkgConfig::FACE_FIND_PNG
                      PkgConfig::FACE_FIND_JPEG GTest::gtest benchmark::benchmark)
