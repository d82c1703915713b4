#pragma once
// The glyph atlas of one bitmap font and its descriptor in the text form of the BMFont format.
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

struct Glyph {
  int code = 0;
  int width = 0, height = 0;  // the inked box; 0 x 0 for a blank glyph (the space)
  int xoffset = 0, yoffset = 0, xadvance = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row after row
  int x = 0, y = 0;                    // place in the atlas, set by packShelves
};

struct FontFacts {
  std::string face;
  int size = 0;
  int lineHeight = 0;
  int base = 0;
};

// Lays the glyphs on shelves, tallest first, `gap` pixels apart in a sheet `sheetWidth` wide;
// returns the sheet's height. The glyphs keep their order.
int packShelves(std::vector<Glyph>& glyphs, int sheetWidth, int gap);

// The descriptor naming `imageFile` as its one page, with one char line per glyph in order.
std::string descriptorText(const FontFacts& facts, const std::vector<Glyph>& glyphs,
                           int sheetWidth, int sheetHeight, const std::string& imageFile);

}  // namespace fontgen
