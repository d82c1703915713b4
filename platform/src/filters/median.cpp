// 3 x 3 median per channel with the 19-exchange median-of-nine network on byte minima and
// maxima, four pixels at a time. A channel's median never exceeds the median of the alphas, so
// the result stays premultiplied.
#include <algorithm>

#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

#if PLATFORM_FILTERS_SSE2
using Lanes = __m128i;
constexpr int kLanePixels = 4;
inline Lanes load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, Lanes v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void order(Lanes& a, Lanes& b) {
  const Lanes low = _mm_min_epu8(a, b);
  b = _mm_max_epu8(a, b);
  a = low;
}
#else
struct Lanes {
  std::uint8_t c[4];
};
constexpr int kLanePixels = 1;
inline Lanes load(const std::uint32_t* p) {
  Lanes v;
  for (int i = 0; i < 4; ++i) v.c[i] = static_cast<std::uint8_t>(*p >> (8 * i));
  return v;
}
inline void store(std::uint32_t* p, Lanes v) {
  *p = static_cast<std::uint32_t>(v.c[0] | v.c[1] << 8 | v.c[2] << 16 | v.c[3] << 24);
}
inline void order(Lanes& a, Lanes& b) {
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t low = std::min(a.c[i], b.c[i]);
    b.c[i] = std::max(a.c[i], b.c[i]);
    a.c[i] = low;
  }
}
#endif

Lanes medianOfNine(Lanes p[9]) {
  order(p[1], p[2]), order(p[4], p[5]), order(p[7], p[8]);
  order(p[0], p[1]), order(p[3], p[4]), order(p[6], p[7]);
  order(p[1], p[2]), order(p[4], p[5]), order(p[7], p[8]);
  order(p[0], p[3]), order(p[5], p[8]), order(p[4], p[7]);
  order(p[3], p[6]), order(p[1], p[4]), order(p[2], p[5]);
  order(p[4], p[7]), order(p[4], p[2]), order(p[6], p[4]);
  order(p[4], p[2]);
  return p[4];
}

}  // namespace

void median3x3(const PixelView& view, FilterScratch& scratch, const FilterParallel& parallel) {
  if (view.empty()) return;
  const int w = view.width, h = view.height;
  // A copy with one edge pixel repeated all round, and its width rounded up to whole lanes
  // (the extra columns repeat the edge too and are never written back).
  const int lanesWide = (w + kLanePixels - 1) / kLanePixels * kLanePixels;
  const PixelView padded = scratch.image(0, lanesWide + 2, h + 2);
  const auto padRow = [&](int y) {
    const std::uint32_t* from = view.row(std::clamp(y, 0, h - 1));
    std::uint32_t* to = padded.row(y + 1);
    to[0] = from[0];
    std::copy_n(from, w, to + 1);
    std::fill(to + 1 + w, to + lanesWide + 2, from[w - 1]);
  };
  // Each band copies its own rows; the first and the last also the rows beyond the edges.
  parallel.forEachBand(h, [&](int, int y0, int y1) {
    for (int y = y0 == 0 ? -1 : y0; y < (y1 == h ? h + 1 : y1); ++y) padRow(y);
  });
  // Rows read only the copy, so bands of them run at once.
  parallel.forEachBand(h, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* rows[3] = {padded.row(y), padded.row(y + 1), padded.row(y + 2)};
      std::uint32_t* target = view.row(y);
      for (int x = 0; x < w; x += kLanePixels) {
        Lanes p[9];
        for (int j = 0; j < 3; ++j) {
          for (int i = 0; i < 3; ++i) p[3 * j + i] = load(rows[j] + x + i);
        }
        const Lanes m = medianOfNine(p);
        if (x + kLanePixels <= w) {
          store(target + x, m);
        } else {
          std::uint32_t lanes[kLanePixels];
          store(lanes, m);
          std::copy_n(lanes, w - x, target + x);
        }
      }
    }
  });
}

}  // namespace platform::filters
