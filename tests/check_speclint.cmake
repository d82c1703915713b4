# Runs the game-data validator on a folder and checks its exit code and output:
#   cmake -DTOOL=... -DROOT=... -DEXPECT_RC=n [-DEXPECT_OUTPUT=regex] [-DTEXT_KEYS=file]
#         [-DCOMPLETE=ON] -P check_speclint.cmake
set(options)
if(DEFINED TEXT_KEYS)
  set(options --text-keys "${TEXT_KEYS}")
endif()
if(COMPLETE)
  list(APPEND options --complete)
endif()
execute_process(COMMAND "${TOOL}" ${options} "${ROOT}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL EXPECT_RC)
  message(FATAL_ERROR "speclint ${ROOT} exited with ${rc}, not ${EXPECT_RC}:\n${out}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "speclint ${ROOT} did not print ${EXPECT_OUTPUT}:\n${out}")
endif()
