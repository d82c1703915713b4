#include <algorithm>

#include "filters/blur_passes.hpp"
#include "platform/filters/sampling.hpp"

#if PLATFORM_FILTERS_SSE2
#include <immintrin.h>

#include "avx2_code.hpp"
#endif

namespace platform::filters::blur_passes {

#if !PLATFORM_FILTERS_SSE2

bool widePassesAvailable() { return false; }
void blurRowPairWide(const std::uint32_t*, const std::uint32_t*, const Box&, std::int32_t*,
                     const Wide&, int) {}
int boxColumnsWide(const std::int16_t*, int, int, const Box&, std::int32_t*, std::int16_t*,
                   const PixelView&, int) {
  return 0;
}

#else

bool widePassesAvailable() { return avx2Available(); }

// Only the code below is built for AVX2; it runs only where widePassesAvailable() says so.
PLATFORM_AVX2_BEGIN

namespace {

// Two neighbouring pixels of an int16 image.
inline __m256i loadShorts(const std::int16_t* p) {
  return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
inline __m256i zero256() { return _mm256_setzero_si256(); }
// The eight lanes saturated to int16, in order.
inline __m128i packShorts(__m256i v) {
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packs_epi32(v, v), 0x08));
}

// (sum * whole + outer * part) >> kWeightBits, rounded: the SSE2 kernel's integer steps.
struct Mean {
  __m256i whole, part, half;
  bool withFraction;
  explicit Mean(const Box& box)
      : whole(_mm256_set1_epi32(static_cast<int>(box.whole))),
        part(_mm256_set1_epi32(static_cast<int>(box.part))),
        half(_mm256_set1_epi32(1 << (kWeightBits - 1))),
        withFraction(box.part > 0) {}
  __m256i operator()(__m256i sum, __m256i outer) const {
    __m256i v = _mm256_add_epi32(_mm256_mullo_epi32(sum, whole), half);
    if (withFraction) v = _mm256_add_epi32(v, _mm256_mullo_epi32(outer, part));
    return _mm256_srli_epi32(v, kWeightBits);
  }
};

// `Pairs` pairs of neighbouring columns down the whole strip, their running sums held in
// registers: per row, only the three rows' pixels are loaded.
template <bool ToPixels, int Pairs>
inline void columnPairs(const std::int16_t* in, int h, const Box& box, const Mean& mean,
                        std::int16_t* out, const PixelView& pixels, int x0) {
  const int n = box.n;
  const auto rowAt = [&](int y) { return in + std::clamp(y, 0, h - 1) * Wide::kRowShorts; };
  __m256i sums[Pairs];
  for (int g = 0; g < Pairs; ++g) sums[g] = _mm256_setzero_si256();
  for (int k = -n; k <= n; ++k) {
    const std::int16_t* row = rowAt(k);
    for (int g = 0; g < Pairs; ++g) sums[g] = _mm256_add_epi32(sums[g], loadShorts(row + 8 * g));
  }
  // The row above the window is the one that left it a row before.
  __m256i above[Pairs];
  for (int g = 0; g < Pairs; ++g) above[g] = loadShorts(rowAt(-n - 1) + 8 * g);
  const __m256i round = _mm256_set1_epi32(1 << (kFractionBits - 1));
  for (int y = 0; y < h; ++y) {
    const std::int16_t* leaving = rowAt(y - n);
    const std::int16_t* entering = rowAt(y + n + 1);
    __m256i m[Pairs];
    for (int g = 0; g < Pairs; ++g) {
      const __m256i next = loadShorts(entering + 8 * g);
      m[g] = mean(sums[g], _mm256_add_epi32(above[g], next));
      const __m256i left = loadShorts(leaving + 8 * g);
      sums[g] = _mm256_add_epi32(sums[g], _mm256_sub_epi32(next, left));
      above[g] = left;
    }
    if constexpr (ToPixels && Pairs == 4) {
      // Packing pairs 0 and 1, 2 and 3, then both to bytes leaves the eight pixels in the
      // order 0 2 4 6 1 3 5 7.
      __m256i c[Pairs];
      for (int g = 0; g < Pairs; ++g) {
        c[g] = _mm256_srai_epi32(_mm256_add_epi32(m[g], round), kFractionBits);
      }
      const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(c[0], c[1]),
                                                _mm256_packs_epi32(c[2], c[3]));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels.row(y) + x0),
                          _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
    } else if constexpr (ToPixels) {
      for (int g = 0; g < Pairs; ++g) {
        const __m128i c = packShorts(_mm256_srai_epi32(_mm256_add_epi32(m[g], round), kFractionBits));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels.row(y) + x0 + 2 * g),
                         _mm_packus_epi16(c, c));
      }
    } else if constexpr (Pairs % 2 == 0) {
      // Two pairs a pack: swapping its middle quarters puts the four columns in order.
      for (int g = 0; g < Pairs; g += 2) {
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(out + y * Wide::kRowShorts + 8 * g),
            _mm256_permute4x64_epi64(_mm256_packs_epi32(m[g], m[g + 1]), 0xd8));
      }
    } else {
      for (int g = 0; g < Pairs; ++g) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + y * Wide::kRowShorts + 8 * g),
                         packShorts(m[g]));
      }
    }
  }
}

