#pragma once
// The game's palette and the colour values every screen passes around.
//
// A colour value is nothing (white), a 24-bit palette value (red in the high byte), or a pair
// {value, alpha}. hexColor and blendColors turn them into the platform's fill colours.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/defines_lookup.hpp"
#include "platform/display/color.hpp"
#include "platform/json.hpp"

namespace vostrel {

namespace colors {
inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t grey = 0x909090;
inline constexpr std::uint32_t greyMid = 0x303030;
inline constexpr std::uint32_t greyDark = 0x020202;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t yellow = 0xFFFF88;
inline constexpr std::uint32_t yellowDark = 0xFFFF00;
inline constexpr std::uint32_t orange = 0xFFAA00;
inline constexpr std::uint32_t orangeRed = 0xFF5500;
inline constexpr std::uint32_t red = 0xFF0000;
inline constexpr std::uint32_t redDark = 0xAA0000;
inline constexpr std::uint32_t green = 0x00FF00;
inline constexpr std::uint32_t greenGlow = 0x6CF632;
inline constexpr std::uint32_t greenSick = 0x4F5622;
inline constexpr std::uint32_t blue = 0x0000FF;
inline constexpr std::uint32_t pink = 0xFF6FCF;
inline constexpr std::uint32_t cyan = 0x00FFFF;
inline constexpr std::uint32_t purple = 0xE000E0;
inline constexpr std::uint32_t purpleWhite = 0xF0A0F0;
inline constexpr std::uint32_t magenta = 0xDD00DD;
inline constexpr std::uint32_t purpleLight = 0xA687BC;
inline constexpr std::uint32_t purplePanel = 0x41006B;
inline constexpr std::uint32_t purpleDark = 0x973594;
inline constexpr std::uint32_t boostRed = 0xC18E7B;
inline constexpr std::uint32_t boostBlue = 0x679CB9;
inline constexpr std::uint32_t boostPink = 0xDDADCD;
inline constexpr std::uint32_t boostYellow = 0xD8D482;

// The palette by name, for the constant groups and data that name colours.
inline constexpr std::array<C::detail::Entry<std::string_view, std::uint32_t>, 27> kPalette{{
    {"black", black},         {"grey", grey},
    {"greyMid", greyMid},     {"greyDark", greyDark},
    {"white", white},         {"yellow", yellow},
    {"yellowDark", yellowDark}, {"orange", orange},
    {"orangeRed", orangeRed}, {"red", red},
    {"redDark", redDark},     {"green", green},
    {"greenGlow", greenGlow}, {"greenSick", greenSick},
    {"blue", blue},           {"pink", pink},
    {"cyan", cyan},           {"purple", purple},
    {"purpleWhite", purpleWhite}, {"magenta", magenta},
    {"purpleLight", purpleLight}, {"purplePanel", purplePanel},
    {"purpleDark", purpleDark}, {"boostRed", boostRed},
    {"boostBlue", boostBlue}, {"boostPink", boostPink},
    {"boostYellow", boostYellow},
}};

// A palette entry by name; an unknown name raises the read-only table's error.
constexpr std::uint32_t get(std::string_view name) { return C::detail::lookup(kPalette, name); }
}  // namespace colors

struct ColorValue {
  std::optional<std::uint32_t> value;  // nothing is white
  std::optional<double> alpha;         // set for a pair only

  constexpr ColorValue() = default;
  constexpr ColorValue(std::uint32_t rgb) : value(rgb) {}  // NOLINT: a palette value is a colour
  constexpr ColorValue(std::uint32_t rgb, double pairAlpha) : value(rgb), alpha(pairAlpha) {}
  static constexpr ColorValue named(std::string_view name) { return colors::get(name); }
};

// A colour value as data writes it: null (white), a number, a pair [value, alpha] or a
// palette name. Anything else, or an unknown name, gives nothing.
std::optional<ColorValue> colorFromJson(const platform::Json& value);

// The colour's channels from 0 to 1. A pair's alpha wins over `alpha`; without either the
// alpha is 1.
platform::Color hexColor(const ColorValue& colour, std::optional<double> alpha = {});

// Channel by channel start * (1 - ratio) + end * ratio. The ratio is not clamped, so values
// outside 0..1 run past the end colours. The alpha is `alpha` when given, else the blend of
// the two colours' alphas (1 for a plain value).
platform::Color blendColors(const ColorValue& start, const ColorValue& end, double ratio,
                            std::optional<double> alpha = {});

}  // namespace vostrel
