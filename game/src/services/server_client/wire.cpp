/*
 * Builds query text from JSON: encodeQuery takes each field's value through valueText, which hands
 * numbers to numberText, then escapes it, while wholeId separately reads an exact integer out of a
 * JSON number.
 */
#include "services/server_client/wire.hpp"

#include <cmath>
#include <cstdio>

#include "platform/net/url.hpp"

namespace vostrel::pelkora {

std::string numberText(double value) {
  char buffer[40];
  // Fourteen significant digits, no trailing zeros: 3.0 gives "3", 0.1 + 0.2 gives "0.3", and 1e14
  // turns to exponent form, "1e+14".
  std::snprintf(buffer, sizeof buffer, "%.14g", value);
  return buffer;
}

std::string numberText(std::int64_t value) { return numberText(static_cast<double>(value)); }

std::optional<std::int64_t> wholeId(const platform::Json& value) {
  constexpr double kLargestExact = 9007199254740992.0;  // 2^53
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The negated comparison refuses NaN as well; 2^53 itself is refused because 2^53 + 1 rounds to
  // the same double.
  if (!(std::abs(number) < kLargestExact) || number != std::trunc(number)) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

std::optional<std::string> valueText(const platform::Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number()) return numberText(value.get<double>());
  return platform::encodeJson(value);
}

std::string escape(std::string_view text) {
  return platform::urlEscape(text, platform::UrlEscape::Word);
}

std::string encodeQuery(const platform::Json& fields) {
  std::string query;
  if (!fields.is_object()) return query;
  for (const auto& [key, value] : fields.items()) {
    const std::string escapedKey = escape(key);
    const auto text = valueText(value);
    // A null value drops its whole field; every pair kept ends in "&", the last one too.
    if (escapedKey.empty() || !text) continue;
    query += escapedKey + "=" + escape(*text) + "&";
  }
  return query;
}

}  // namespace vostrel::pelkora
