# ASan + UBSan for the whole build when VOSTREL_SANITIZE is on (CI runs the tests this way).
if(VOSTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The instrumented globals of a sanitized test binary carry hundreds of megabytes of
  # relocations when it is position-independent; every one of the thousands of test processes
  # would apply them as it starts. Linked at a fixed address, a start takes half the time.
  add_link_options(-no-pie)
endif()
