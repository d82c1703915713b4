// A zoom blur by repeated halving: pass k averages every pixel with the image scaled toward the
// centre by m^(2^k), so after K passes each pixel is the mean of 2^K samples at scales m^0 ..
// m^(2^K - 1). That is K bilinear samples a pixel where direct sampling would need 2^K.
//
// Within a pass every row samples two source rows with one weight, and every column samples at
// the same x whatever the row, so rows are blended once and the column taps computed once.
#include <algorithm>
#include <cmath>

#include "platform/filters/kernels.hpp"
#include "platform/filters/row_ops.hpp"
#include "platform/filters/sampling.hpp"

#if PLATFORM_FILTERS_SSE2
#include <immintrin.h>

#include "avx2_code.hpp"
#endif

namespace platform::filters {
namespace {

constexpr int kMaxPasses = 10;
constexpr int kMinBandRows = 16;  // fewer rows a band are not worth a thread

// Where each column samples, and with what weight of the pixel to its right.
struct ColumnTaps {
  std::int32_t* first;
#if PLATFORM_FILTERS_SSE2
  std::int16_t* weights;  // per column: 4 x (256 - f), 4 x f
#else
  std::int32_t* weight;
#endif
};

ColumnTaps columnTaps(int w, double startX, double step, FilterScratch& scratch) {
  const auto ints = scratch.ints(2 * static_cast<std::size_t>(w));
  ColumnTaps taps{ints.data(),
#if PLATFORM_FILTERS_SSE2
                  scratch.shorts(0, 8 * static_cast<std::size_t>(w)).data()
#else
                  ints.data() + w
#endif
  };
  for (int x = 0; x < w; ++x) {
    const Tap t = tapAt(static_cast<float>(startX + x * step), w);
    taps.first[x] = t.first;
    const auto f = static_cast<std::int16_t>(t.weight);
#if PLATFORM_FILTERS_SSE2
    std::fill_n(taps.weights + 8 * x, 4, static_cast<std::int16_t>(256 - f));
    std::fill_n(taps.weights + 8 * x + 4, 4, f);
#else
    taps.weight[x] = f;
#endif
  }
  return taps;
}

// The mean of a pixel and a sample; passes alternate between rounding up and down so that
// repeated averaging does not drift.
#if PLATFORM_FILTERS_SSE2
// Only the code below is built for AVX2; it runs only where avx2Available() says so.
PLATFORM_AVX2_BEGIN

// Pixels x and x + 1 with their right-hand neighbours, the pairs in the two halves, weighed.
inline __m256i weighedPairs(const std::uint32_t* blended, const ColumnTaps& taps, int x) {
  const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(blended + taps.first[x]));
  const __m128d both = _mm_loadh_pd(_mm_castsi128_pd(first),
                                    reinterpret_cast<const double*>(blended + taps.first[x + 1]));
  const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps.weights + 8 * x));
  return _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm_castpd_si128(both)), weights);
}

// Four pixels a step, lane for lane the arithmetic of the SSE2 loops below; returns how many
// pixels it did.
int averageRowAvx2(const std::uint32_t* blended, const ColumnTaps& taps,
                   const std::uint32_t* source, std::uint32_t* target, int w, bool roundUp) {
  const __m256i half = _mm256_set1_epi16(128), bias = _mm256_set1_epi16(roundUp ? 1 : 0);
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m256i w01 = weighedPairs(blended, taps, x), w23 = weighedPairs(blended, taps, x + 2);
    // Samples of pixels x, x + 2 in the low half and x + 1, x + 3 in the high one: put in order.
    const __m256i sample = _mm256_permute4x64_epi64(
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(w01, w23),
                                                            _mm256_unpackhi_epi64(w01, w23)),
                                           half),
                          8),
        0xd8);
    const __m256i own =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x)));
    const __m256i mean = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(sample, own), bias), 1);
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(mean, mean), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm256_castsi256_si128(packed));
  }
  return x;
}

PLATFORM_AVX2_END

