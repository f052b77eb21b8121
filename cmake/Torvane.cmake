# Shared build settings and the helpers every module uses.

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(TORVANE_WERROR)
  add_compile_options(-Werror)
endif()

if(TORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TORVANE_FUZZ needs clang (scripts/fuzz sets it up)")
  endif()
  # Everything is instrumented for coverage; only the fuzz targets link the libFuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

# torvane_add_test(<name> SOURCES ... LIBS ... [ENVIRONMENT VAR=value ...] [EACH]):
# one test executable, registered with CTest; ENVIRONMENT is set for its runs.
# The executable is one CTest test, all its cases in one process: a table of
# a thousand rows must not start a thousand processes (each start of a
# sanitized Qt program costs a quarter of a second). EACH registers every case
# on its own instead, for executables whose cases take seconds each, so that
# ctest spreads them over the cores.
function(torvane_add_test name)
  cmake_parse_arguments(T "EACH" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  # Most of a build was the optimiser and debug information on GoogleTest's
  # macros, and each test file parsing the same Qt and GoogleTest headers.
  # Test code runs once for seconds: it is built lightly and in batches; the
  # code under test keeps the build's own flags. -Og compiles the test files
  # a third quicker than -O1; the sanitizer build's -O0 is quicker still there.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og -g1>)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(T_EACH)
    if(T_ENVIRONMENT)
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    else()
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
  else()
    # Brief: a failure prints its own lines, not the thousand that passed.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    if(T_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
  endif()
endfunction()

# torvane_add_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target, built with TORVANE_FUZZ only.
function(torvane_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(TORVANE_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()

include(GoogleTest)
