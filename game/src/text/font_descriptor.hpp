#pragma once
// The font descriptor: the text form of the BMFont format, one atlas page. Only what the
// layout needs is read: the frames, the metrics of each character, the padding and the
// kerning pairs; the other fields are ignored.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "text/error.hpp"

namespace vostrel::typeloom {

struct Frame {
  int x = 0, y = 0, width = 0, height = 0;  // atlas pixels
};

struct Padding {
  int top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const Padding&) const = default;
};

struct CharInfo {
  int width = 0;                // the advance (xadvance), font pixels
  int xOffset = 0, yOffset = 0;
  int height = 0;               // the frame's height
  int spriteID = 0;             // its frame in the atlas sheet, from 1, in char-line order
  Frame frame;
  std::map<int, int> kerning;   // next character's code -> amount; empty when it opens none
};

struct FontDescriptor {
  std::map<int, CharInfo> characterData;
  std::vector<Frame> frames;  // in char-line order
  std::vector<int> frameLines;  // the descriptor line of each frame, from 1
  Padding padding;
  std::map<int, std::map<int, int>> kerningInfo;
};

// Pixel numbers (frames, offsets, advances, padding, kerning) beyond this, either way, are a
// broken file: no atlas is that large, and the bound keeps every sum the layout makes of them
// inside an int.
inline constexpr int kLargestFontPixels = 1 << 16;

// A fault in a descriptor. what() is the font's own message; the file, the line (from 1; 0 for
// the file as a whole) and a detail say where and what, for the log.
class DescriptorError : public TypeloomError {
 public:
  DescriptorError(const std::string& message, std::string file, int line, std::string detail);
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& detail() const { return detail_; }
  // "fonts/x.fnt line 3: <detail>"
  std::string where() const;

 private:
  std::string file_;
  int line_;
  std::string detail_;
};

// Throws DescriptorError with the descriptor's messages ("Failure to read line in .fnt file,
// contact author", also for a number out of range, "Duplicate character code, contact author",
// "Bad padding parameter format", the page messages). `file` names the descriptor in errors.
// Time grows in proportion to the text, whatever its lines hold; the stack does not grow.
FontDescriptor parseFontDescriptor(std::string_view text, std::string_view file = {});

// max(yOffset + height) − min(yOffset) + 1 over all characters; 0 for none.
int calculateFontHeight(const std::map<int, CharInfo>& characters);

}  // namespace vostrel::typeloom
