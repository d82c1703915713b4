#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/filters/kernels.hpp"

namespace platform::filters {
namespace {

// Half the width of the soft step at the threshold, against jagged cuts.
constexpr float kEdgeSoftness = 0.04f;

}  // namespace

void woodCut(const PixelView& view, double intensity, double threshold, FilterScratch& scratch) {
  if (view.empty()) return;
  const int w = view.width, h = view.height;
  // Straight luminance, so that a half-transparent edge is cut like the colour under it.
  const auto luma = scratch.bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = view.row(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x], a = pixel::alpha(p);
      const std::uint32_t l = (pixel::red(p) * 77 + pixel::green(p) * 150 + pixel::blue(p) * 29) >> 8;
      luma[static_cast<std::size_t>(y * w + x)] =
          a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (l * 255 + a / 2) / a));
    }
  }
  const auto at = [&](int x, int y) -> int {
    return luma[static_cast<std::size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
  };
  const auto weight = static_cast<float>(intensity);
  const auto cut = static_cast<float>(threshold);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = view.row(y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = pixel::alpha(row[x]);
      if (a == 0) continue;
      // Sobel gradient; |gx| + |gy| is at most 8 * 255.
      const int gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                     2 * at(x - 1, y) - at(x - 1, y + 1);
      const int gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                     2 * at(x, y - 1) - at(x + 1, y - 1);
      const float edge = std::min(1.0f, static_cast<float>(std::abs(gx) + std::abs(gy)) / (4 * 255.0f));
      const float level = static_cast<float>(at(x, y)) / 255.0f - weight * edge;
      const float t = std::clamp((level - cut + kEdgeSoftness) / (2 * kEdgeSoftness), 0.0f, 1.0f);
      const float paper = t * t * (3 - 2 * t);
      const auto c = static_cast<std::uint32_t>(paper * static_cast<float>(a) + 0.5f);
      row[x] = pixel::pack(a, c, c, c);
    }
  }
}

}  // namespace platform::filters
