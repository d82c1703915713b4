/*
 * Mixes rows of pixels for sampling between pixel positions: blendRows() between two rows,
 * shiftRow() along one. splitShift() cuts a fractional shift into whole pixels and a weight in
 * 1/256, the form the mixing code takes. Both row functions hand their bulk to mixRows(), which
 * runs eight, then four, then single pixels, each continuing where the last stopped.
 */
#include "platform/filters/row_ops.hpp"

#include <algorithm>
#include <cmath>

#include "filters/row_kernels.hpp"
#include "platform/filters/sampling.hpp"

#if PLATFORM_FILTERS_SSE2
#include <immintrin.h>

#include "avx2_code.hpp"
#endif

namespace platform::filters {
namespace {

#if PLATFORM_FILTERS_SSE2
// Four pixels of a and b mixed with weights (256 - f, f).
inline __m128i mixFour(__m128i a, __m128i b, __m128i keep, __m128i take) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  // Bytes are widened to 16 bits first. The largest sum, 255 * 256 + 128 = 65408, still fits
  // unsigned, which is why the shift must be the logical one. 200 and 100 at f = 64 give 38400 +
  // 6400 + 128 = 44928, so 175.
  const __m128i lo = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                  _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), take)),
                    half),
      8);
  const __m128i hi = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                  _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), take)),
                    half),
      8);
  // No lane exceeds 255 by now, so the saturating pack only narrows.
  return _mm_packus_epi16(lo, hi);
}

inline __m128i load4(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store4(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Only the code below is built for AVX2; it runs only where avx2Available() says so.
PLATFORM_AVX2_BEGIN

// mixFour's steps on both 128-bit halves, so eight pixels come out as two mixFour() would.
inline __m256i mixEight(__m256i a, __m256i b, __m256i keep, __m256i take) {
  const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
  // Unpacking and packing both work within 128-bit halves, so the pixels return to their own order
  // without a permute.
  const __m256i lo = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), keep),
                                        _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), take)),
                       half),
      8);
  const __m256i hi = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), keep),
                                        _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), take)),
                       half),
      8);
  return _mm256_packus_epi16(lo, hi);
}

// Returns how many pixels it did, a multiple of eight; the caller finishes the row.
int mixRowsAvx2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t f,
                std::uint32_t* out, int count) {
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - f));
  const __m256i take = _mm256_set1_epi16(static_cast<short>(f));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), mixEight(va, vb, keep, take));
  }
  return i;
}

PLATFORM_AVX2_END
#endif

inline std::uint32_t mixTwo(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  // Passes the same pair as both rows with weight 0 between them, so only f has an effect.
  return mixBlock(a, b, a, b, f, 0);
}

}  // namespace

namespace row_kernels {

int mixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t f, std::uint32_t* out,
            int count, RowVectors vectors) {
  int i = 0;
#if PLATFORM_FILTERS_SSE2
  if (vectors == RowVectors::Widest && avx2Available()) i = mixRowsAvx2(a, b, f, out, count);
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - f));
  const __m128i take = _mm_set1_epi16(static_cast<short>(f));
  for (; i + 4 <= count; i += 4) store4(out + i, mixFour(load4(a + i), load4(b + i), keep, take));
#else
  (void)vectors;
#endif
  for (; i < count; ++i) out[i] = mixTwo(a[i], b[i], f);
  return count;
}

}  // namespace row_kernels

PixelShift splitShift(double shift) {
  // Floor, not truncation, keeps the weight from being negative: -1.25 gives whole -2 and weight
  // 192.
  int whole = static_cast<int>(std::floor(shift));
  auto weight = static_cast<std::uint32_t>(std::lround((shift - whole) * 256));
  // A shift of 2.999 rounds to weight 256, which becomes whole 3 with weight 0, so weights stay
  // within 0..255.
  if (weight >= 256) ++whole, weight = 0;  // close enough to the next pixel to be it
  return PixelShift{whole, weight};
}

void blendRows(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t fy,
               std::uint32_t* out, int count) {
  // Weight 0 or twice the same row leaves r0 unchanged, so a plain copy does.
  if (fy == 0 || r0 == r1) {
    std::copy_n(r0, count, out);
    return;
  }
  row_kernels::mixRows(r0, r1, fy, out, count, row_kernels::RowVectors::Widest);
}

// out[x] mixes row[x + offset] with its right neighbour, repeating the edge pixels beyond the
// ends. out must not be row itself, since later pixels still read the source.
void shiftRow(const std::uint32_t* row, int width, int offset, std::uint32_t fx,
              std::uint32_t* out) {
  const auto at = [&](int x) { return row[std::clamp(x, 0, width - 1)]; };
  // Output pixels whose two sources both lie inside the row.
  const int first = std::clamp(-offset, 0, width);
  // One less than the width because the second source lies a pixel further on: width 10 and offset
  // 3 give 6, and pixel 5 reads 8 and 9. The lower bound first leaves the middle empty when the
  // shift passes the whole row.
  const int last = std::clamp(width - 1 - offset, first, width);  // exclusive
  int x = 0;
  for (; x < first; ++x) out[x] = mixTwo(at(x + offset), at(x + offset + 1), fx);
  if (last > first) {
    row_kernels::mixRows(row + first + offset, row + first + offset + 1, fx, out + first,
                         last - first, row_kernels::RowVectors::Widest);
    x = last;
  }
  for (; x < width; ++x) out[x] = mixTwo(at(x + offset), at(x + offset + 1), fx);
}

}  // namespace platform::filters
