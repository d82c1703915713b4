#pragma once
// The texts for money, durations and levels, and small number conversions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::util {

// "$1,234,567"; amounts above 999,999,999 show as that; a fraction shows only below 1000.
std::string formatCash(std::optional<double> amount);
// "h:mm:ss" from milliseconds, the hours running past 24.
std::string formatTime(std::optional<double> milliseconds);

struct LevelText {
  std::string text;
  bool atMax;
};
// "%2d", and " (Max)" at the maximum; the short form says "Max" alone there.
LevelText formatLevel(int level, int levelMax, bool isShort = false);

// Every element's text, each preceded by the separator: {1, 2} gives " 1 2".
std::string concat(const platform::Json& array, std::string_view separator = " ");

// The value of URL-safe base-64 digits, most significant first ("AB" is 1, "BA" is 64).
// Characters outside the alphabet count as 0.
double base64to10(std::string_view digits);

double toJulian(double unixSeconds);
double fromJulian(double julianDay);

// Developer log text: each value's text and a tab. Empty outside developer mode (the build
// info's `dev`), the values not even looked at.
std::string dump(const std::vector<platform::Json>& values, bool developerMode);

// A number as the game's texts show it: whole numbers without a fraction, others with up to
// 14 significant digits.
std::string numberText(double value);

}  // namespace vostrel::util
