/*
 * Recolours premultiplied 32-bit pixels in place, through a matrix or through one lookup table per
 * channel. The matrix builders work in straight 0..1 colour; applyColorMatrixWith() turns their
 * result into float columns scaled for premultiplied bytes, then covers each row with the widest
 * step allowed and hands what is left to narrower ones. The table path instead takes each pixel
 * back to straight colour, looks its channels up and premultiplies again. Both conversions read
 * one shared pair of 256 x 256 tables, which premultiplied() and straightened() also use.
 */
#include "platform/filters/color_transform.hpp"

#include <algorithm>
#include <cmath>

#include "filters/color_kernels.hpp"
#include "platform/filters/sampling.hpp"

#if PLATFORM_FILTERS_SSE2
#include <immintrin.h>

#include "avx2_code.hpp"
#endif

namespace platform::filters {
namespace {

// Rec. 601 luma weights.
constexpr std::array<double, 3> kLuma = {0.299, 0.587, 0.114};
// Rows are output red, green and blue. The first two sum to more than 1 (1.351 and 1.203), so
// white overshoots there and relies on the hold to alpha when the matrix is applied.
constexpr std::array<std::array<double, 3>, 3> kSepia = {
    {{0.393, 0.769, 0.189}, {0.349, 0.686, 0.168}, {0.272, 0.534, 0.131}}};

// Goes from the identity at amount 0 to target at amount 1. With the luma rows and amount 0.5, the
// first row is 0.5 + 0.1495 = 0.6495, 0.2935, 0.057, which still sums to 1, so greys keep their
// value.
ColorMatrix mix(const std::array<std::array<double, 3>, 3>& target, double amount) {
  ColorMatrix m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m.weights[r][c] = (r == c ? 1 - amount : 0) + amount * target[r][c];
  }
  return m;
}

// [a][c] for straight c under alpha a, and back.
struct AlphaTables {
  std::uint8_t toPremultiplied[256][256];
  std::uint8_t toStraight[256][256];
  AlphaTables() {
    for (std::uint32_t a = 0; a < 256; ++a) {
      for (std::uint32_t c = 0; c < 256; ++c) {
        // Adding 127 rounds to the nearest: c 200 under a 128 gives (25600 + 127) / 255 = 100.
        toPremultiplied[a][c] = static_cast<std::uint8_t>((c * a + 127) / 255);
        // Alpha 0 has no straight colour and would divide by zero, so it gives 0. The cap holds
        // entries where c exceeds a. The way back is not exact: 100 under alpha 128 gives 25564 /
        // 128 = 199, not the 200 it may have come from.
        toStraight[a][c] =
            a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
      }
    }
  }
};

// Built on the first call, which the language makes safe between threads; after that the tables
// are only read.
const AlphaTables& alphaTables() {
  static const AlphaTables tables;
  return tables;
}

// A colour map's columns by output channel: out_c = (byRed[c] r + byGreen[c] g) +
// (byBlue[c] b + byAlpha[c] a), in floats, in that order. Several pixels a step keep the one
// pixel loop's order of operations lane by lane, so they give its pixels bit for bit; alpha
// maps to itself (its row is 0, 0, 0, 1), so it is kept as it is.
struct MapColumns {
  float byRed[4], byGreen[4], byBlue[4], byAlpha[4];  // lanes blue, green, red, alpha
};

#if PLATFORM_FILTERS_SSE2
// Output channel c of four pixels from their channels as floats, held to 0..alpha, rounded.
inline __m128i mapChannel(const MapColumns& m, int c, __m128 r, __m128 g, __m128 b, __m128 a) {
  const __m128 sum = _mm_add_ps(
      _mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.byRed[c]), r), _mm_mul_ps(_mm_set1_ps(m.byGreen[c]), g)),
      _mm_add_ps(_mm_mul_ps(_mm_set1_ps(m.byBlue[c]), b), _mm_mul_ps(_mm_set1_ps(m.byAlpha[c]), a)));
  // The conversion rounds by the current mode, halves to even by default, as std::nearbyint does
  // in the one pixel loop. Another way of rounding here would make pixels differ with their place
  // in the row.
  return _mm_cvtps_epi32(_mm_max_ps(_mm_min_ps(sum, a), _mm_setzero_ps()));
}

