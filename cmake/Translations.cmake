# The station's catalogues: resources/translations/torvane_<language>.ts are
# kept in the repository, built to .qm and embedded in torvane_ui under
# :/i18n, where ui::InstallTranslations finds them.
#
#   cmake --build <build> --target update_translations   # refresh the .ts from the code
#   scripts/translations check                            # fails where the .ts drifted
#
# lupdate reads platform::Words(context, text) as translate(context, text)
# and platform::Counted(context, text) as QT_TRANSLATE_N_NOOP; lines are left out of the catalogues so that moving code changes
# nothing in them.
find_package(Qt6 REQUIRED COMPONENTS Core LinguistTools)
set(TORVANE_LANGUAGES de fr es pt_BR ar)
set(TORVANE_TS_FILES "")
foreach(language IN LISTS TORVANE_LANGUAGES)
  list(APPEND TORVANE_TS_FILES ${PROJECT_SOURCE_DIR}/resources/translations/torvane_${language}.ts)
endforeach()
# Every module of the station, also one added later; tests, benchmarks and the
# command-line tools speak to programs and support, in English, and the
# device side (the decoder, the protocol, the simulated camera) to no one.
set(TORVANE_TR_SOURCES "")
file(GLOB top_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/*)
foreach(dir IN LISTS top_dirs)
  get_filename_component(module ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR NOT EXISTS ${dir}/CMakeLists.txt OR module MATCHES "^(tests|bench|tools|packaging|jpeg|protocol|sim|build.*)$")
    continue()
  endif()
  file(GLOB_RECURSE module_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(APPEND TORVANE_TR_SOURCES ${module_sources})
endforeach()
list(SORT TORVANE_TR_SOURCES)
set(TORVANE_LUPDATE_OPTIONS -tr-function-alias translate+=Words,QT_TRANSLATE_N_NOOP+=Counted -locations none -no-obsolete -silent)
qt6_add_translations(torvane_ui
  TS_FILES ${TORVANE_TS_FILES}
  SOURCES ${TORVANE_TR_SOURCES}
  INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
  LUPDATE_OPTIONS ${TORVANE_LUPDATE_OPTIONS}
  RESOURCE_PREFIX /i18n)

# The catalogues' drift check (scripts/translations check runs it too).
if(TORVANE_TESTS)
  list(JOIN TORVANE_LUPDATE_OPTIONS " " lupdate_options)
  add_test(NAME translations_current
           COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
                   -DGENERATOR_DIR=${Qt6LinguistTools_DIR}
                   -DPROJECT_IN=${CMAKE_CURRENT_BINARY_DIR}/.lupdate/torvane_ui_project.cmake
                   -DPROJECT_JSON=${CMAKE_CURRENT_BINARY_DIR}/.lupdate/torvane_ui_check.json
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/.lupdate/check
                   "-DTS_FILES=${TORVANE_TS_FILES}" "-DOPTIONS=${lupdate_options}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckTranslations.cmake)
endif()
