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

// Columns the AVX2 kernel takes a step, and where each one's channels land when eight pixels
// are unpacked to 16 bits: 0, 1, 4, 5 in the low register, 2, 3, 6, 7 in the high one.
constexpr int kGroupColumns = 8;
constexpr int kUnpackedSlot[kGroupColumns] = {0, 1, 4, 5, 2, 3, 6, 7};

// Where each column samples, and with what weight of the pixel to its right.
struct ColumnTaps {
  std::int32_t* first;
#if PLATFORM_FILTERS_SSE2
  std::int16_t* weights;  // per column: 4 x (256 - f), 4 x f
  // Per eight columns, f four times each for columns 0, 1, 4, 5 and then 2, 3, 6, 7: the
  // order in which AVX2 unpacks eight pixels into two registers of channels.
  std::int16_t* eights;
#else
  std::int32_t* weight;
#endif
};

ColumnTaps columnTaps(int w, double startX, double step, FilterScratch& scratch) {
  const auto ints = scratch.ints(2 * static_cast<std::size_t>(w));
  ColumnTaps taps{ints.data(),
#if PLATFORM_FILTERS_SSE2
                  scratch.shorts(0, 8 * static_cast<std::size_t>(w)).data(),
                  scratch.shorts(1, 4 * static_cast<std::size_t>(w + kGroupColumns)).data()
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
    std::fill_n(taps.eights + 4 * (x / kGroupColumns * kGroupColumns + kUnpackedSlot[x % kGroupColumns]), 4, f);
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

// Four pixels from x on, lane for lane the arithmetic of the SSE2 loops below.
inline void averageFour(const std::uint32_t* blended, const ColumnTaps& taps,
                        const std::uint32_t* source, std::uint32_t* target, int x, __m256i bias) {
  const __m256i half = _mm256_set1_epi16(128);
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

// One register of four unpacked samples: (l * (256 - f) + r * f + 128) >> 8 written as
// ((l << 8) + (r - l) * f + 128) >> 8, whose 16-bit wrap-around lands on the same value, as
// the true sum lies within 0 .. 65535.
inline __m256i sampleFour(__m256i l, __m256i r, __m256i f) {
  const __m256i sum = _mm256_add_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(l, 8), _mm256_mullo_epi16(_mm256_sub_epi16(r, l), f)),
      _mm256_set1_epi16(128));
  return _mm256_srli_epi16(sum, 8);
}

// Eight pixels a step where their taps lie within eight pixels of the first (a zoom never
// spreads columns apart): their left and right pixels are two loads, shuffled into place.
// Elsewhere four at a time. Returns how many pixels it did.
int averageRowAvx2(const std::uint32_t* blended, const ColumnTaps& taps,
                   const std::uint32_t* source, std::uint32_t* target, int w, bool roundUp) {
  const __m256i bias = _mm256_set1_epi16(roundUp ? 1 : 0), zero = _mm256_setzero_si256();
  int x = 0;
  for (; x + kGroupColumns <= w; x += kGroupColumns) {
    const int from = taps.first[x];
    // The line holds w + 1 pixels: the right-hand load reads up to from + 8.
    if (taps.first[x + kGroupColumns - 1] - from >= kGroupColumns || from + kGroupColumns > w) {
      averageFour(blended, taps, source, target, x, bias);
      averageFour(blended, taps, source, target, x + 4, bias);
      continue;
    }
    const __m256i index = _mm256_sub_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps.first + x)), _mm256_set1_epi32(from));
    const __m256i left = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blended + from)), index);
    const __m256i right = _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blended + from + 1)), index);
    const std::int16_t* f = taps.eights + 4 * x;
    const __m256i sampleLow = sampleFour(_mm256_unpacklo_epi8(left, zero),
                                         _mm256_unpacklo_epi8(right, zero),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f)));
    const __m256i sampleHigh = sampleFour(_mm256_unpackhi_epi8(left, zero),
                                          _mm256_unpackhi_epi8(right, zero),
                                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f + 16)));
    const __m256i own = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
    const __m256i meanLow = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(sampleLow, _mm256_unpacklo_epi8(own, zero)), bias), 1);
    const __m256i meanHigh = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(sampleHigh, _mm256_unpackhi_epi8(own, zero)), bias), 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x),
                        _mm256_packus_epi16(meanLow, meanHigh));
  }
  for (; x + 4 <= w; x += 4) averageFour(blended, taps, source, target, x, bias);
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
  // Bands smaller than a part's share: a slow thread leaves its rest to the others.
  const int bands = (h + kMinBandRows - 1) / kMinBandRows;
  split.forEachItem(bands, [&](int part, int band) {
    std::uint32_t* blended = lines.row(part);
    for (int y = band * kMinBandRows; y < std::min(h, (band + 1) * kMinBandRows); ++y) {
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

  // Passes go back and forth between the view and a scratch picture, the last into the view.
  // An odd count of three or more starts into a second scratch picture instead, so that
  // nothing is copied back at the end.
  const PixelView other = scratch.image(0, view.width, view.height);
  const bool startAside = passes % 2 == 1 && passes > 1;
  const PixelView aside = startAside ? scratch.image(2, view.width, view.height) : other;
  double scale = m;
  PixelView from = view;
  for (int pass = 0; pass < passes; ++pass, scale *= scale) {
    const bool lastAway = (passes - 1 - pass) % 2 == 1;  // an odd count of passes still to go
    const PixelView to = pass == 0 && startAside ? aside : lastAway || passes == 1 ? other : view;
    zoomPass(from, to, cx, cy, scale, pass % 2 == 0, scratch, parallel);
    from = to;
  }
  if (passes == 1) {
    parallel.forEachBand(view.height, [&](int, int y0, int y1) {
      for (int y = y0; y < y1; ++y) std::copy_n(other.row(y), view.width, view.row(y));
    });
  }
}

}  // namespace platform::filters
