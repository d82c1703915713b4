#include <algorithm>
#include <cmath>

#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

// The turn depends only on the distance, so cos and sin come from a table in steps of this.
constexpr double kStepsPerPixel = 4;

}  // namespace

void swirl(const PixelView& view, double intensity, double radius, double centerX,
           double centerY, FilterScratch& scratch, const FilterParallel& parallel) {
  if (view.empty() || intensity == 0 || !(radius > 0)) return;
  const double reach = radius * 0.5 * std::min(view.width, view.height);
  if (reach < 1) return;
  const auto steps = static_cast<std::size_t>(std::ceil(reach * kStepsPerPixel)) + 2;
  const auto turns = scratch.floats(2 * steps);
  for (std::size_t i = 0; i < steps; ++i) {
    const double t = std::max(0.0, 1 - static_cast<double>(i) / kStepsPerPixel / reach);
    // Sampling turns the other way: the pixel shows what the turn brought to it.
    const double angle = -intensity * t * t;
    turns[2 * i] = static_cast<float>(std::cos(angle));
    turns[2 * i + 1] = static_cast<float>(std::sin(angle));
  }
  const PixelView source = scratch.copy(0, view);
  const double cx = centerX * view.width, cy = centerY * view.height;
  const double reach2 = reach * reach;
  parallel.forEachBand(view.height, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* target = view.row(y);
      const double dy = y + 0.5 - cy;
      for (int x = 0; x < view.width; ++x) {
        const double dx = x + 0.5 - cx;
        const double d2 = dx * dx + dy * dy;
        if (d2 >= reach2) continue;
        const auto i = static_cast<std::size_t>(std::sqrt(d2) * kStepsPerPixel + 0.5);
        const float c = turns[2 * i], s = turns[2 * i + 1];
        const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
        target[x] = sampleAt(source, static_cast<float>(cx) + c * fx - s * fy - 0.5f,
                             static_cast<float>(cy) + s * fx + c * fy - 0.5f);
      }
    }
  });
}

}  // namespace platform::filters