void averageRow(const std::uint32_t* blended, const ColumnTaps& taps, const std::uint32_t* source,
                std::uint32_t* target, int w, bool roundUp) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i bias = _mm_set1_epi16(roundUp ? 1 : 0);
  const auto weighted = [&](int x) {
    const __m128i pair = _mm_unpacklo_epi8(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(blended + taps.first[x])), zero);
    return _mm_mullo_epi16(pair,
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.weights + 8 * x)));
  };
  int x = avx2Available() ? averageRowAvx2(blended, taps, source, target, w, roundUp) : 0;
  // Two pixels a step, lane for lane the arithmetic of the one-pixel loop below.
  for (; x + 2 <= w; x += 2) {
    const __m128i w0 = weighted(x), w1 = weighted(x + 1);
    const __m128i sample = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(w0, w1), _mm_unpackhi_epi64(w0, w1)), half),
        8);
    const __m128i own =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + x)), zero);
    const __m128i mean = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sample, own), bias), 1);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(target + x), _mm_packus_epi16(mean, mean));
  }
  for (; x < w; ++x) {
    const __m128i w0 = weighted(x);
    const __m128i sample =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(w0, _mm_srli_si128(w0, 8)), half), 8);
    const __m128i own = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(source[x])), zero);
    const __m128i mean = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sample, own), bias), 1);
    target[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mean, mean)));
  }
}
#else
void averageRow(const std::uint32_t* blended, const ColumnTaps& taps, const std::uint32_t* source,
                std::uint32_t* target, int w, bool roundUp) {
  for (int x = 0; x < w; ++x) {
    const int first = taps.first[x];
    const auto f = static_cast<std::uint32_t>(taps.weight[x]);
    const std::uint32_t sample = mixBlock(blended[first], blended[first + 1], blended[first],
                                          blended[first + 1], f, 0);
    const std::uint32_t a = source[x];
    const std::uint32_t up = (a | sample) - (((a ^ sample) >> 1) & 0x7f7f7f7fu);
    target[x] = roundUp ? up : up - ((a ^ sample) & 0x01010101u);
  }
}
#endif

void zoomPass(const PixelView& in, const PixelView& out, double cx, double cy, double scale,
              bool roundUp, FilterScratch& scratch, const FilterParallel& parallel) {
  const int w = in.width, h = in.height;
  // Pixel centres sit at i + 0.5; a sample index is centre-relative scaled, less the half.
  const ColumnTaps taps = columnTaps(w, cx + (0.5 - cx) * scale - 0.5, scale, scratch);
  // Columns the taps reach, and one more that repeats the last when they reach the edge.
  const int lo = taps.first[0];
  const int hi = std::min(taps.first[w - 1] + 1, w - 1);
  // Rows read only the pass's input, so bands of them run at once, each with its own line.
  const int parts = std::clamp(h / kMinBandRows, 1, parallel.partCount());
  const PixelView lines = scratch.image(1, w + 1, parts);
  FilterParallel split = parallel;
  split.parts = parts;
  split.forEachPart([&](int part) {
    if (part >= parts) return;
    std::uint32_t* blended = lines.row(part);
    for (int y = h * part / parts; y < h * (part + 1) / parts; ++y) {
      const Tap ty = tapAt(static_cast<float>(cy + (y + 0.5 - cy) * scale - 0.5), h);
      blendRows(in.row(ty.first) + lo, in.row(ty.second) + lo, ty.weight, blended + lo, hi - lo + 1);
      blended[hi + 1] = blended[hi];
      averageRow(blended, taps, in.row(y), out.row(y), w, roundUp);
    }
  });
}

}  // namespace

void zoomBlur(const PixelView& view, double centerX, double centerY, double intensity,
              double grain, FilterScratch& scratch, const FilterParallel& parallel) {
  if (view.empty() || !(intensity > 0)) return;
  const double cx = centerX * view.width, cy = centerY * view.height;
  double reach = 0;  // the farthest pixel from the centre
  for (const double x : {0.0, static_cast<double>(view.width)}) {
    for (const double y : {0.0, static_cast<double>(view.height)}) {
      reach = std::max(reach, std::hypot(x - cx, y - cy));
    }
  }
  if (reach < 1) return;
  // Samples at scales m^j lie d (1 - m) apart near a pixel at distance d from the centre.
  const double spacing = std::min(std::max(grain, 0.5) / reach, 0.999);
  const double gaps = intensity / -std::log1p(-spacing);
  const int passes = std::clamp(static_cast<int>(std::ceil(std::log2(gaps + 1))), 1, kMaxPasses);
  const double m = std::exp(-intensity / ((1 << passes) - 1));

  const PixelView other = scratch.image(0, view.width, view.height);
  double scale = m;
  for (int pass = 0; pass < passes; ++pass, scale *= scale) {
    const bool intoScratch = pass % 2 == 0;
    zoomPass(intoScratch ? view : other, intoScratch ? other : view, cx, cy, scale, intoScratch,
             scratch, parallel);
  }
  if (passes % 2 == 1) {
    parallel.forEachBand(view.height, [&](int, int y0, int y1) {
      for (int y = y0; y < y1; ++y) std::copy_n(other.row(y), view.width, view.row(y));
    });
  }
}

}  // namespace platform::filters
