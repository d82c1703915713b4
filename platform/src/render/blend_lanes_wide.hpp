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

}  // namespace platform::lanes
