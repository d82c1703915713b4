#include <algorithm>
#include <cmath>

#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"

#if PLATFORM_FILTERS_SSE2
#include <immintrin.h>

#include "avx2_code.hpp"
#endif

namespace platform::filters {
namespace {

// Far more than the rounding of a square and a root: a distance squared below
// radius^2 * kInsideMargin has a root below the radius.
constexpr double kInsideMargin = 1 - 1e-9;

double smoothstep(double edge0, double edge1, double x) {
  if (edge1 <= edge0) return x < edge0 ? 0 : 1;
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The pixel's colour times k / 256, rounded; alpha stays.
inline std::uint32_t shade(std::uint32_t p, std::uint32_t k) {
  const std::uint32_t rb = (((p & 0x00ff00ffu) * k + 0x00800080u) >> 8) & 0x00ff00ffu;
  const std::uint32_t g = (((p & 0x0000ff00u) * k + 0x00008000u) >> 8) & 0x0000ff00u;
  return (p & 0xff000000u) | rb | g;
}

// Pixels x0 .. x1 - 1 of a row `width` pixels wide whose v * v is `vv`, one at a time.
void shadeRun(std::uint32_t* row, double width, double vv, int x0, int x1, double radius,
              double softness) {
  for (int x = x0; x < x1; ++x) {
    const double u = (x + 0.5) / width - 0.5;
    // Scaled so that the corners are at 1.
    const double d = std::sqrt(2 * (u * u + vv));
    const double keep = 1 - smoothstep(radius, radius + softness, d);
    if (keep >= 1) continue;
    row[x] = shade(row[x], static_cast<std::uint32_t>(std::lround(keep * 256)));
  }
}

#if PLATFORM_FILTERS_SSE2
// Only the code below is built for AVX2; it runs only where avx2Available() says so.
PLATFORM_AVX2_BEGIN

// Four pixels a step with shadeRun()'s double steps in the same order, and lround() of the
// non-negative keep * 256 as whole part plus one from a half up, so the pixels are the same
// bit for bit (a keep of 1 gives k = 256, which changes no pixel). Returns how many it did.
int shadeRunAvx2(std::uint32_t* row, double width, double vv, int count, double radius,
                 double softness) {
  const __m256d widths = _mm256_set1_pd(width), steps4 = _mm256_set1_pd(4);
  __m256d centres = _mm256_set_pd(3.5, 2.5, 1.5, 0.5);  // x + 0.5 for the four pixels
  const __m256d vvs = _mm256_set1_pd(vv), two = _mm256_set1_pd(2), three = _mm256_set1_pd(3);
  const __m256d one = _mm256_set1_pd(1), zero = _mm256_setzero_pd(), half = _mm256_set1_pd(0.5);
  const __m256d edge0 = _mm256_set1_pd(radius), span = _mm256_set1_pd(radius + softness - radius);
  const __m256d steps = _mm256_set1_pd(256);
  // Below this square of the distance the root is surely below the radius.
  const __m256d inside = _mm256_set1_pd(radius * radius * kInsideMargin);
  const __m256i alphaMask = _mm256_set1_epi64x(static_cast<long long>(0xff000000ff000000ull));
  const __m256i round = _mm256_set1_epi16(128);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m256d u = _mm256_sub_pd(_mm256_div_pd(centres, widths), half);
    centres = _mm256_add_pd(centres, steps4);
    const __m256d squared = _mm256_mul_pd(two, _mm256_add_pd(_mm256_mul_pd(u, u), vvs));
    // Four pixels well inside the radius keep their colour.
    if (_mm256_movemask_pd(_mm256_cmp_pd(squared, inside, _CMP_LT_OQ)) == 0xf) continue;
    const __m256d d = _mm256_sqrt_pd(squared);
    const __m256d t =
        _mm256_min_pd(_mm256_max_pd(_mm256_div_pd(_mm256_sub_pd(d, edge0), span), zero), one);
    const __m256d keep =
        _mm256_sub_pd(one, _mm256_mul_pd(_mm256_mul_pd(t, t), _mm256_sub_pd(three, _mm256_mul_pd(two, t))));
    const __m256d scaled = _mm256_mul_pd(keep, steps);
    const __m128i whole = _mm256_cvttpd_epi32(scaled);
    const __m256d up = _mm256_and_pd(
        _mm256_cmp_pd(_mm256_sub_pd(scaled, _mm256_cvtepi32_pd(whole)), half, _CMP_GE_OQ), one);
    const __m128i k = _mm_add_epi32(whole, _mm256_cvttpd_epi32(up));
    // Each pixel's k on its four channels.
    const __m128i k2 = _mm_unpacklo_epi16(_mm_packs_epi32(k, k), _mm_packs_epi32(k, k));
    const __m256i ks = _mm256_set_m128i(_mm_unpackhi_epi32(k2, k2), _mm_unpacklo_epi32(k2, k2));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m256i c = _mm256_cvtepu8_epi16(p);
    const __m256i shaded =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(c, ks), round), 8);
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(shaded, shaded), 0x08);
    const __m128i colour = _mm_andnot_si128(_mm256_castsi256_si128(alphaMask),
                                            _mm256_castsi256_si128(packed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_or_si128(colour, _mm_and_si128(p, _mm256_castsi256_si128(alphaMask))));
  }
  return x;
}

PLATFORM_AVX2_END
#endif

}  // namespace

void vignette(const PixelView& view, double radius, double softness,
              const FilterParallel& parallel) {
  if (view.empty()) return;
  const double w = view.width, h = view.height;
#if PLATFORM_FILTERS_SSE2
  // A hard edge (no softness) keeps to the plain steps.
  const bool wide = avx2Available() && radius + softness > radius;
#endif
  parallel.forEachBand(view.height, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = view.row(y);
      const double v = (y + 0.5) / h - 0.5;
      int x = 0;
#if PLATFORM_FILTERS_SSE2
      if (wide) x = shadeRunAvx2(row, w, v * v, view.width, radius, softness);
#endif
      shadeRun(row, w, v * v, x, view.width, radius, softness);
    }
  });
}

}  // namespace platform::filters
