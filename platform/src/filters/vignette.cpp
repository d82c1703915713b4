#include <algorithm>
#include <cmath>

#include "platform/filters/kernels.hpp"

namespace platform::filters {
namespace {

double smoothstep(double edge0, double edge1, double x) {
  if (edge1 <= edge0) return x < edge0 ? 0 : 1;
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

void vignette(const PixelView& view, double radius, double softness,
              const FilterParallel& parallel) {
  if (view.empty()) return;
  const double w = view.width, h = view.height;
  parallel.forEachBand(view.height, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = view.row(y);
      const double v = (y + 0.5) / h - 0.5;
      for (int x = 0; x < view.width; ++x) {
        const double u = (x + 0.5) / w - 0.5;
        // Scaled so that the corners are at 1.
        const double d = std::sqrt(2 * (u * u + v * v));
        const double keep = 1 - smoothstep(radius, radius + softness, d);
        if (keep >= 1) continue;
        const auto k = static_cast<std::uint32_t>(std::lround(keep * 256));
        const std::uint32_t p = row[x];
        const std::uint32_t rb = (((p & 0x00ff00ffu) * k + 0x00800080u) >> 8) & 0x00ff00ffu;
        const std::uint32_t g = (((p & 0x0000ff00u) * k + 0x00008000u) >> 8) & 0x0000ff00u;
        row[x] = (p & 0xff000000u) | rb | g;
      }
    }
  });
}

}  // namespace platform::filters
