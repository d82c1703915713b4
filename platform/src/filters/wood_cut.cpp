#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/filters/kernels.hpp"

namespace platform::filters {
namespace {

// Half the width of the soft step at the threshold, against jagged cuts.
constexpr float kEdgeSoftness = 0.04f;

}  // namespace

void woodCut(const PixelView& view, double intensity, double threshold, FilterScratch& scratch,
             const FilterParallel& parallel) {
  if (view.empty()) return;
  const int w = view.width, h = view.height;
  // Straight luminance, so that a half-transparent edge is cut like the colour under it.
  const auto luma = scratch.bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  parallel.forEachBand(h, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* row = view.row(y);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x], a = pixel::alpha(p);
        const std::uint32_t l = (pixel::red(p) * 77 + pixel::green(p) * 150 + pixel::blue(p) * 29) >> 8;
        // Opaque pixels, most of a screen, need no division: l * 255 / 255 rounds to l.
        luma[static_cast<std::size_t>(y * w + x)] =
            a == 255 ? static_cast<std::uint8_t>(l)
            : a == 0 ? 0
                     : static_cast<std::uint8_t>(std::min(255u, (l * 255 + a / 2) / a));
      }
    }
  });
  const auto weight = static_cast<float>(intensity);
  const auto cut = static_cast<float>(threshold);
  // Every band's edges read the luminance of the rows around it: all of it is in place by now.
  // Row r of the luminance, held at the image's edges.
  const auto lumaRow = [&](int r) {
    return luma.data() + static_cast<std::size_t>(std::clamp(r, 0, h - 1)) * static_cast<std::size_t>(w);
  };
  parallel.forEachBand(h, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = view.row(y);
      const std::uint8_t *up = lumaRow(y - 1), *mid = lumaRow(y), *down = lumaRow(y + 1);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t a = pixel::alpha(row[x]);
        if (a == 0) continue;
        const int l = std::max(x - 1, 0), r = std::min(x + 1, w - 1);
        // Sobel gradient; |gx| + |gy| is at most 8 * 255.
        const int gx = up[r] + 2 * mid[r] + down[r] - up[l] - 2 * mid[l] - down[l];
        const int gy = down[l] + 2 * down[x] + down[r] - up[l] - 2 * up[x] - up[r];
        const float edge = std::min(1.0f, static_cast<float>(std::abs(gx) + std::abs(gy)) / (4 * 255.0f));
        const float level = static_cast<float>(mid[x]) / 255.0f - weight * edge;
        const float t = std::clamp((level - cut + kEdgeSoftness) / (2 * kEdgeSoftness), 0.0f, 1.0f);
        const float paper = t * t * (3 - 2 * t);
        const auto c = static_cast<std::uint32_t>(paper * static_cast<float>(a) + 0.5f);
        row[x] = pixel::pack(a, c, c, c);
      }
    }
  });
}

}  // namespace platform::filters
