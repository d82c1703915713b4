#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"

namespace platform::filters {
namespace {

// Half the width of the soft step at the threshold, against jagged cuts.
constexpr float kEdgeSoftness = 0.04f;

#if PLATFORM_FILTERS_SSE2
// Four luminance bytes from p as int32 lanes.
inline __m128i lumaFour(const std::uint8_t* p) {
  const __m128i zero = _mm_setzero_si128();
  std::int32_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
}

inline __m128i absolute(__m128i v) {
  const __m128i sign = _mm_srai_epi32(v, 31);
  return _mm_sub_epi32(_mm_xor_si128(v, sign), sign);
}

// Pixels x0 .. x1 - 1, none on the row's ends, four at a time with the one-pixel loop's float
// steps in its order, so the pixels are the same bit for bit. Returns where it stopped.
int cutFours(std::uint32_t* row, const std::uint8_t* up, const std::uint8_t* mid,
             const std::uint8_t* down, int x0, int x1, float weight, float cut) {
  const __m128 one = _mm_set1_ps(1), zero = _mm_setzero_ps();
  const __m128 edgeScale = _mm_set1_ps(4 * 255.0f), levelScale = _mm_set1_ps(255.0f);
  const __m128 weights = _mm_set1_ps(weight), cuts = _mm_set1_ps(cut);
  const __m128 soft = _mm_set1_ps(kEdgeSoftness), step = _mm_set1_ps(2 * kEdgeSoftness);
  const __m128 two = _mm_set1_ps(2), three = _mm_set1_ps(3), half = _mm_set1_ps(0.5f);
  int x = x0;
  for (; x + 4 <= x1; x += 4) {
    const __m128i ul = lumaFour(up + x - 1), ux = lumaFour(up + x), ur = lumaFour(up + x + 1);
    const __m128i ml = lumaFour(mid + x - 1), mr = lumaFour(mid + x + 1);
    const __m128i dl = lumaFour(down + x - 1), dx = lumaFour(down + x), dr = lumaFour(down + x + 1);
    const __m128i gx = _mm_sub_epi32(_mm_add_epi32(_mm_add_epi32(ur, _mm_slli_epi32(mr, 1)), dr),
                                     _mm_add_epi32(_mm_add_epi32(ul, _mm_slli_epi32(ml, 1)), dl));
    const __m128i gy = _mm_sub_epi32(_mm_add_epi32(_mm_add_epi32(dl, _mm_slli_epi32(dx, 1)), dr),
                                     _mm_add_epi32(_mm_add_epi32(ul, _mm_slli_epi32(ux, 1)), ur));
    const __m128 edge = _mm_min_ps(
        one, _mm_div_ps(_mm_cvtepi32_ps(_mm_add_epi32(absolute(gx), absolute(gy))), edgeScale));
    const __m128 level =
        _mm_sub_ps(_mm_div_ps(_mm_cvtepi32_ps(lumaFour(mid + x)), levelScale), _mm_mul_ps(weights, edge));
    const __m128 t = _mm_min_ps(
        _mm_max_ps(_mm_div_ps(_mm_add_ps(_mm_sub_ps(level, cuts), soft), step), zero), one);
    const __m128 paper = _mm_mul_ps(_mm_mul_ps(t, t), _mm_sub_ps(three, _mm_mul_ps(two, t)));
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i a = _mm_srli_epi32(p, 24);
    const __m128i c = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(paper, _mm_cvtepi32_ps(a)), half));
    const __m128i cut4 = _mm_or_si128(_mm_slli_epi32(a, 24),
                                      _mm_or_si128(_mm_or_si128(_mm_slli_epi32(c, 16), _mm_slli_epi32(c, 8)), c));
    // Transparent pixels are left as they are.
    const __m128i clear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_or_si128(_mm_and_si128(clear, p), _mm_andnot_si128(clear, cut4)));
  }
  return x;
}
#endif

}  // namespace

void woodCut(const PixelView& view, double intensity, double threshold, FilterScratch& scratch,
             const FilterParallel& parallel) {
  if (view.empty()) return;
  const int w = view.width, h = view.height;
  // Straight luminance, so that a half-transparent edge is cut like the colour under it.
  const auto luma = scratch.bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  parallel.forEachBand(h, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* row = view.row(y);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x], a = pixel::alpha(p);
        const std::uint32_t l = (pixel::red(p) * 77 + pixel::green(p) * 150 + pixel::blue(p) * 29) >> 8;
        // Opaque pixels, most of a screen, need no division: l * 255 / 255 rounds to l.
        luma[static_cast<std::size_t>(y * w + x)] =
            a == 255 ? static_cast<std::uint8_t>(l)
            : a == 0 ? 0
                     : static_cast<std::uint8_t>(std::min(255u, (l * 255 + a / 2) / a));
      }
    }
  });
  const auto weight = static_cast<float>(intensity);
  const auto cut = static_cast<float>(threshold);
  // Every band's edges read the luminance of the rows around it: all of it is in place by now.
  // Row r of the luminance, held at the image's edges.
  const auto lumaRow = [&](int r) {
    return luma.data() + static_cast<std::size_t>(std::clamp(r, 0, h - 1)) * static_cast<std::size_t>(w);
  };
  parallel.forEachBand(h, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* row = view.row(y);
      const std::uint8_t *up = lumaRow(y - 1), *mid = lumaRow(y), *down = lumaRow(y + 1);
      const auto cutOne = [&](int x) {
        const std::uint32_t a = pixel::alpha(row[x]);
        if (a == 0) return;
        const int l = std::max(x - 1, 0), r = std::min(x + 1, w - 1);
        // Sobel gradient; |gx| + |gy| is at most 8 * 255.
        const int gx = up[r] + 2 * mid[r] + down[r] - up[l] - 2 * mid[l] - down[l];
        const int gy = down[l] + 2 * down[x] + down[r] - up[l] - 2 * up[x] - up[r];
        const float edge = std::min(1.0f, static_cast<float>(std::abs(gx) + std::abs(gy)) / (4 * 255.0f));
        const float level = static_cast<float>(mid[x]) / 255.0f - weight * edge;
        const float t = std::clamp((level - cut + kEdgeSoftness) / (2 * kEdgeSoftness), 0.0f, 1.0f);
        const float paper = t * t * (3 - 2 * t);
        const auto c = static_cast<std::uint32_t>(paper * static_cast<float>(a) + 0.5f);
        row[x] = pixel::pack(a, c, c, c);
      };
      // The ends clamp their neighbours; the pixels between take four at a time.
      int x = 0;
      if (w > 0) cutOne(x++);
#if PLATFORM_FILTERS_SSE2
      x = cutFours(row, up, mid, down, x, w - 1, weight, cut);
#endif
      for (; x < w; ++x) cutOne(x);
    }
  });
}

}  // namespace platform::filters
