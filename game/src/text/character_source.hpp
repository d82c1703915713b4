#pragma once
// Walking a text into character codes and bracketed commands ("{red}", "{$star}").
//
// Text from outside the game (the server, the player) goes through escapeCommands() first:
// every opening bracket becomes the escape "{{}", which the walker reads back as a plain "{",
// so such text shows its brackets and can issue no command.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vostrel::typeloom {

// A character code, or a command's text in lower case.
using SourceItem = std::variant<int, std::string>;

class CharacterSource {
 public:
  // The brackets must be non-empty.
  explicit CharacterSource(std::string text, std::string startCode = "{",
                           std::string endCode = "}");
  virtual ~CharacterSource() = default;

  // The next item. A line feed comes back as 13, like a carriage return, so both break a line.
  // Throws TypeloomError "Missing closing terminator in command" for an unclosed command.
  SourceItem get();
  bool isMore() const { return index_ < source_.size(); }
  // The next character value; nothing at the end. This source reads bytes.
  virtual std::optional<int> getRaw();
  // When the text continues with `s` at the read position, skips it and answers true.
  bool nextMatches(std::string_view s);

 protected:
  std::string source_;
  std::size_t index_ = 0;  // the next byte

 private:
  std::string startCode_, endCode_;
  // Inside an escaped bracket: the bracket's own characters are read as text up to here,
  // then reading resumes after the escape.
  std::size_t literalEnd_ = 0, resumeAt_ = 0;
  bool inLiteral_ = false;
};

// Reads UTF-8: one code per character. Throws TypeloomError "Malformed UTF-8 Character" or
// "Unsupport UTF-8 format (7 byte)".
class UTF8Source : public CharacterSource {
 public:
  using CharacterSource::CharacterSource;
  std::optional<int> getRaw() override;
};

// The text with every opening bracket escaped, so that it shows as typed.
std::string escapeCommands(std::string_view text, std::string_view startCode = "{",
                           std::string_view endCode = "}");

}  // namespace vostrel::typeloom
