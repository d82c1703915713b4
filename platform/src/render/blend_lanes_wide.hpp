#pragma once
// blend_lanes.hpp's sums on 256-bit registers, four pixels a register: built for AVX2, so to be
// called only from code that runs where avx2Available() says so (avx2_code.hpp).
#include <immintrin.h>

namespace platform::lanes {

// a * b / 255, rounded as pixman rounds.
[[gnu::target("avx2")]] inline __m256i mul255(__m256i a, __m256i b) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha in its four lanes.
[[gnu::target("avx2")]] inline __m256i alphas(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff);
}

// d under s: s + d (1 - sa), held at 255. `sInverseAlpha` is 255 - s's alphas.
[[gnu::target("avx2")]] inline __m256i over(__m256i s, __m256i sInverseAlpha, __m256i d) {
  return _mm256_min_epi16(_mm256_add_epi16(s, mul255(d, sInverseAlpha)), _mm256_set1_epi16(255));
}

// d under s multiplied: s (1 - da) + d (1 - sa) + s d, each term rounded.
[[gnu::target("avx2")]] inline __m256i multiply(__m256i s, __m256i sInverseAlpha, __m256i d) {
  const __m256i k255 = _mm256_set1_epi16(255);
  return _mm256_add_epi16(
      _mm256_add_epi16(mul255(s, _mm256_sub_epi16(k255, alphas(d))), mul255(d, sInverseAlpha)),
      mul255(s, d));
}

}  // namespace platform::lanes
