#include <algorithm>
#include <cmath>

#include "platform/filters/kernels.hpp"

namespace platform::filters {
namespace {

constexpr double kMinAspect = 1e-6;  // flatter, the hole spans whole rows

}  // namespace

void iris(const PixelView& view, double centerX, double centerY, double aperture,
          double smoothness, double aspectRatio, const FilterParallel& parallel) {
  if (view.empty() || aperture <= 0) return;
  const double w = view.width, h = view.height;
  const double outer = aperture + smoothness;
  parallel.forEachBand(view.height, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = view.row(y);
      const double dy = (y + 0.5) / h - centerY;
      // Only pixels within the outer circle change: those of the row lie around the centre's
      // column, within `reach` pixels (two more each side against rounding).
      int from = 0, to = view.width;
      if (std::abs(aspectRatio) > kMinAspect) {
        const double reach =
            std::sqrt(std::max(0.0, outer * outer - dy * dy)) / std::abs(aspectRatio) * w;
        const double c = centerX * w - 0.5;
        from = std::clamp(static_cast<int>(std::floor(std::clamp(c - reach, -1.0, w + 1))) - 2, 0,
                          view.width);
        to = std::clamp(static_cast<int>(std::ceil(std::clamp(c + reach, -1.0, w + 1))) + 3, from,
                        view.width);
      }
      for (int x = from; x < to; ++x) {
        // Distances in image heights, so the hole is round on an image aspectRatio heights wide.
        const double dx = ((x + 0.5) / w - centerX) * aspectRatio;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d >= outer) continue;
        double keep = 0;
        if (d > aperture) {
          const double t = (d - aperture) / smoothness;
          keep = t * t * (3 - 2 * t);
        }
        const auto k = static_cast<std::uint32_t>(std::lround(keep * 256));
        const std::uint32_t p = row[x];
        const std::uint32_t rb = (((p & 0x00ff00ffu) * k + 0x00800080u) >> 8) & 0x00ff00ffu;
        const std::uint32_t ag = ((((p >> 8) & 0x00ff00ffu) * k + 0x00800080u) & 0xff00ff00u);
        row[x] = ag | rb;
      }
    }
  });
}

}  // namespace platform::filters
