#pragma once
// The stand-in art the frame benchmarks draw: a soft, coloured disc of 64 x 64 texels (32 x 32
// content units of high-definition art), with a gradient so no two texels are alike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/texture.hpp"

namespace bench {

inline constexpr int kSpritePixels = 64;

inline std::shared_ptr<platform::Texture> makeSprite() {
  constexpr int n = kSpritePixels;
  std::vector<std::uint32_t> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double d = std::hypot(x - (n - 1) / 2.0, y - (n - 1) / 2.0);
      const double a = std::clamp(n / 2.0 - d, 0.0, 1.0);
      const auto A = static_cast<std::uint32_t>(a * 255);
      const auto R = static_cast<std::uint32_t>(a * (120 + 2 * x));
      const auto G = static_cast<std::uint32_t>(a * (80 + 2 * y));
      const auto B = static_cast<std::uint32_t>(a * 200);
      px[y * n + x] = (A << 24) | (R << 16) | (G << 8) | B;
    }
  }
  return platform::Texture::fromPixels(n, n, px.data());
}

}  // namespace bench
