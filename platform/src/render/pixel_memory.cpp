#include "render/pixel_memory.hpp"

#include <sys/mman.h>

#include <new>

namespace platform {
namespace {

// Below this the allocator's heap serves well; above, whole pages are worth their own mapping.
constexpr std::size_t kMappedBytes = std::size_t{64} * 1024;

bool mapped(std::size_t count) { return count * sizeof(std::uint32_t) >= kMappedBytes; }

}  // namespace

std::uint32_t* allocatePixels(std::size_t count) {
  if (!mapped(count)) return new (std::nothrow) std::uint32_t[count]();
  // Anonymous pages come zeroed.
  void* pages = mmap(nullptr, count * sizeof(std::uint32_t), PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(pages);
}

void freePixels(std::uint32_t* pixels, std::size_t count) {
  if (!pixels) return;
  if (!mapped(count)) {
    delete[] pixels;
    return;
  }
  munmap(pixels, count * sizeof(std::uint32_t));
}

}  // namespace platform
