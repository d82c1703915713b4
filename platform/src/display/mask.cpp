#include "platform/display/mask.hpp"

#include <cmath>

namespace platform {

Mask::Mask(const Texture& picture) : width_(picture.pixelWidth()), height_(picture.pixelHeight()) {
  levels_.resize(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Color c = picture.pixel(x, y);
      // Rec. 601 luma; a transparent pixel hides like a black one.
      const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      levels_[static_cast<std::size_t>(y) * width_ + x] =
          static_cast<std::uint8_t>(std::lround(luma * c.a * 255));
    }
  }
}

std::uint8_t Mask::coverage(double x, double y) const {
  if (!(x > -0.5 && y > -0.5 && x < width_ + 0.5 && y < height_ + 0.5)) return 0;
  // Bilinear between pixel centres, so enlarged and rotated masks have soft edges; outside
  // the picture counts as black.
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  auto level = [&](int px, int py) -> double {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
    return levels_[static_cast<std::size_t>(py) * width_ + px];
  };
  const double top = level(x0, y0) * (1 - tx) + level(x0 + 1, y0) * tx;
  const double bottom = level(x0, y0 + 1) * (1 - tx) + level(x0 + 1, y0 + 1) * tx;
  return static_cast<std::uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
}

}  // namespace platform
