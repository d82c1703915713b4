#include "platform/filters/row_ops.hpp"

#include <algorithm>
#include <cmath>

#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

#if PLATFORM_FILTERS_SSE2
// Four pixels of a and b mixed with weights (256 - f, f).
inline __m128i mixFour(__m128i a, __m128i b, __m128i keep, __m128i take) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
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
  return _mm_packus_epi16(lo, hi);
}

inline __m128i load4(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store4(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

inline std::uint32_t mixTwo(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  return mixBlock(a, b, a, b, f, 0);
}

}  // namespace

PixelShift splitShift(double shift) {
  int whole = static_cast<int>(std::floor(shift));
  auto weight = static_cast<std::uint32_t>(std::lround((shift - whole) * 256));
  if (weight >= 256) ++whole, weight = 0;  // close enough to the next pixel to be it
  return PixelShift{whole, weight};
}

void blendRows(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t fy,
               std::uint32_t* out, int count) {
  if (fy == 0 || r0 == r1) {
    std::copy_n(r0, count, out);
    return;
  }
  int i = 0;
#if PLATFORM_FILTERS_SSE2
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - fy));
  const __m128i take = _mm_set1_epi16(static_cast<short>(fy));
  for (; i + 4 <= count; i += 4) store4(out + i, mixFour(load4(r0 + i), load4(r1 + i), keep, take));
#endif
  for (; i < count; ++i) out[i] = mixTwo(r0[i], r1[i], fy);
}

void shiftRow(const std::uint32_t* row, int width, int offset, std::uint32_t fx,
              std::uint32_t* out) {
  const auto at = [&](int x) { return row[std::clamp(x, 0, width - 1)]; };
  // Output pixels whose two sources both lie inside the row.
  const int first = std::clamp(-offset, 0, width);
  int x = 0;
  for (; x < first; ++x) out[x] = mixTwo(at(x + offset), at(x + offset + 1), fx);
#if PLATFORM_FILTERS_SSE2
  const int last = std::clamp(width - 1 - offset, first, width);  // exclusive
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - fx));
  const __m128i take = _mm_set1_epi16(static_cast<short>(fx));
  for (; x + 4 <= last; x += 4) {
    store4(out + x, mixFour(load4(row + x + offset), load4(row + x + offset + 1), keep, take));
  }
#endif
  for (; x < width; ++x) out[x] = mixTwo(at(x + offset), at(x + offset + 1), fx);
}

}  // namespace platform::filters
