#include "protocol/wire.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/net/url.hpp"

namespace protocol {

namespace {

constexpr std::size_t kMaxWholeDigits = 15;  // below 2^53, so a double holds it exactly

}  // namespace

std::string numberText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14g", value);
  return buffer;
}

std::string numberText(std::int64_t value) { return numberText(static_cast<double>(value)); }

std::optional<std::int64_t> wholeId(const platform::Json& value) {
  constexpr double kLargestExact = 9007199254740992.0;  // 2^53
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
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
    if (escapedKey.empty() || !text) continue;
    query += escapedKey + "=" + escape(*text) + "&";
  }
  return query;
}

std::variant<QueryFields, std::string> parseQuery(std::string_view query) {
  QueryFields fields;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    const auto key = platform::urlUnescape(piece.substr(0, equals));
    const auto value = platform::urlUnescape(
        equals == std::string_view::npos ? std::string_view{} : piece.substr(equals + 1));
    if (!key || !value) return std::string("bad escape in the query");
    if (key->empty()) return std::string("a query field without a name");
    if (!fields.emplace(*key, *value).second) return "query field given twice: " + *key;
  }
  return fields;
}

std::optional<std::int64_t> wholeNumberText(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || digits.size() > kMaxWholeDigits) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace protocol
