#include "dev/debug_menu/typed_value.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "util/util_format.hpp"

namespace vostrel::dev {
namespace {

using platform::Json;

// Only digits, one sign at the front or after the exponent, a point and an exponent mark:
// from_chars alone would take "inf" and "nan" too.
bool looksDecimal(std::string_view text) {
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return false;
  }
  return true;
}

}  // namespace

Json typedValue(std::string_view text) {
  std::string_view digits = text;
  // from_chars takes a minus but no plus.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+' || !looksDecimal(digits)) return Json(std::string(text));
  double number = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), number, std::chars_format::general);
  if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(number)) {
    return Json(std::string(text));
  }
  constexpr double kLargestWhole = 9007199254740992.0;  // 2^53: every whole double below is exact
  if (std::floor(number) == number && std::fabs(number) <= kLargestWhole) {
    return Json(static_cast<std::int64_t>(number));
  }
  return Json(number);
}

std::string shownText(const Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number()) return util::numberText(value.get<double>());
  return value.dump();
}

std::string prefillText(const Json& value) {
  const std::string shown = shownText(value);
  return shown == "false" ? "" : shown;
}

std::optional<std::int64_t> wholeNumber(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

bool isEmptyText(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>().empty();
}

}  // namespace vostrel::dev
