#include "core/colors.hpp"

#include <cmath>
#include <stdexcept>

namespace vostrel {
namespace {

// Data may hold any number; like the game's own arithmetic, the channels read it modulo 2^24,
// floored, so negative and oversized values still give a colour.
std::uint32_t toRgb(double number) {
  constexpr double kRange = 16777216.0;
  const double wrapped = std::floor(number) - kRange * std::floor(number / kRange);
  return static_cast<std::uint32_t>(wrapped);
}

}  // namespace

std::optional<ColorValue> colorFromJson(const platform::Json& value) {
  if (value.is_null()) return ColorValue();
  if (value.is_number()) return ColorValue(toRgb(value.get<double>()));
  if (value.is_string()) {
    try {
      return ColorValue::named(value.get<std::string>());
    } catch (const std::out_of_range&) {
      return std::nullopt;
    }
  }
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
    return ColorValue(toRgb(value[0].get<double>()), value[1].get<double>());
  }
  return std::nullopt;
}

platform::Color hexColor(const ColorValue& colour, std::optional<double> alpha) {
  const std::uint32_t rgb = colour.value.value_or(colors::white);
  const double a = colour.alpha ? *colour.alpha : alpha.value_or(1.0);
  return platform::Color::hex(rgb, a);
}

platform::Color blendColors(const ColorValue& start, const ColorValue& end, double ratio,
                            std::optional<double> alpha) {
  // Channels only: the alphas blend on their own below.
  const platform::Color from = platform::Color::hex(start.value.value_or(colors::white));
  const platform::Color to = platform::Color::hex(end.value.value_or(colors::white));
  const auto mix = [ratio](double a, double b) { return a * (1 - ratio) + b * ratio; };
  const double a = alpha ? *alpha : mix(start.alpha.value_or(1.0), end.alpha.value_or(1.0));
  return platform::Color{mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), a};
}

}  // namespace vostrel
