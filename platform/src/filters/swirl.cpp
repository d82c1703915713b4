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

// The turn depends only on the distance, so cos and sin come from a table in steps of this.
constexpr double kStepsPerPixel = 4;

// What every row of one swirl shares.
struct Swirl {
  PixelView source;          // the image before the turn
  const float* turns;        // cos, sin of the turn at each step of distance
  int lastTurn;              // the table's last step
  double cx, cy, reach2;     // centre and squared reach, in pixels
};

// Pixel x of a row at dy from the centre: the sample the turn brings there, or the pixel as it
// is outside the reach.
inline void swirlPixel(const Swirl& s, std::uint32_t* target, int x, double dy) {
  const double dx = x + 0.5 - s.cx;
  const double d2 = dx * dx + dy * dy;
  if (d2 >= s.reach2) return;
  const auto i = static_cast<std::size_t>(std::sqrt(d2) * kStepsPerPixel + 0.5);
  const float c = s.turns[2 * i], sn = s.turns[2 * i + 1];
  const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
  target[x] = sampleAt(s.source, static_cast<float>(s.cx) + c * fx - sn * fy - 0.5f,
                       static_cast<float>(s.cy) + sn * fx + c * fy - 0.5f);
}

#if PLATFORM_FILTERS_SSE2

bool wideSwirlAvailable() { return avx2Available(); }

// Only the code below is built for AVX2; it runs only where wideSwirlAvailable() says so.
PLATFORM_AVX2_BEGIN

// tapAt() on four positions: the first pixel and the weight of the second (0..255), and the
// second pixel.
struct Taps4 {
  __m128i first, second, weight;
};

inline Taps4 taps4(__m128 position, int size) {
  const __m128i last = _mm_set1_epi32(size - 1), one = _mm_set1_epi32(1);
  const __m128 held = _mm_min_ps(_mm_max_ps(position, _mm_setzero_ps()),
                                 _mm_set1_ps(static_cast<float>(size - 1)));
  __m128i first = _mm_cvttps_epi32(held);
  __m128i weight = _mm_cvttps_epi32(_mm_add_ps(
      _mm_mul_ps(_mm_sub_ps(held, _mm_cvtepi32_ps(first)), _mm_set1_ps(256.0f)), _mm_set1_ps(0.5f)));
  // Close enough to the next pixel to be it.
  const __m128i next = _mm_cmpgt_epi32(weight, _mm_set1_epi32(255));
  first = _mm_blendv_epi8(first, _mm_min_epi32(_mm_add_epi32(first, one), last), next);
  weight = _mm_andnot_si128(next, weight);
  return Taps4{first, _mm_min_epi32(_mm_add_epi32(first, one), last), weight};
}

// Each pixel's weight (0..255, the low byte of its 32-bit lane) in its four channel lanes,
// and 256 less it.
inline __m256i spread(__m128i weight) {
  const __m128i bytes = _mm_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
  return _mm256_cvtepu8_epi16(_mm_shuffle_epi8(weight, bytes));
}

inline __m256i mix(__m256i a, __m256i b, __m256i weightB) {
  const __m256i weightA = _mm256_sub_epi16(_mm256_set1_epi16(256), weightB);
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, weightA), _mm256_mullo_epi16(b, weightB));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// The 64-bit pairs at base + each lane's index, split into their first and their second
// halves, lanes in order. Plain loads: gathers are slower on some CPUs.
struct Halves {
  __m128i first, second;
};
template <class T>
inline Halves pairsAt(const T* base, __m128i index) {
  const auto pair = [base](int at) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + at));
  };
  const __m128 p01 = _mm_castsi128_ps(
      _mm_unpacklo_epi64(pair(_mm_cvtsi128_si32(index)), pair(_mm_extract_epi32(index, 1))));
  const __m128 p23 = _mm_castsi128_ps(
      _mm_unpacklo_epi64(pair(_mm_extract_epi32(index, 2)), pair(_mm_extract_epi32(index, 3))));
  return Halves{_mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0))),
                _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1)))};
}

