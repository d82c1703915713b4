# Runs an export tool twice into a fresh folder:
#   cmake -DTOOL=... -DOUT=dir -DARGS="a;b" -DSECOND_RC=n [-DSECOND_OUTPUT=regex]
#         [-DEXPECTED=dir] -P check_export.cmake
# The first run must succeed; the second must exit with SECOND_RC. Every file of EXPECTED must
# then be in OUT, byte for byte.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${TOOL}" ${ARGS} --out "${OUT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} exited with ${rc}:\n${out}")
endif()
execute_process(COMMAND "${TOOL}" ${ARGS} --out "${OUT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL SECOND_RC)
  message(FATAL_ERROR "${TOOL} exited with ${rc} the second time, not ${SECOND_RC}:\n${out}")
endif()
if(DEFINED SECOND_OUTPUT AND NOT out MATCHES "${SECOND_OUTPUT}")
  message(FATAL_ERROR "${TOOL} did not print ${SECOND_OUTPUT}:\n${out}")
endif()
if(DEFINED EXPECTED)
  file(GLOB expected_files RELATIVE "${EXPECTED}" "${EXPECTED}/*")
  foreach(name ${expected_files})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}/${name}" "${OUT}/${name}"
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${OUT}/${name} differs from ${EXPECTED}/${name}")
    endif()
  endforeach()
endif()
