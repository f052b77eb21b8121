# Fails when lupdate would change a catalogue: a text added, changed or
# removed in the code that the .ts files do not have yet. Runs lupdate on
# copies, so the repository's files stay as they are.
#   cmake -DLUPDATE=... -DPROJECT_IN=... -DPROJECT_JSON=... -DWORK=... \
#         -DTS_FILES="a.ts;b.ts" -DOPTIONS="..." -P CheckTranslations.cmake
# The project's source list, as the last configure found it.
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${PROJECT_JSON}
                        -P ${GENERATOR_DIR}/GenerateLUpdateProject.cmake
                RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "cannot write the lupdate project ${PROJECT_JSON}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copies "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK})
  list(APPEND copies ${WORK}/${name})
endforeach()
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${LUPDATE} -project ${PROJECT_JSON} ${options} -ts ${copies}
                RESULT_VARIABLE updated ERROR_VARIABLE lupdate_err OUTPUT_QUIET)
if(NOT updated EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${lupdate_err}")
endif()
set(drifted "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  execute_process(COMMAND diff -u ${ts} ${WORK}/${name} RESULT_VARIABLE same OUTPUT_VARIABLE changes)
  if(NOT same EQUAL 0)
    message("${changes}")
    list(APPEND drifted ${name})
  endif()
endforeach()
if(drifted)
  message(FATAL_ERROR "The catalogues ${drifted} do not match the code: run scripts/translations update, "
                      "translate what is new (type=\"unfinished\") in every language, and commit them.")
endif()
message("The catalogues match the code.")
