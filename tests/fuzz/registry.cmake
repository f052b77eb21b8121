# The .reg reader of the registry stand-in.
torvane_add_fuzzer(registry_fuzz SOURCES registry_fuzz.cpp LIBS torvane_platform)
if(TORVANE_FUZZ)
  add_executable(registry_seeds registry_seeds.cpp)
  target_include_directories(registry_seeds PRIVATE ${PROJECT_SOURCE_DIR})
endif()
