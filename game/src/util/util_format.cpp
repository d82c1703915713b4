/*
 * Turns numbers, durations, levels and JSON values into display text, and converts base-64 digits
 * and day counts. The functions keep no state. Money and JSON numbers share numberText, so a
 * change to its rounding shows in both. Input that has no sensible number is mostly replaced
 * before a cast to an integer, where it would be undefined.
 */
#include "util/util_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vostrel::util {
namespace {

constexpr double kLargestCash = 999999999.0;
constexpr double kLongestTimeSeconds = 1e16;  // well inside long long, exact in a double

// The format must take exactly one long long; the parameter widens an int argument such as
// formatLevel's level to match.
std::string printf3(const char* format, long long v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}
}  // namespace

std::string numberText(double value) {
  char buffer[40];
  // Whole numbers of 15 digits would be rounded by the 14 significant digits below, so they are
  // printed in full here.
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
  }
  return buffer;
}

std::string formatCash(std::optional<double> amount) {
  // NaN and minus infinity have no digits to show; they read as no amount.
  const double clamped = std::min(amount.value_or(0), kLargestCash);
  // The cap comes first: plus infinity has already become 999,999,999 and counts as finite here,
  // while NaN passes through std::min unchanged and turns into 0.
  const double a = std::isfinite(clamped) ? clamped : 0;
  const auto low = static_cast<long long>(std::fmod(a, 1000));
  std::string text;
  // 1234567.9 splits into 1, 234 and 567, giving "$1,234,567"; later groups are padded to three
  // digits, so 1000005 reads "$1,000,005".
  if (a / 1000000 >= 1) {
    text = printf3("%lld", static_cast<long long>(std::floor(a / 1000000)) % 1000) +
           printf3(",%03lld", static_cast<long long>(std::floor(a / 1000)) % 1000) +
           printf3(",%03lld", low);
  } else if (a / 1000 >= 1) {
    text = printf3("%lld", static_cast<long long>(std::floor(a / 1000)) % 1000) +
           printf3(",%03lld", low);
  } else {
    text = numberText(std::fmod(a, 1000));
  }
  return "$" + text;
}

std::string formatTime(std::optional<double> milliseconds) {
  // Beyond a few hundred million years the clock face means nothing; keep the cast defined.
  const double wholeSeconds = std::floor(milliseconds.value_or(0) / 1000);
  // NaN is tested separately because std::clamp would let it through to the cast. 3725000 ms is
  // 3725 seconds and reads "1:02:05"; no value reads "0:00:00".
  const auto seconds = std::isnan(wholeSeconds)
                           ? 0LL
                           : static_cast<long long>(
                                 std::clamp(wholeSeconds, -kLongestTimeSeconds, kLongestTimeSeconds));
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buffer;
}

LevelText formatLevel(int level, int levelMax, bool isShort) {
  // A level above the maximum counts as at it. Level 5 of 5 gives " 5 (Max)", the padding kept, or
  // "Max" in the short form.
  const bool atMax = level >= levelMax;
  std::string padded = printf3("%2lld", level);
  if (atMax) return {isShort ? "Max" : padded + " (Max)", true};
  return {padded, false};
}

std::string concat(const platform::Json& array, std::string_view separator) {
  std::string out;
  if (!array.is_array()) return out;
  for (const auto& v : array) {
    out.append(separator);
    // Strings are added directly, since dump would put quotes around them.
    if (v.is_string()) {
      out += v.get<std::string>();
    } else if (v.is_number()) {
      out += numberText(v.get<double>());
    } else {
      // A text that is no valid UTF-8 shows with replacement characters rather than failing.
      out += v.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
    }
  }
  return out;
}

double base64to10(std::string_view digits) {
  double value = 0;
  for (char c : digits) {
    int d = 0;
    if (c >= 'A' && c <= 'Z') d = c - 'A';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
    else if (c >= '0' && c <= '9') d = c - '0' + 52;
    else if (c == '-') d = 62;
    else if (c == '_') d = 63;
    // Each character shifts the value by one place, even one that counts as 0. Up to eight digits
    // (48 bits) are exact in a double; longer values may be rounded.
    value = value * 64 + d;
  }
  return value;
}

// toJulian(0) is 2440587.5 and half a day later, at 43200 seconds, it is 2440588. Near these
// values a double moves in steps of about 40 microseconds, so a round trip can differ by that
// little.
double toJulian(double unixSeconds) { return unixSeconds / 86400 + 2440587.5; }
double fromJulian(double julianDay) { return (julianDay - 2440587.5) * 86400; }

std::string dump(const std::vector<platform::Json>& values, bool developerMode) {
  if (!developerMode) return {};
  std::string out;
  for (const auto& v : values) {
    // Null shows as "nil" and strings go without quotes; the tab follows the last value too.
    out += v.is_null() ? "nil" : v.is_string() ? v.get<std::string>() : v.dump();
    out += '\t';
  }
  return out;
}

}  // namespace vostrel::util
