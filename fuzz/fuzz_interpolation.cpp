// Placeholder interpolation and the number and text formats on any input.
//
// The first byte picks the helper:
//   0  interpolate: a template, 0x01, then the values as JSON text (unfolded); values that do
//      not decode are the template's own text in a list, and none at all when the text is
//      empty;
//   1  the number formats (cash, time, number text, Julian days) of the next eight bytes as a
//      double, and the level texts of the same bytes as two ints;
//   2  concat: the first line as the separator, then the list as JSON text (unfolded; a text
//      that does not decode goes into a list as a text, in a nested list and as a key), and
//      the base-64 digits of that text;
//   3  ends: the next eight bytes as the offset, then a text and a word split at 0x01.
// Interpolation never fails and keeps a text without placeholders as it is; no helper throws
// or reaches undefined behaviour.
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "fuzz_support.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace util = vostrel::util;
namespace xstring = vostrel::xstring;

enum Helper : std::uint8_t { kInterpolate, kNumbers, kConcat, kEnds, kHelperCount };

template <class T>
T take(vostrel::fuzz::Input& input) {
  unsigned char bytes[sizeof(T)] = {};
  for (unsigned char& b : bytes) b = input.byte();
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void interpolate(vostrel::fuzz::Input& input) {
  const std::string_view pattern = input.piece('\x01');
  const std::string valuesText = vostrel::fuzz::unfold(input.rest());
  auto decoded = platform::decodeJson(valuesText);
  Json values = std::holds_alternative<Json>(decoded) ? std::get<Json>(decoded)
                                                      : Json::array({std::string(pattern)});
  const std::string out = xstring::interpolate(pattern, valuesText.empty() ? nullptr : &values);
  if (pattern.find("%(") == std::string_view::npos)
    check(out == pattern, "a text without placeholders stays as it is");
}

void numbers(vostrel::fuzz::Input& input) {
  const auto value = take<double>(input);
  check(util::formatCash(value).starts_with("$"), "cash begins with the dollar");
  util::formatCash(std::nullopt);
  util::formatTime(value);
  util::numberText(value);
  util::fromJulian(util::toJulian(value));
  vostrel::fuzz::Input again = input;
  const auto level = take<int>(again);
  const auto levelMax = take<int>(again);
  const util::LevelText text = util::formatLevel(level, levelMax, value > 0);
  check(text.atMax == (level >= levelMax), "a level at or past the maximum says so");
}

void concat(vostrel::fuzz::Input& input) {
  const std::string_view separator = input.piece('\n');
  const std::string text = vostrel::fuzz::unfold(input.rest());
  auto decoded = platform::decodeJson(text);
  const Json array = std::holds_alternative<Json>(decoded)
                         ? std::get<Json>(decoded)
                         : Json::array({text, Json::array({text}), Json::object({{text, 1}})});
  util::concat(array, separator);
  util::base64to10(text);
}

void ends(vostrel::fuzz::Input& input) {
  const auto offset = take<long>(input);
  const std::string_view text = input.piece('\x01');
  const std::string_view word = input.rest();
  if (xstring::ends(text, word, offset))
    check(xstring::contains(text, word), "a text ends with a word it holds");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  switch (input.byte() % kHelperCount) {
    case kInterpolate: interpolate(input); break;
    case kNumbers: numbers(input); break;
    case kConcat: concat(input); break;
    default: ends(input); break;
  }
  return 0;
}
