# Runs the app headless and checks the PNG it wrote: cmake -DAPP=... -DOUT=... -DFRAMES=...
#   -DSCALE=... [-DEXPECT_LOG=regex] -P check_png_size.cmake
# With EXPECT_LOG, the run's log must hold a line matching it.
file(REMOVE "${OUT}")
file(REMOVE_RECURSE "${OUT}.data")
execute_process(COMMAND "${APP}" --headless --frames ${FRAMES} --scale ${SCALE}
                        --data-root "${OUT}.data" --screenshot "${OUT}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the headless run failed with ${rc}:\n${out}")
endif()
if(DEFINED EXPECT_LOG AND NOT out MATCHES "${EXPECT_LOG}")
  message(FATAL_ERROR "the headless run never logged ${EXPECT_LOG}:\n${out}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
# The PNG header's IHDR chunk holds width and height as big-endian 32-bit numbers at bytes 16-23.
file(READ "${OUT}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG")
endif()
string(SUBSTRING "${header}" 32 8 w)
string(SUBSTRING "${header}" 40 8 h)
math(EXPR width "0x${w}")
math(EXPR height "0x${h}")
math(EXPR expectW "480 * ${SCALE}")
math(EXPR expectH "320 * ${SCALE}")
if(NOT width EQUAL expectW OR NOT height EQUAL expectH)
  message(FATAL_ERROR "screenshot is ${width}x${height}, expected ${expectW}x${expectH}")
endif()
message(STATUS "headless screenshot ${width}x${height}")
