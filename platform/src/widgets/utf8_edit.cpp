#include "platform/widgets/utf8_edit.hpp"

#include <algorithm>

namespace platform::utf8 {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::size_t characterSize(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string_view prefixWithin(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + characterSize(static_cast<unsigned char>(text[end]));
    if (next > maxBytes) break;
    end = next;
  }
  // A character cut short by the end of the text still counts whole.
  return text.substr(0, std::min(end, text.size()));
}

std::string_view withoutLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  // Walk back over continuation bytes to the lead byte, but no further than one character can
  // reach: a run of stray continuation bytes goes one at a time.
  std::size_t start = text.size() - 1;
  const std::size_t limit = text.size() >= 4 ? text.size() - 4 : 0;
  while (start > limit && isContinuation(static_cast<unsigned char>(text[start]))) --start;
  const auto lead = static_cast<unsigned char>(text[start]);
  if (isContinuation(lead) || start + characterSize(lead) < text.size()) {
    return text.substr(0, text.size() - 1);
  }
  return text.substr(0, start);
}

}  // namespace platform::utf8
