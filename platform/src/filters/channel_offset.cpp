#include <algorithm>

#include "platform/filters/kernels.hpp"
#include "platform/filters/row_ops.hpp"
#include "platform/filters/sampling.hpp"

#if PLATFORM_FILTERS_SSE2
#include <immintrin.h>

#include "avx2_code.hpp"
#endif

namespace platform::filters {
namespace {

#if PLATFORM_FILTERS_SSE2
// Only the code below is built for AVX2; it runs only where avx2Available() says so.
PLATFORM_AVX2_BEGIN

// combine()'s steps on eight pixels at a time; returns how many it did.
int combineAvx2(const std::uint32_t* r, const std::uint32_t* g, const std::uint32_t* b,
                std::uint32_t* out, int count) {
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i redMask = _mm256_set1_epi32(0x00ff0000), greenMask = _mm256_set1_epi32(0x0000ff00);
  const __m256i blueMask = _mm256_set1_epi32(0x000000ff);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i vr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r + x));
    const __m256i vg = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g + x));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    const __m256i a = _mm256_and_si256(_mm256_max_epu8(_mm256_max_epu8(vr, vg), vb), alphaMask);
    const __m256i c = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(vr, redMask), _mm256_and_si256(vg, greenMask)),
        _mm256_and_si256(vb, blueMask));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_or_si256(a, c));
  }
  return x;
}

PLATFORM_AVX2_END
#endif

// Red and alpha of r, green and alpha of g, blue and alpha of b: each channel keeps the alpha it
// came with and the pixel takes the largest, so it covers every channel that lands on it.
void combine(const std::uint32_t* r, const std::uint32_t* g, const std::uint32_t* b,
             std::uint32_t* out, int count) {
#if PLATFORM_FILTERS_SSE2
  int x = avx2Available() ? combineAvx2(r, g, b, out, count) : 0;
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i redMask = _mm_set1_epi32(0x00ff0000), greenMask = _mm_set1_epi32(0x0000ff00);
  const __m128i blueMask = _mm_set1_epi32(0x000000ff);
  for (; x + 4 <= count; x += 4) {
    const auto load = [x](const std::uint32_t* p) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    };
    const __m128i vr = load(r), vg = load(g), vb = load(b);
    const __m128i a = _mm_and_si128(_mm_max_epu8(_mm_max_epu8(vr, vg), vb), alphaMask);
    const __m128i c = _mm_or_si128(_mm_or_si128(_mm_and_si128(vr, redMask), _mm_and_si128(vg, greenMask)),
                                   _mm_and_si128(vb, blueMask));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(a, c));
  }
#else
  int x = 0;
#endif
  for (; x < count; ++x) {
    const std::uint32_t a = std::max({pixel::alpha(r[x]), pixel::alpha(g[x]), pixel::alpha(b[x])});
    out[x] = pixel::pack(a, pixel::red(r[x]), pixel::green(g[x]), pixel::blue(b[x]));
  }
}

}  // namespace

void channelOffset(const PixelView& view, double dx, double dy, FilterScratch& scratch,
                   const FilterParallel& parallel) {
  if (view.empty() || (dx == 0 && dy == 0)) return;
  const int w = view.width;
  // Every row reads rows around it as they were: a copy, each band copying its own rows.
  const PixelView source = scratch.image(0, w, view.height);
  parallel.forEachBand(view.height, [&](int, int y0, int y1) {
    for (int y = y0; y < y1; ++y) std::copy_n(view.row(y), w, source.row(y));
  });
  // Rows read only the copy: bands of them run at once, each with three lines of its own.
  const PixelView lines = scratch.image(1, w, 3 * parallel.partCount());
  // Red at x shows the source at x - dx, blue the source at x + dx.
  const PixelShift redX = splitShift(-dx), blueX = splitShift(dx);
  const auto fdy = static_cast<float>(dy);
  parallel.forEachBand(view.height, [&](int part, int y0, int y1) {
    std::uint32_t* blended = lines.row(3 * part);
    std::uint32_t* reds = lines.row(3 * part + 1);
    std::uint32_t* blues = lines.row(3 * part + 2);
    // A whole-pixel offset (the usual case at scale 2) reads the copy's row as it is.
    const auto sourceRow = [&](float y) -> const std::uint32_t* {
      const Tap tap = tapAt(y, view.height);
      if (tap.weight == 0 || tap.first == tap.second) return source.row(tap.first);
      blendRows(source.row(tap.first), source.row(tap.second), tap.weight, blended, w);
      return blended;
    };
    for (int y = y0; y < y1; ++y) {
      shiftRow(sourceRow(static_cast<float>(y) - fdy), w, redX.whole, redX.weight, reds);
      shiftRow(sourceRow(static_cast<float>(y) + fdy), w, blueX.whole, blueX.weight, blues);
      combine(reds, source.row(y), blues, view.row(y), w);
    }
  });
}

}  // namespace platform::filters
