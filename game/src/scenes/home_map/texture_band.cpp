/*
 * Copies the central rows of a picture, pixel by pixel, into a new texture of the same width.
 */
#include "scenes/home_map/texture_band.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vostrel::scenes::home {
namespace {

// Packs alpha in the top byte, then red, green and blue already multiplied by it: pure red at
// alpha 0.5 gives 0x80800000.
std::uint32_t premultiplied(const platform::Color& c) {
  const auto byte = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return byte(c.a) << 24 | byte(c.r * c.a) << 16 | byte(c.g * c.a) << 8 | byte(c.b * c.a);
}

}  // namespace

std::shared_ptr<const platform::Texture> middleBand(const platform::Texture& picture,
                                                    double fraction) {
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  if (fraction <= 0 || w <= 0 || h <= 0) return nullptr;
  const int rows = std::clamp(static_cast<int>(std::lround(h * std::min(fraction, 1.0))), 1, h);
  // An odd leftover row is cut from the bottom: h = 10 and rows = 7 give top = 1, one row lost
  // above and two below.
  const int top = (h - rows) / 2;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < w; ++x) {
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          premultiplied(picture.pixel(x, top + y));
    }
  }
  return platform::Texture::fromPixels(w, rows, pixels.data());
}

}  // namespace vostrel::scenes::home
