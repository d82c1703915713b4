# ASan + UBSan for the whole build when VOSTREL_SANITIZE is on (CI runs the tests this way).
if(VOSTREL_SANITIZE)
  # Globals go uninstrumented: ASan's red zones round every one of UBSan's check records tripled
  # the test binary's data, which each of the thousands of test processes maps, registers and
  # scans for leaks as it starts and ends. Heap and stack stay fully checked.
  #
  # UBSan's null and alignment checks go too: they put a record beside every pointer use of
  # every inlined function in every file, 300 MB of data in the game's test program that each
  # test process mapped and scanned for leaks, and a fifth of the compile time. A null pointer
  # that is read or written through is still reported, by ASan, with its stack; x86 takes
  # unaligned reads.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      --param=asan-globals=0)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=null,alignment)
  # The sanitized test binary's check records carry hundreds of megabytes of relocations when
  # it is position-independent; linked at a fixed address, a process starts without them.
  add_link_options(-no-pie)
  # Line tables are all a sanitizer report needs; full debug info made the objects a third
  # bigger and the test programs' links several times slower. A debugging session can
  # configure a build of its own.
  add_compile_options(-g1)
endif()
