#pragma once
// Memory for pictures' pixels. A large buffer is mapped from the kernel and unmapped when freed,
// so its pages go back at once: from the allocator's heap, the freed space of one picture
// decoded and dropped after another stays resident, and a road through many screens ends up
// holding far more than it shows.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// `count` zeroed pixels; null when there is no memory for them.
std::uint32_t* allocatePixels(std::size_t count);
// Frees what allocatePixels(count) gave, with the same count.
void freePixels(std::uint32_t* pixels, std::size_t count);

struct FreePixels {
  std::size_t count = 0;
  void operator()(std::uint32_t* pixels) const { freePixels(pixels, count); }
};
using PixelBuffer = std::unique_ptr<std::uint32_t, FreePixels>;

}  // namespace platform
