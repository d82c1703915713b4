#pragma once
// Bilinear sampling of premultiplied pixels for the filters that move pixels (zoom blur, swirl,
// channel offset, wobble). Weights are in 1/256 and results rounded; mixing premultiplied
// channels with one set of weights keeps every colour channel at or below its alpha, and a flat
// area stays exactly flat.
#include <algorithm>
#include <cstdint>

#include "platform/filters/pixels.hpp"

#if defined(__SSE2__) && !defined(PLATFORM_FILTERS_SCALAR)
#include <emmintrin.h>
#define PLATFORM_FILTERS_SSE2 1
#endif

namespace platform::filters {

// Mix of a 2 x 2 block; fx weighs the right column and fy the bottom row, both 0..255.
inline std::uint32_t mixBlock(std::uint32_t p00, std::uint32_t p01, std::uint32_t p10,
                              std::uint32_t p11, std::uint32_t fx, std::uint32_t fy) {
#if PLATFORM_FILTERS_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p00)), _mm_cvtsi32_si128(static_cast<int>(p01))),
      zero);
  const __m128i bottom = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p10)), _mm_cvtsi32_si128(static_cast<int>(p11))),
      zero);
  const __m128i half = _mm_set1_epi16(128);
  const __m128i column = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                  _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
                    half),
      8);
  const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fx)),
                                             _mm_set1_epi16(static_cast<short>(fx)));
  const __m128i weighted = _mm_mullo_epi16(column, weights);
  const __m128i sum = _mm_srli_epi16(
      _mm_add_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), half), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto c = [shift](std::uint32_t p) { return (p >> shift) & 0xff; };
    const std::uint32_t left = (c(p00) * (256 - fy) + c(p10) * fy + 128) >> 8;
    const std::uint32_t right = (c(p01) * (256 - fy) + c(p11) * fy + 128) >> 8;
    out |= ((left * (256 - fx) + right * fx + 128) >> 8) << shift;
  }
  return out;
#endif
}

// Where a sample falls along one axis: the two pixels around it and the weight of the second,
// held to the edge pixels.
struct Tap {
  int first, second;
  std::uint32_t weight;
};

inline Tap tapAt(float position, int size) {
  const float held = std::clamp(position, 0.0f, static_cast<float>(size - 1));
  int first = static_cast<int>(held);
  auto weight = static_cast<std::uint32_t>((held - static_cast<float>(first)) * 256.0f + 0.5f);
  if (weight >= 256) {  // close enough to the next pixel to be it
    first = std::min(first + 1, size - 1);
    weight = 0;
  }
  return Tap{first, std::min(first + 1, size - 1), weight};
}

// The image at (x, y) in pixel-index coordinates (pixel centres on whole numbers), edges held.
inline std::uint32_t sampleAt(const PixelView& image, float x, float y) {
  const Tap tx = tapAt(x, image.width), ty = tapAt(y, image.height);
  const std::uint32_t* r0 = image.row(ty.first);
  const std::uint32_t* r1 = image.row(ty.second);
  return mixBlock(r0[tx.first], r0[tx.second], r1[tx.first], r1[tx.second], tx.weight, ty.weight);
}

}  // namespace platform::filters
