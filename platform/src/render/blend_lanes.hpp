#pragma once
// Pixman's sums on premultiplied pixels, two at a time in 16-bit lanes of 0..255, so that what
// the renderer blends itself comes out as cairo's bit for bit.
#include <emmintrin.h>

namespace platform::lanes {

// a * b / 255, rounded as pixman rounds.
inline __m128i mul255(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha in its four lanes.
inline __m128i alphas(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }

// d under s: s + d (1 - sa), the product rounded and the sum held at 255, as pixman's over
// combiner does. `sInverseAlpha` is 255 - s's alphas.
inline __m128i over(__m128i s, __m128i sInverseAlpha, __m128i d) {
  return _mm_min_epi16(_mm_add_epi16(s, mul255(d, sInverseAlpha)), _mm_set1_epi16(255));
}

// d under s multiplied: s (1 - da) + d (1 - sa) + s d, each term rounded, as pixman's multiply
// combiner does. `sInverseAlpha` is 255 - s's alphas.
inline __m128i multiply(__m128i s, __m128i sInverseAlpha, __m128i d) {
  const __m128i k255 = _mm_set1_epi16(255);
  return _mm_add_epi16(
      _mm_add_epi16(mul255(s, _mm_sub_epi16(k255, alphas(d))), mul255(d, sInverseAlpha)),
      mul255(s, d));
}

}  // namespace platform::lanes
