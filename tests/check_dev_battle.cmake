# Runs a test battle headless to its end: cmake -DAPP=... -DBATTLE=... -DFRAMES=... -DOUT=...
#   -P check_dev_battle.cmake
# The run must end by itself before FRAMES (exit 0), log the battle's outcome and log no ERROR.
file(REMOVE_RECURSE "${OUT}.data")
execute_process(COMMAND "${APP}" --headless --frames ${FRAMES} --data-root "${OUT}.data"
                        --battle "${BATTLE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 600)
file(REMOVE_RECURSE "${OUT}.data")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the test battle's run failed with ${rc}:\n${out}")
endif()
if(NOT out MATCHES "INFO\tdev battle\t${BATTLE}\tended:\t(complete|failure)")
  message(FATAL_ERROR "the test battle never logged its outcome:\n${out}")
endif()
if(out MATCHES "(^|\n)ERROR\t")
  message(FATAL_ERROR "the test battle logged an ERROR:\n${out}")
endif()
string(REGEX MATCH "ended:\t[a-z]+" outcome "${out}")
message(STATUS "${BATTLE} ${outcome}")
