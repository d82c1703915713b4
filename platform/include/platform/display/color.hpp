#pragma once
// Colours with channels from 0 to 1, straight (not premultiplied) alpha.
#include <cstdint>

namespace platform {

struct Color {
  double r = 1, g = 1, b = 1, a = 1;

  // 0xRRGGBB, the form the game's palette uses.
  static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                 alpha};
  }
  static constexpr Color white() { return Color{}; }
  static constexpr Color black() { return Color{0, 0, 0, 1}; }
  static constexpr Color clear() { return Color{0, 0, 0, 0}; }
  bool isWhite() const { return r == 1 && g == 1 && b == 1; }
  bool operator==(const Color&) const = default;
};

enum class BlendMode { Normal, Add, Multiply, Screen };

}  // namespace platform
