#include "platform/allocator.hpp"

#include <malloc.h>

namespace platform {
namespace {

constexpr int kMappedFromBytes = 128 * 1024;

}  // namespace

// Setting the size by hand turns glibc's raising of it off.
bool mapLargeBlocks() { return mallopt(M_MMAP_THRESHOLD, kMappedFromBytes) == 1; }

}  // namespace platform
