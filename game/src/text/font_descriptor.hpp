#pragma once
// The font descriptor: the text form of the BMFont format, one atlas page. Only what the
// layout needs is read: the frames, the metrics of each character, the padding and the
// kerning pairs; the other fields are ignored.
#include <map>
#include <string_view>
#include <vector>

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
  Padding padding;
  std::map<int, std::map<int, int>> kerningInfo;
};

// Throws TypeloomError with the descriptor's messages ("Failure to read line in .fnt file,
// contact author", "Duplicate character code, contact author", "Bad padding parameter format",
// the page messages).
FontDescriptor parseFontDescriptor(std::string_view text);

// max(yOffset + height) − min(yOffset) + 1 over all characters; 0 for none.
int calculateFontHeight(const std::map<int, CharInfo>& characters);

}  // namespace vostrel::typeloom
