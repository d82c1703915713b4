#include "platform/filters/kernels.hpp"

namespace platform::filters {

void invert(const PixelView& view) {
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    for (int x = 0; x < view.width; ++x) {
      // Premultiplied, straight 1 - c is alpha - c; no channel exceeds alpha, so no byte
      // borrows from its neighbour.
      // Shifts, not a multiply: SSE2 has no 32-bit multiply, and this way the loop vectorises.
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      const std::uint32_t alphas = a | a << 8 | a << 16;
      row[x] = (p & 0xff000000u) | (alphas - (p & 0x00ffffffu));
    }
  }
}

}  // namespace platform::filters