// Pixels [0, count) four at a time; returns how many it did.
int mapFours(const MapColumns& m, std::uint32_t* row, int count) {
  const __m128i byte = _mm_set1_epi32(0xff);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128 b = _mm_cvtepi32_ps(_mm_and_si128(p, byte));
    const __m128 g = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), byte));
    const __m128 r = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), byte));
    // The shift brings in zeros, so alpha needs no mask.
    const __m128 a = _mm_cvtepi32_ps(_mm_srli_epi32(p, 24));
    // Each mapped channel is held to 0..alpha and so fits its byte; the shifted lanes cannot
    // overlap and can be joined with or. Alpha's bits come straight from the source.
    const __m128i out = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xff000000u))),
                     _mm_slli_epi32(mapChannel(m, 2, r, g, b, a), 16)),
        _mm_or_si128(_mm_slli_epi32(mapChannel(m, 1, r, g, b, a), 8), mapChannel(m, 0, r, g, b, a)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
  }
  return x;
}

// Only the code below is built for AVX2; it runs only where avx2Available() says so.
PLATFORM_AVX2_BEGIN

inline __m256i mapChannel8(const MapColumns& m, int c, __m256 r, __m256 g, __m256 b, __m256 a) {
  // Multiply and add stay separate: a fused step rounds once instead of twice and could differ
  // from mapChannel() in the last bit.
  const __m256 sum = _mm256_add_ps(
      _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m.byRed[c]), r),
                    _mm256_mul_ps(_mm256_set1_ps(m.byGreen[c]), g)),
      _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m.byBlue[c]), b),
                    _mm256_mul_ps(_mm256_set1_ps(m.byAlpha[c]), a)));
  return _mm256_cvtps_epi32(_mm256_max_ps(_mm256_min_ps(sum, a), _mm256_setzero_ps()));
}

// mapFours() on eight pixels; up to seven are left over. A row of 15 goes as 8 here, 4 in
// mapFours() and 3 in the one pixel loop.
int mapEights(const MapColumns& m, std::uint32_t* row, int count) {
  const __m256i byte = _mm256_set1_epi32(0xff);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
    const __m256 b = _mm256_cvtepi32_ps(_mm256_and_si256(p, byte));
    const __m256 g = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte));
    const __m256 r = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte));
    const __m256 a = _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24));
    const __m256i out = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(p, _mm256_set1_epi32(static_cast<int>(0xff000000u))),
                        _mm256_slli_epi32(mapChannel8(m, 2, r, g, b, a), 16)),
        _mm256_or_si256(_mm256_slli_epi32(mapChannel8(m, 1, r, g, b, a), 8),
                        mapChannel8(m, 0, r, g, b, a)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), out);
  }
  return x;
}

PLATFORM_AVX2_END
#endif

}  // namespace

// Three equal rows give red, green and blue the same luma at amount 1. Amounts outside 0..1 are
// held to that range.
ColorMatrix desaturateMatrix(double amount) {
  return mix({{kLuma, kLuma, kLuma}}, std::clamp(amount, 0.0, 1.0));
}

ColorMatrix sepiaMatrix(double amount) { return mix(kSepia, std::clamp(amount, 0.0, 1.0)); }

// Maps luma 0 to dark and luma 1 to light, linearly between. With red going from 0.2 to 0.8 the
// weights sum to 0.6, so white gives 0.6 + 0.2 = 0.8.
ColorMatrix duotoneMatrix(Color dark, Color light) {
  const std::array<double, 3> from = {dark.r, dark.g, dark.b}, to = {light.r, light.g, light.b};
  ColorMatrix m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) m.weights[r][c] = (to[r] - from[r]) * kLuma[c];
    m.offset[r] = from[r];
  }
  return m;
}

// The offset keeps 0.5 where it is: at contrast 2 it is -0.5, so 0.5 stays 0.5 and 0.75 becomes 1.
// Contrast 0 turns every channel to 0.5.
ColorMatrix contrastMatrix(double contrast) {
  ColorMatrix m;
  for (int r = 0; r < 3; ++r) {
    m.weights[r][r] = contrast;
    m.offset[r] = 0.5 * (1 - contrast);
  }
  return m;
}

ColorMatrix brightnessMatrix(double amount) {
  ColorMatrix m;
  m.offset = {amount, amount, amount};
  return m;
}

