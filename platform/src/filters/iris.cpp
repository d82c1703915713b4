#include <algorithm>
#include <cmath>

#include "platform/filters/kernels.hpp"

namespace platform::filters {

void iris(const PixelView& view, double centerX, double centerY, double aperture,
          double smoothness, double aspectRatio) {
  if (view.empty() || aperture <= 0) return;
  const double w = view.width, h = view.height;
  const double outer = aperture + smoothness;
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    const double dy = (y + 0.5) / h - centerY;
    for (int x = 0; x < view.width; ++x) {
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
}

}  // namespace platform::filters
