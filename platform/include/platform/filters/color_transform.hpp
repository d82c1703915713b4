#pragma once
// Colour transforms that change each pixel by itself, alpha untouched. Pixels with alpha 0 stay
// fully transparent whatever the transform.
#include <array>
#include <cstdint>

#include "platform/display/color.hpp"
#include "platform/filters/pixels.hpp"

namespace platform::filters {

// A linear map of straight colour: out = M * (r, g, b) + offset, each held to 0..1. Linear maps
// commute with premultiplication, so it runs on premultiplied pixels as they are.
struct ColorMatrix {
  std::array<std::array<double, 3>, 3> weights{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::array<double, 3> offset{};
};

ColorMatrix desaturateMatrix(double amount);  // 1: every channel the luminance
ColorMatrix sepiaMatrix(double amount);
ColorMatrix duotoneMatrix(Color dark, Color light);
ColorMatrix contrastMatrix(double contrast);
ColorMatrix brightnessMatrix(double amount);

void applyColorMatrix(const PixelView& view, const ColorMatrix& matrix);

// A table per channel of straight colour, alpha included; premultiplied pixels are brought to
// straight colour and back, exactly for the identity.
struct ChannelTables {
  std::array<std::uint8_t, 256> r, g, b, a;
};

// k0 + k1 x + k2 x^2 + k3 x^3 per channel, coefficients in the order r, g, b, a.
ChannelTables polynomialTables(const std::array<double, 16>& coefficients);
void applyChannelTables(const PixelView& view, const ChannelTables& tables);

// Straight colour to premultiplied and back, exact to the rounding of 8 bits.
std::uint8_t premultiplied(std::uint32_t alpha, std::uint32_t straight);
std::uint8_t straightened(std::uint32_t alpha, std::uint32_t premultiplied);

}  // namespace platform::filters
