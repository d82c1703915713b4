/*
 * Lends out pixel buffers by slot, kept between calls so filters can reuse their memory.
 */
#include "platform/filters/scratch.hpp"

#include <cstring>

namespace platform {

// The view points into the slot's own storage, so asking for the same slot again can overwrite or
// move it.
PixelView FilterScratch::image(std::size_t slot, int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  return PixelView::tight(grow(images_.at(slot), count).data(), width, height);
}

PixelView FilterScratch::copy(std::size_t slot, const PixelView& source) {
  PixelView out = image(slot, source.width, source.height);
  const std::size_t rowBytes = static_cast<std::size_t>(source.width) * 4;
  // Row by row, as the source's stride may be wider than its pixels.
  for (int y = 0; y < source.height; ++y) std::memcpy(out.row(y), source.row(y), rowBytes);
  return out;
}

// Counts capacity, the memory really held, not the size in use.
std::size_t FilterScratch::bytesHeld() const {
  std::size_t total = ints_.capacity() * sizeof(std::int32_t) +
                      floats_.capacity() * sizeof(float) + bytes_.capacity();
  for (const auto& image : images_) total += image.capacity() * sizeof(std::uint32_t);
  for (const auto& wide : shorts_) total += wide.capacity() * sizeof(std::int16_t);
  return total;
}

}  // namespace platform
