/*
 * Plain functions on their arguments alone, with no shared state and no required order of calls.
 * Numbers outside a slider's or a volume's range are clamped to the nearer end. Text lengths are
 * counted in bytes, so a character outside ASCII uses up more than one.
 */
#include "overlays/settings/settings_rules.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel::overlays {
namespace {

constexpr double kSliderSteps = 10;  // tenths
constexpr double kSliderMax = 100;
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

bool isAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

double sliderVolume(int value) {
  const double clamped = std::clamp(static_cast<double>(value), 0.0, kSliderMax);
  return std::ceil(clamped / kSliderSteps) / kSliderSteps;
}

// Not an exact inverse of sliderVolume: a slider at 41 gives 0.5 there, which comes back as 50
// here.
int sliderValue(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * kSliderMax));
}

// Steps over blanks from the front, one byte for an ASCII blank and three for the ideographic
// space, and accepts at the first byte that starts neither. An empty name falls through to false.
bool isValidPlayerName(std::string_view name) {
  if (name.size() > kPlayerNameMaxBytes) return false;
  std::size_t at = 0;
  while (at < name.size()) {
    if (isAsciiBlank(name[at])) {
      ++at;
    } else if (name.substr(at).starts_with(kIdeographicSpace)) {
      at += kIdeographicSpace.size();
    } else {
      return true;
    }
  }
  return false;
}

bool isCouponLongEnough(std::string_view code) { return code.size() >= kCouponMinBytes; }

std::string couponShownAs(std::string_view code) {
  std::string shown(code);
  for (char& c : shown) {
    // The range test leaves digits and the bytes of characters outside ASCII as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return shown;
}

}  // namespace vostrel::overlays
