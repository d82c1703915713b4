/*
 * Packs glyph boxes into a sheet by writing each one's x and y, then prints those places as
 * descriptor text. packShelves has to run first, since descriptorText only reads the places and
 * takes the finished sheet's height as an argument.
 */
#include "atlas.hpp"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace fontgen {

int packShelves(std::vector<Glyph>& glyphs, int sheetWidth, int gap) {
  std::vector<std::size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices, so the caller's glyph order survives; the stable sort keeps glyphs of equal
  // height in that order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return glyphs[a].height > glyphs[b].height;
  });
  int x = gap, y = gap, shelfHeight = 0;
  for (std::size_t i : order) {
    Glyph& g = glyphs[i];
    if (g.width == 0 || g.height == 0) continue;  // blank glyphs take no pixels
    // With gap 2 and width 512, a glyph 10 wide still fits at x = 500 and leaves the right margin
    // free; at 501 it opens a new shelf.
    if (x + g.width + gap > sheetWidth) {
      x = gap;
      y += shelfHeight + gap;
      shelfHeight = 0;
    }
    g.x = x;
    g.y = y;
    x += g.width + gap;
    shelfHeight = std::max(shelfHeight, g.height);
  }
  return y + shelfHeight + gap;
}

std::string descriptorText(const FontFacts& facts, const std::vector<Glyph>& glyphs,
                           int sheetWidth, int sheetHeight, const std::string& imageFile) {
  std::ostringstream out;
  out << "info face=\"" << facts.face << "\" size=" << facts.size
      << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
         " padding=0,0,0,0 spacing=1,1\n";
  out << "common lineHeight=" << facts.lineHeight << " base=" << facts.base
      << " scaleW=" << sheetWidth << " scaleH=" << sheetHeight << " pages=1 packed=0\n";
  out << "page id=0 file=\"" << imageFile << "\"\n";
  out << "chars count=" << glyphs.size() << "\n";
  for (const Glyph& g : glyphs) {
    out << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width
        << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
        << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
  }
  return out.str();
}

}  // namespace fontgen
