# quality_measure: the photograph quality measures with their face detection
# on a 480 x 600 photograph, against TurboJPEG decoding a 640 x 480 frame.
add_executable(quality_measure ${CMAKE_CURRENT_LIST_DIR}/quality_measure_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/face/photo.cpp ${PROJECT_SOURCE_DIR}/tests/quality/quality_pictures.cpp)
target_link_libraries(quality_measure PRIVATE torvane_quality PkgConfig::TURBOJPEG PkgConfig::FACE_FIND_PNG
                      PkgConfig::FACE_FIND_JPEG GTest::gtest benchmark::benchmark)
