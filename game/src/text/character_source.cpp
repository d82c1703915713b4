/*
 * Turns a text into a stream of character codes and commands, one for each call of get(). An
 * opening bracket is looked for first; otherwise a character comes from getRaw(), which the UTF-8
 * reader overrides to consume several bytes at a time. Both readers and nextMatches() advance the
 * same position, index_, which stays within the text. escapeCommands() prepares a text for this
 * walk and must be given the same brackets as the source that will read it.
 */
#include "text/character_source.hpp"

#include <algorithm>
#include <cctype>

#include "text/error.hpp"

namespace vostrel::typeloom {
namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;

std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

CharacterSource::CharacterSource(std::string text, std::string startCode, std::string endCode)
    : source_(std::move(text)), startCode_(std::move(startCode)), endCode_(std::move(endCode)) {}

bool CharacterSource::nextMatches(std::string_view s) {
  // An empty `s` counts as no match, since it would otherwise match everywhere without moving the
  // position.
  if (s.empty() || source_.compare(index_, s.size(), s) != 0) return false;
  index_ += s.size();
  return true;
}

SourceItem CharacterSource::get() {
  if (inLiteral_ && index_ >= literalEnd_) {
    inLiteral_ = false;
    index_ = resumeAt_;
  }
  if (!inLiteral_ && nextMatches(startCode_)) {
    const std::size_t begin = index_;
    const std::size_t end = source_.find(endCode_, begin);
    if (end == std::string::npos) {
      // Skips the rest before throwing, so isMore() answers false if the caller carries on.
      index_ = source_.size();
      throw TypeloomError("Missing closing terminator in command");
    }
    index_ = end + endCode_.size();
    std::string command = source_.substr(begin, end - begin);
    if (command != startCode_) return lowerCased(std::move(command));
    // The escape: read the bracket itself as text.
    inLiteral_ = true;
    // For "{{}" at position 0, begin is 1, literalEnd_ is 2 and resumeAt_ is 3: the "{" at 1 is
    // read as text, then reading goes on at 3. A longer bracket takes several calls, during which
    // no command is looked for.
    literalEnd_ = end;
    resumeAt_ = index_;
    index_ = begin;
  }
  const std::optional<int> raw = getRaw();
  // Done now and not at the next call, because isMore() would otherwise take the escape's closing
  // bracket for text still to come.
  if (inLiteral_ && index_ >= literalEnd_) {
    inLiteral_ = false;
    index_ = resumeAt_;
  }
  if (!raw) return 0;  // reading past the end; callers test isMore() first
  return *raw == kLineFeed ? kCarriageReturn : *raw;
}

std::optional<int> CharacterSource::getRaw() {
  if (index_ >= source_.size()) return std::nullopt;
  return static_cast<unsigned char>(source_[index_++]);
}

// The high bits of the lead byte tell how many bytes follow, and each of those adds six bits: C3
// A9 starts with 3 and ends as 3 * 64 + 41 = 233.
std::optional<int> UTF8Source::getRaw() {
  if (index_ >= source_.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(source_[index_++]);
  if (lead < 0x80) return lead;
  int continuation = 0;
  int code = 0;
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3;
    code = lead & 0x07;
  } else if ((lead & 0xFC) == 0xF8) {
    continuation = 4;
    code = lead & 0x03;
  } else if ((lead & 0xFE) == 0xFC) {
    continuation = 5;
    code = lead & 0x01;
  } else {
    // FE, FF, or a continuation byte where a character should begin.
    throw TypeloomError("Unsupport UTF-8 format (7 byte)");
  }
  for (int i = 0; i < continuation; ++i) {
    if (index_ >= source_.size()) throw TypeloomError("Malformed UTF-8 Character");
    const auto next = static_cast<unsigned char>(source_[index_++]);
    if ((next & 0xC0) != 0x80) throw TypeloomError("Malformed UTF-8 Character");
    // Six-byte forms reach 31 bits; unsigned arithmetic keeps the shift defined.
    code = static_cast<int>((static_cast<unsigned>(code) << 6) | (next & 0x3F));
  }
  return code;
}

std::string escapeCommands(std::string_view text, std::string_view startCode,
                           std::string_view endCode) {
  // An empty bracket would be found at the same place again and again, and the loop below would
  // not end.
  if (startCode.empty()) return std::string(text);
  std::string escaped;
  escaped.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(startCode); at != std::string_view::npos;
       at = text.find(startCode, from)) {
    escaped.append(text.substr(from, at - from));
    // "a{b" becomes "a{{}b". Closing brackets stay as they are, since get() looks for one only
    // after an opening bracket.
    escaped.append(startCode).append(startCode).append(endCode);
    from = at + startCode.size();
  }
  escaped.append(text.substr(from));
  return escaped;
}

}  // namespace vostrel::typeloom