// swirlPixel() on pixels [x, end) four at a time, lane for lane the same sums; returns where
// it stopped (fewer than four pixels before `end`).
int swirlRowWide(const Swirl& s, std::uint32_t* target, int x, int end, double dy) {
  const __m256d offsets = _mm256_setr_pd(0.5, 1.5, 2.5, 3.5);
  const __m256d cx = _mm256_set1_pd(s.cx), dy2 = _mm256_set1_pd(dy * dy);
  const __m256d reach2 = _mm256_set1_pd(s.reach2);
  const __m256d steps = _mm256_set1_pd(kStepsPerPixel), half = _mm256_set1_pd(0.5);
  const __m128i lastTurn = _mm_set1_epi32(s.lastTurn);
  const __m128 fy = _mm_set1_ps(static_cast<float>(dy));
  const __m128 fcx = _mm_set1_ps(static_cast<float>(s.cx)), fcy = _mm_set1_ps(static_cast<float>(s.cy));
  const __m128 halfPixel = _mm_set1_ps(0.5f);
  const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  const __m128i stride = _mm_set1_epi32(s.source.strideBytes / 4);
  const __m128i lastColumn = _mm_set1_epi32(s.source.width - 1);
  const std::uint32_t* pixels = s.source.pixels;
  for (; x + 4 <= end; x += 4) {
    // x + 0.5 - cx, as the pixel does it: the whole number first, then the half.
    const __m256d dx = _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(x), offsets), cx);
    const __m256d d2 = _mm256_add_pd(_mm256_mul_pd(dx, dx), dy2);
    const __m256d inside = _mm256_cmp_pd(d2, reach2, _CMP_LT_OQ);
    if (_mm256_movemask_pd(inside) == 0) continue;
    // Lanes past the reach may look past the table; they are not written.
    const __m128i step = _mm_min_epi32(
        _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_sqrt_pd(d2), steps), half)),
        lastTurn);
    const Halves turn = pairsAt(s.turns, _mm_slli_epi32(step, 1));
    const __m128 c = _mm_castsi128_ps(turn.first), sn = _mm_castsi128_ps(turn.second);
    const __m128 fx = _mm256_cvtpd_ps(dx);
    const __m128 px = _mm_sub_ps(_mm_sub_ps(_mm_add_ps(fcx, _mm_mul_ps(c, fx)), _mm_mul_ps(sn, fy)),
                                 halfPixel);
    const __m128 py = _mm_sub_ps(_mm_add_ps(_mm_add_ps(fcy, _mm_mul_ps(sn, fx)), _mm_mul_ps(c, fy)),
                                 halfPixel);
    const Taps4 tx = taps4(px, s.source.width), ty = taps4(py, s.source.height);
    // A sample held at the last column has no pixel pair to load there (its second pixel is
    // its first): such a step goes pixel by pixel.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(tx.first, lastColumn)) != 0) {
      for (int i = 0; i < 4; ++i) swirlPixel(s, target, x + i, dy);
      continue;
    }
    const Halves top = pairsAt(pixels, _mm_add_epi32(_mm_mullo_epi32(ty.first, stride), tx.first));
    const Halves bottom =
        pairsAt(pixels, _mm_add_epi32(_mm_mullo_epi32(ty.second, stride), tx.first));
    const __m256i wy = spread(ty.weight);
    const __m256i left =
        mix(_mm256_cvtepu8_epi16(top.first), _mm256_cvtepu8_epi16(bottom.first), wy);
    const __m256i right =
        mix(_mm256_cvtepu8_epi16(top.second), _mm256_cvtepu8_epi16(bottom.second), wy);
    const __m256i out = mix(left, right, spread(tx.weight));
    // Packing works within halves: pixels 0-1 and 2-3 are 64-bit words 0 and 2.
    const __m128i packed =
        _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(out, out), 0x08));
    const __m128i mask = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(_mm256_castpd_si256(inside), lowHalves));
    _mm_maskstore_epi32(reinterpret_cast<int*>(target + x), mask, packed);
  }
  return x;
}

PLATFORM_AVX2_END

#else

bool wideSwirlAvailable() { return false; }
int swirlRowWide(const Swirl&, std::uint32_t*, int x, int, double) { return x; }

#endif

}  // namespace

void swirl(const PixelView& view, double intensity, double radius, double centerX,
           double centerY, FilterScratch& scratch, const FilterParallel& parallel) {
  if (view.empty() || intensity == 0 || !(radius > 0)) return;
  const double reach = radius * 0.5 * std::min(view.width, view.height);
  if (reach < 1) return;
  const auto steps = static_cast<std::size_t>(std::ceil(reach * kStepsPerPixel)) + 2;
  const auto turns = scratch.floats(2 * steps);
  for (std::size_t i = 0; i < steps; ++i) {
    const double t = std::max(0.0, 1 - static_cast<double>(i) / kStepsPerPixel / reach);
    // Sampling turns the other way: the pixel shows what the turn brought to it.
    const double angle = -intensity * t * t;
    turns[2 * i] = static_cast<float>(std::cos(angle));
    turns[2 * i + 1] = static_cast<float>(std::sin(angle));
  }
  const Swirl s{scratch.copy(0, view), turns.data(), static_cast<int>(steps) - 1,
                centerX * view.width, centerY * view.height, reach * reach};
  const bool wide = wideSwirlAvailable();
  parallel.forEachBand(view.height, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const double dy = y + 0.5 - s.cy;
      const double across2 = s.reach2 - dy * dy;
      if (across2 <= 0) continue;
      // Only pixels within the reach change: those less than `across` from the centre's
      // column, with a pixel to spare for rounding.
      const double across = std::sqrt(across2);
      const int from = static_cast<int>(std::clamp(std::floor(s.cx - across - 0.5) - 1, 0.0,
                                                   static_cast<double>(view.width)));
      const int to = static_cast<int>(std::clamp(std::ceil(s.cx + across - 0.5) + 1, 0.0,
                                                 static_cast<double>(view.width)));
      std::uint32_t* target = view.row(y);
      int x = wide ? swirlRowWide(s, target, from, to, dy) : from;
      for (; x < to; ++x) swirlPixel(s, target, x, dy);
    }
  });
}

}  // namespace platform::filters
