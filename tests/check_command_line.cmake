# Runs the app with a command line it must answer without starting the game:
#   cmake -DAPP=... "-DARGS=--scale|69" -DEXIT=2 -DEXPECT=regex -P check_command_line.cmake
# ARGS is split at "|"; the run must end with EXIT and print something matching EXPECT.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${APP}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out
                TIMEOUT 20)
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "${ARGS}: the app ended with ${rc}, not ${EXIT}:\n${out}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "${ARGS}: the app never printed ${EXPECT}:\n${out}")
endif()
