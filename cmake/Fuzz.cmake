# The fuzz build (VOSTREL_FUZZ): clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer over the platform and game libraries, in a build directory of its
# own (scripts/fuzz.sh). The libraries get the coverage hooks; only the targets link
# libFuzzer's main.
if(NOT VOSTREL_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "VOSTREL_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()
if(VOSTREL_SANITIZE)
  message(FATAL_ERROR "VOSTREL_FUZZ brings its own sanitizers; leave VOSTREL_SANITIZE off")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# clang 14 over libstdc++ 12 has no std::source_location; the compat header fills it in.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles([[
#include <source_location>
int main() { return static_cast<int>(std::source_location::current().line()); }
]] VOSTREL_HAS_SOURCE_LOCATION)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VOSTREL_HAS_SOURCE_LOCATION)
  include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
endif()
