// Reading a bitmap-font descriptor: a realistic one, laid out as BMFont writes it (Latin-1 at
// 32 pixels, 191 characters, 400 kerning pairs), and one 50,000-byte char line, which shows
// the cost stays in proportion to the text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "text/font_descriptor.hpp"

namespace {

using vostrel::typeloom::parseFontDescriptor;

// Feeds both the kernings count and the loop that writes the pairs, so the two agree. Up to 676
// (26 x 26) no pair repeats.
constexpr int kKerningPairs = 400;
// 25 columns of 20 make 500 pixels, and 191 cells fill 8 rows of 36, 288 pixels, so every cell
// lies inside the 512 x 512 page the common line declares.
constexpr int kCellWidth = 20, kCellHeight = 36, kAtlasColumns = 25;

std::string realisticDescriptor() {
  std::string text =
      "info face=\"Bench Sans\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
      "smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n"
      "common lineHeight=36 base=29 scaleW=512 scaleH=512 pages=1 packed=0 alphaChnl=1 "
      "redChnl=0 greenChnl=0 blueChnl=0\n"
      "page id=0 file=\"bench_0.png\"\n"
      "chars count=191\n";
  char line[256];
  int cell = 0;
  for (int code = 32; code <= 255; ++code) {
    // Leaves out 127 to 159: 224 codes less 33 give the 191 that the chars line states as a
    // literal, so a change of range must change that text too.
    if (code > 126 && code < 160) continue;
    // Cell 27, for example, lands at x=40, y=36. The space keeps its cell and advance but has no
    // size.
    std::snprintf(line, sizeof line,
                  "char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d "
                  "xadvance=%-5d page=0  chnl=15\n",
                  code, (cell % kAtlasColumns) * kCellWidth, (cell / kAtlasColumns) * kCellHeight,
                  code == 32 ? 0 : 17, code == 32 ? 0 : 24, code % 3 - 1, 5 + code % 7, 18);
    text += line;
    ++cell;
  }
  std::snprintf(line, sizeof line, "kernings count=%d\n", kKerningPairs);
  text += line;
  for (int i = 0; i < kKerningPairs; ++i) {
    // The first letter changes with each pair and the second after every 26: i=27 gives 66, 98 and
    // amount -1.
    std::snprintf(line, sizeof line, "kerning first=%-3d second=%-3d amount=%d\n", 65 + i % 26,
                  97 + (i / 26) % 26, -(1 + i % 3));
    text += line;
  }
  return text;
}

void BM_ParseRealisticDescriptor(benchmark::State& state) {
  const std::string text = realisticDescriptor();
  for (auto _ : state) benchmark::DoNotOptimize(parseFontDescriptor(text, "fonts/bench.fnt"));
  // Bytes per second lets this text and the long line be compared despite their different sizes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseRealisticDescriptor)->Unit(benchmark::kMicrosecond);

void BM_ParseLongCharLine(benchmark::State& state) {
  // The spaces sit between two fields of a single char line, so nearly all the bytes are padding
  // to scan past before xoffset.
  const std::string text = "page id=0 file=\"f.png\"\nchar id=65 x=0 y=0 width=1 height=1 " +
                           std::string(50000, ' ') + "xoffset=0 yoffset=0 xadvance=1\n";
  for (auto _ : state) benchmark::DoNotOptimize(parseFontDescriptor(text, "fonts/long.fnt"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLongCharLine)->Unit(benchmark::kMicrosecond);

}  // namespace