// Four pairs at a time fill eight of the sixteen registers with sums.
constexpr int kPairsAtOnce = 4;

template <bool ToPixels>
int columns(const std::int16_t* in, int h, int columnCount, const Box& box, std::int16_t* out,
            const PixelView& pixels, int x0) {
  const int count = columnCount / 2 * 2;
  const Mean mean(box);
  int i = 0;
  for (; i + 2 * kPairsAtOnce <= count; i += 2 * kPairsAtOnce) {
    columnPairs<ToPixels, kPairsAtOnce>(in + 4 * i, h, box, mean, ToPixels ? nullptr : out + 4 * i,
                                        pixels, x0 + i);
  }
  for (; i + 2 <= count; i += 2) {
    columnPairs<ToPixels, 1>(in + 4 * i, h, box, mean, ToPixels ? nullptr : out + 4 * i, pixels,
                             x0 + i);
  }
  return count;
}

}  // namespace

void blurRowPairWide(const std::uint32_t* a, const std::uint32_t* b, const Box& box,
                     std::int32_t* lines, const Wide& out, int y) {
  const int width = out.width, n = box.n, pad = n + 1;
  const Mean mean(box);
  // Pixel x of both rows as 8 int16 (a pass's means fit: at most 255 << kFractionBits), row
  // a's channels first: two lines of them stay in the core's first cache.
  const std::ptrdiff_t lineShorts = static_cast<std::ptrdiff_t>(width + 2 * pad) * 8;
  std::int16_t* from = reinterpret_cast<std::int16_t*>(lines) + 8 * pad;
  std::int16_t* to = from + lineShorts;
  const auto at = [](std::int16_t* line, int x) { return reinterpret_cast<__m128i*>(line + 8 * x); };
  const __m128i zero = _mm_setzero_si128();
  for (int x = 0; x < width; ++x) {
    const __m128i two = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a[x])),
                                           _mm_cvtsi32_si128(static_cast<int>(b[x])));
    _mm_storeu_si128(at(from, x), _mm_slli_epi16(_mm_unpacklo_epi8(two, zero), kFractionBits));
  }
  const auto pixel = [&](int x) { return _mm256_cvtepi16_epi32(_mm_loadu_si128(at(from, x))); };
  for (int pass = 0; pass < kPasses; ++pass) {
    const __m128i first = _mm_loadu_si128(at(from, 0)), last = _mm_loadu_si128(at(from, width - 1));
    for (int k = 1; k <= pad; ++k) {
      _mm_storeu_si128(at(from, -k), first);
      _mm_storeu_si128(at(from, width - 1 + k), last);
    }
    __m256i sum = _mm256_setzero_si256();
    for (int k = -n; k <= n; ++k) sum = _mm256_add_epi32(sum, pixel(k));
    // The pixel before the window is the one that left it a step before.
    __m256i before = pixel(-n - 1);
    // The mean at x, the window then moved on by one pixel.
    const auto step = [&](int x) {
      const __m256i entering = pixel(x + n + 1);
      const __m256i m = mean(sum, _mm256_add_epi32(before, entering));
      before = pixel(x - n);
      sum = _mm256_add_epi32(sum, _mm256_sub_epi32(entering, before));
      return m;
    };
    if (pass + 1 < kPasses) {
      // Two pixels a step share one pack and one store: the packed halves hold row a of x,
      // row a of x + 1, row b of x, row b of x + 1; swapping the middle two gives line order.
      int x = 0;
      for (; x + 2 <= width; x += 2) {
        const __m256i m0 = step(x), m1 = step(x + 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 8 * x),
                            _mm256_permute4x64_epi64(_mm256_packs_epi32(m0, m1), 0xd8));
      }
      if (x < width) _mm_storeu_si128(at(to, x), packShorts(step(x)));
      std::swap(from, to);
      continue;
    }
    // The last pass writes both rows straight into their strips, two pixels a step: the low
    // half of the pack is row a's pair, the high half row b's.
    for (int x0 = 0; x0 < width; x0 += kStripColumns) {
      std::int16_t* const outA = out.at(x0, y);
      std::int16_t* const outB = outA + Wide::kRowShorts;
      const int end = std::min(kStripColumns, width - x0);
      int i = 0;
      for (; i + 2 <= end; i += 2) {
        const __m256i m0 = step(x0 + i), m1 = step(x0 + i + 1);
        const __m256i p = _mm256_packs_epi32(m0, m1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outA + 4 * i), _mm256_castsi256_si128(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outB + 4 * i), _mm256_extracti128_si256(p, 1));
      }
      if (i < end) {
        const __m256i p = _mm256_packs_epi32(step(x0 + i), zero256());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(outA + 4 * i), _mm256_castsi256_si128(p));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(outB + 4 * i), _mm256_extracti128_si256(p, 1));
      }
    }
  }
}

int boxColumnsWide(const std::int16_t* in, int height, int count, const Box& box,
                   std::int32_t* sums, std::int16_t* out, const PixelView& pixels, int x0) {
  (void)sums;  // the sums stay in registers
  return out ? columns<false>(in, height, count, box, out, pixels, x0)
             : columns<true>(in, height, count, box, out, pixels, x0);
}

PLATFORM_AVX2_END

#endif

}  // namespace platform::filters::blur_passes
