# ASan + UBSan for the whole build when VOSTREL_SANITIZE is on (CI runs the tests this way).
if(VOSTREL_SANITIZE)
  # Globals go uninstrumented: ASan's red zones round every one of UBSan's check records tripled
  # the test binary's data, which each of the thousands of test processes maps, registers and
  # scans for leaks as it starts and ends. Heap and stack stay fully checked.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      --param=asan-globals=0)
  add_link_options(-fsanitize=address,undefined)
  # The sanitized test binary's check records carry hundreds of megabytes of relocations when
  # it is position-independent; linked at a fixed address, a process starts without them.
  add_link_options(-no-pie)
endif()
