# LLVM's linker where it is installed: the sanitized test programs are near a gigabyte, and the
# system's default linker takes a minute and gigabytes of memory for each of them.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VOSTREL_HAS_LLD)
if(VOSTREL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()
