# Project-wide warning set, applied to our own targets only.
function(vostrel_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
  # With optimisation GCC 12 reports "potential" null dereferences, overlapping copies and
  # uninitialised reads from inside the standard library and GoogleTest after inlining
  # (pointers checked by an ASSERT one line before, std::string copies, the members of an
  # empty std::optional); they drown the real warnings, so optimised builds go without these
  # three. Debug builds keep them all.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release,RelWithDebInfo,MinSizeRel>>:-Wno-null-dereference;-Wno-restrict;-Wno-maybe-uninitialized>)
  if(VOSTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
