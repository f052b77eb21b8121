# The settings import's parse and check of a file (settings/settings_transfer.h).
torvane_add_fuzzer(settings_import_fuzz SOURCES settings_import_fuzz.cpp LIBS torvane_settings)
if(TORVANE_FUZZ)
  add_executable(settings_import_seeds settings_import_seeds.cpp)
endif()
