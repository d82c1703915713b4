/*
 * Makes a default player name by cutting the first run of ASCII letters and digits out of each
 * source in turn until one is not empty.
 */
#include "model/player_name.hpp"

#include <algorithm>

#include "util/xstring.hpp"

namespace vostrel {
namespace {

constexpr std::string_view kFallbackName = "Agent X";

bool asciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string_view firstAlphanumericRun(std::string_view text) {
  // With no match both iterators stand at the end and the result is an empty view; "--Max_99"
  // gives "Max".
  const auto begin = std::ranges::find_if(text, asciiAlphanumeric);
  const auto end = std::find_if_not(begin, text.end(), asciiAlphanumeric);
  return text.substr(static_cast<std::size_t>(begin - text.begin()),
                     static_cast<std::size_t>(end - begin));
}

}  // namespace

std::string defaultPlayerName(std::string_view alias, std::optional<std::string_view> deviceName) {
  std::string_view name = firstAlphanumericRun(alias);
  if (name.empty() && deviceName) name = firstAlphanumericRun(*deviceName);
  if (name.empty()) name = kFallbackName;
  return xstring::toUtf8(name);
}

}  // namespace vostrel