// The choice of vectors affects speed, not pixels: anything but Widest just skips the eight pixel
// step.
void applyColorMatrixWith(const PixelView& view, const ColorMatrix& matrix, ColorVectors vectors) {
  // Columns of the map in the pixel's own channel order (blue, green, red, alpha in the
  // lanes), the offset column taking alpha, so out = sum of column * channel. Alpha maps to
  // itself through the offset column.
  const auto& m = matrix.weights;
  const auto f = [](double v) { return static_cast<float>(v); };
  // Matrix rows run red, green, blue but lane 0 is the lowest byte, blue, hence rows 2, 1, 0. A
  // straight offset must be scaled by alpha to suit premultiplied channels: 0.1 adds 12.8 at alpha
  // 128.
  const MapColumns columns{{f(m[2][0]), f(m[1][0]), f(m[0][0]), 0},
                           {f(m[2][1]), f(m[1][1]), f(m[0][1]), 0},
                           {f(m[2][2]), f(m[1][2]), f(m[0][2]), 0},
                           {f(matrix.offset[2]), f(matrix.offset[1]), f(matrix.offset[0]), 1}};
#if PLATFORM_FILTERS_SSE2
  const bool wide = vectors == ColorVectors::Widest && avx2Available();
#else
  (void)vectors;
#endif
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    int x = 0;
#if PLATFORM_FILTERS_SSE2
    if (wide) x = mapEights(columns, row, view.width);
    // Starts where the wide step stopped, or at 0 when that did not run.
    x += mapFours(columns, row + x, view.width - x);
#endif
    for (; x < view.width; ++x) {
      const std::uint32_t p = row[x];
      const auto a = static_cast<float>(pixel::alpha(p));
      const auto r = static_cast<float>(pixel::red(p)), g = static_cast<float>(pixel::green(p));
      const auto b = static_cast<float>(pixel::blue(p));
      std::uint32_t out = p & 0xff000000u;
      for (int lane = 0; lane < 3; ++lane) {
        const float v = (columns.byRed[lane] * r + columns.byGreen[lane] * g) +
                        (columns.byBlue[lane] * b + columns.byAlpha[lane] * a);
        // Premultiplied: every channel within 0..alpha, so transparent stays transparent.
        out |= static_cast<std::uint32_t>(std::nearbyint(std::clamp(v, 0.0f, a))) << (8 * lane);
      }
      row[x] = out;
    }
  }
}

void applyColorMatrix(const PixelView& view, const ColorMatrix& matrix) {
  applyColorMatrixWith(view, matrix, ColorVectors::Widest);
}

// k holds four coefficients for each of red, green, blue and alpha in turn, the constant term
// first.
ChannelTables polynomialTables(const std::array<double, 16>& k) {
  ChannelTables t{};
  std::array<std::uint8_t, 256>* channels[4] = {&t.r, &t.g, &t.b, &t.a};
  for (int c = 0; c < 4; ++c) {
    const double* q = &k[static_cast<std::size_t>(4 * c)];
    for (int i = 0; i < 256; ++i) {
      const double x = i / 255.0;
      // The cubic by Horner's rule. Coefficients 1, -1, 0, 0 invert: entry 51 has x = 0.2, v = 0.8
      // and becomes 204.
      const double v = q[0] + x * (q[1] + x * (q[2] + x * q[3]));
      (*channels[c])[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }
  }
  return t;
}

void applyChannelTables(const PixelView& view, const ChannelTables& t) {
  const AlphaTables& alpha = alphaTables();
  for (int y = 0; y < view.height; ++y) {
    std::uint32_t* row = view.row(y);
    for (int x = 0; x < view.width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = pixel::alpha(p);
      // A clear pixel stays as it is, even where the alpha table maps 0 to something else.
      if (a == 0) continue;
      std::uint32_t r = pixel::red(p), g = pixel::green(p), b = pixel::blue(p);
      if (a != 255) {
        r = alpha.toStraight[a][r], g = alpha.toStraight[a][g], b = alpha.toStraight[a][b];
      }
      // The colours were made straight with the old alpha but must be premultiplied with the new
      // one, so both are needed here. A new alpha of 0 clears the colours too.
      const std::uint32_t na = t.a[a];
      r = t.r[r], g = t.g[g], b = t.b[b];
      if (na != 255) {
        r = alpha.toPremultiplied[na][r], g = alpha.toPremultiplied[na][g],
        b = alpha.toPremultiplied[na][b];
      }
      row[x] = pixel::pack(na, r, g, b);
    }
  }
}

// The masks keep both indices inside the table, so arguments wrap: 256 counts as 0.
std::uint8_t premultiplied(std::uint32_t alpha, std::uint32_t straight) {
  return alphaTables().toPremultiplied[alpha & 0xff][straight & 0xff];
}

std::uint8_t straightened(std::uint32_t alpha, std::uint32_t premultipliedValue) {
  return alphaTables().toStraight[alpha & 0xff][premultipliedValue & 0xff];
}

}  // namespace platform::filters
