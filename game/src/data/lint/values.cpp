/*
 * Turns loosely typed JSON into the few shapes the checks work with: exact whole numbers, present
 * fields, lists that may be written as empty objects, and texts for messages. Nothing here throws
 * or reports on a wrong type; a reading that does not fit gives nothing, null or an empty list,
 * and the caller decides what to say. The references and pointers given back point into the
 * caller's JSON, so that must outlive them.
 */
#include "data/lint/values.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "util/util_format.hpp"

namespace vostrel::data::lint {
namespace {

// Doubles hold whole numbers exactly up to 2^53; data ids stay far below.
constexpr double kLargestExactWhole = 9007199254740992.0;

// One static empty array, so that entries() can return a reference even when its argument holds no
// list.
const Json& noEntries() {
  static const Json none = Json::array();
  return none;
}

}  // namespace

std::optional<long long> whole(const Json& value) {
  if (value.is_number_integer()) {
    // An unsigned value past the signed maximum would come out of get<long long>() as a negative
    // number.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      return std::nullopt;
    return value.get<long long>();
  }
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();
  // The range test also guards the cast below: 3.0 gives 3, while 3.5, infinity and 1e300 give
  // nothing.
  if (!std::isfinite(number) || number != std::floor(number) ||
      std::abs(number) > kLargestExactWhole)
    return std::nullopt;
  return static_cast<long long>(number);
}

std::optional<long long> wholeKey(std::string_view key) {
  std::string_view digits = key;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  // Each number keeps one spelling, so "0" passes and "007" does not; the next test refuses "-0"
  // for the same reason.
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  if (key.front() == '-' && digits == "0") return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  // from_chars stops at the first character that is no digit, so "12a" parses as 12 but ends
  // early; a number too large sets the error.
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

const Json* field(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

bool isList(const Json& value) { return value.is_array() || (value.is_object() && value.empty()); }

const Json& entries(const Json& list) { return list.is_array() ? list : noEntries(); }

std::string member(std::string_view at, std::string_view key) {
  if (at.empty()) return std::string(key);
  return std::string(at) + "." + std::string(key);
}

std::string entry(std::string_view at, std::size_t index) {
  return std::string(at) + "[" + std::to_string(index + 1) + "]";
}

std::string show(const Json& value) {
  // Tested first because is_number_integer() is true for unsigned values too.
  if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) return util::numberText(value.get<double>());
  if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
  return platform::encodeJson(value);
}

std::string show(long long value) { return std::to_string(value); }

}  // namespace vostrel::data::lint
