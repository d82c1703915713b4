#include "render/wide_blit.hpp"

#include <immintrin.h>

#include <algorithm>

#include "avx2_code.hpp"
#include "render/blend_lanes_wide.hpp"

namespace platform {

bool wideSamplingAvailable() { return avx2Available(); }

bool innerCoverageWhole(const SampledAxis& axis) {
  // The same double arithmetic as axisCoverage(): min(c, size - c) is least at the span's
  // ends, and every later step keeps the order of its operands.
  constexpr double kToTexels = 1.0 / 65536;
  const double lo = axis.innerLo * kToTexels, hi = axis.innerHi * kToTexels;
  const double least = std::min(axis.size - hi, lo);
  const double inside = least * axis.pixelsPerTexel + 0.5;
  return static_cast<std::int32_t>(std::min(1.0, std::max(inside, 0.0)) * 256 + 0.5) == 256;
}

// Only the code below is built for AVX2; it runs only where wideSamplingAvailable() says so.
PLATFORM_AVX2_BEGIN

namespace {

// Each pixel's 16-bit lanes hold its four channels, 0..255, two pixels a 128-bit half.

using lanes::alphas;
using lanes::mul255;

// The SSE2 blitter's blend formulas, on four pixels.
template <BlendMode Mode>
inline __m256i blendLanes(__m256i s, __m256i d) {
  if constexpr (Mode == BlendMode::Add) {
    return _mm256_min_epi16(_mm256_add_epi16(s, d), _mm256_set1_epi16(255));
  } else if constexpr (Mode == BlendMode::Screen) {
    return _mm256_sub_epi16(_mm256_add_epi16(s, d), mul255(s, d));
  } else if constexpr (Mode == BlendMode::Multiply) {
    return lanes::multiply(s, _mm256_sub_epi16(_mm256_set1_epi16(255), alphas(s)), d);
  } else {
    const __m256i a = alphas(s);
    const __m256i keep =
        _mm256_sub_epi16(_mm256_sub_epi16(_mm256_set1_epi16(256), a), _mm256_srli_epi16(a, 7));
    return _mm256_add_epi16(s, _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
  }
}

// Eight texel pairs base[at[k]], base[at[k] + 1]: the left texels of the eight in pixel order,
// and the right ones.
struct TexelColumns {
  __m256i left, right;
};
inline TexelColumns texelColumns(const std::uint32_t* base, const std::int32_t* at) {
  const auto pair = [base](std::int32_t i) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + i));
  };
  // Lanes (l0 r0 l1 r1 | l4 r4 l5 r5) and (l2 r2 l3 r3 | l6 r6 l7 r7).
  const __m256i a = _mm256_setr_m128i(_mm_unpacklo_epi64(pair(at[0]), pair(at[1])),
                                      _mm_unpacklo_epi64(pair(at[4]), pair(at[5])));
  const __m256i b = _mm256_setr_m128i(_mm_unpacklo_epi64(pair(at[2]), pair(at[3])),
                                      _mm_unpacklo_epi64(pair(at[6]), pair(at[7])));
  const __m256 fa = _mm256_castsi256_ps(a), fb = _mm256_castsi256_ps(b);
  return {_mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))),
          _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)))};
}

// The blitter's edge coverage of eight pixels along one axis, 0..256, from their fixed-point
// coordinates: the same double arithmetic, four lanes a register.
inline __m256i axisCoverage(__m256i fixed, const SampledAxis& axis) {
  const __m256d size = _mm256_set1_pd(axis.size), perTexel = _mm256_set1_pd(axis.pixelsPerTexel);
  const __m256d half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1), full = _mm256_set1_pd(256);
  const __m256d toTexels = _mm256_set1_pd(1.0 / 65536);  // exact, as the division it stands for
  const auto four = [&](__m128i f) {
    const __m256d c = _mm256_mul_pd(_mm256_cvtepi32_pd(f), toTexels);
    // std::min(c, size - c), std::clamp(inside, 0, 1): the operands in the order that picks
    // the same value.
    const __m256d inside =
        _mm256_add_pd(_mm256_mul_pd(_mm256_min_pd(_mm256_sub_pd(size, c), c), perTexel), half);
    const __m256d clamped = _mm256_min_pd(one, _mm256_max_pd(inside, _mm256_setzero_pd()));
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(clamped, full), half));
  };
  return _mm256_setr_m128i(four(_mm256_castsi256_si128(fixed)),
                           four(_mm256_extracti128_si256(fixed, 1)));
}

// The rounded 8-bit fraction of each 16.16 coordinate, 0..256, in both 16-bit halves of its
// lane: ((fixed >> 8) & 0xff) + ((fixed >> 7) & 1) is the low 16 bits plus 128, shifted down.
inline __m256i weightPairs(__m256i fixed) {
  const __m256i f = _mm256_srli_epi32(
      _mm256_add_epi32(_mm256_and_si256(fixed, _mm256_set1_epi32(0xffff)), _mm256_set1_epi32(128)), 8);
  return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

// (a * (256 - w) + b * w) >> 8 in each 16-bit lane, a and b 0..255, w 0..256. The sum lies
// within 0..65280, so a * 256 + (b - a) * w, taken modulo 65536, is that sum: one multiply.
inline __m256i mix(__m256i a, __m256i b, __m256i w) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), w)), 8);
}

// Eight texel pairs of one upright row, the eight pixels' columns `column` (clamped) and the
// columns after them all within [first, first + 8 * Loads]: loads of eight neighbouring texels
// put into pixel order by permutes, instead of eight loads of a pair.
template <int Loads>
inline TexelColumns uprightColumns(const std::uint32_t* rowTexels, int first, __m256i column) {
  const __m256i at = _mm256_sub_epi32(column, _mm256_set1_epi32(first));
  const auto* from = rowTexels + first;
  const auto eight = [&](int offset) {  // the permute reads the low three bits of `at`
    return _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + offset)), at);
  };
  if constexpr (Loads == 1) {
    return {eight(0), eight(1)};
  } else {
    const __m256i far = _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7));
    return {_mm256_blendv_epi8(eight(0), eight(8), far), _mm256_blendv_epi8(eight(1), eight(9), far)};
  }
}

// A turned sprite's eight pixels whose texel columns lie within kWindowColumns of the
// leftmost and whose rows within kWindowRows of the top one, as an enlarged sprite's do:
// loads of eight neighbouring texels from each of those rows, put into pixel order by
// permutes, instead of eight loads of a pair from each row.
constexpr int kWindowColumns = 7;  // eight texels loaded from the leftmost, eight from the next
constexpr int kWindowRows = 2;
inline void windowColumns(const std::uint32_t* corner, int stride, int rows, __m256i column,
                          __m256i row, TexelColumns& top, TexelColumns& bottom) {
  const auto eight = [&](int r, int offset) {  // the permute reads the low three bits of `column`
    return _mm256_permutevar8x32_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(corner + r * stride + offset)), column);
  };
  __m256i left[kWindowRows + 2], right[kWindowRows + 2];
  for (int r = 0; r < rows + 2; ++r) {
    left[r] = eight(r, 0);
    right[r] = eight(r, 1);
  }
  if (rows == 0) {
    top = {left[0], right[0]};
    bottom = {left[1], right[1]};
    return;
  }
  const __m256i second = _mm256_cmpgt_epi32(row, _mm256_setzero_si256());
  const __m256i third = _mm256_cmpgt_epi32(row, _mm256_set1_epi32(1));
  const auto pick = [&](const __m256i* from) {
    const __m256i t = _mm256_blendv_epi8(from[0], from[1], second);
    return rows == 1 ? t : _mm256_blendv_epi8(t, from[2], third);
  };
  top = {pick(left), pick(right)};
  bottom = {pick(left + 1), pick(right + 1)};
}

// Eight pixels a step, the row's last step masked. Channels are split into red-blue and
// alpha-green pairs, one per 16-bit half of a pixel's lane, so each mix is one 16-bit multiply
// of a whole register for four channels of eight pixels; the sums are the SSE2 sampler's
// (rows mixed first, then columns, each rounded down by 8 bits). A step wholly inside the box
// takes the sprite's alpha; one that reaches an edge weighs each pixel by its coverage, worked
// out only along the axes whose edge it reaches.
//
// Upright rows (dv 0) read one pair of texel rows. Stepping at most `Loads` texels a pixel,
// eight pixels' columns lie within 8 * Loads + 1 neighbouring texels: those are loaded whole
// and permuted into place. Loads 0: each pixel's texels are loaded apart.
template <BlendMode Mode, int Loads>
void sampleRow(const SampledSprite& sp, std::uint32_t* const row, const int start, const int end,
               const std::int32_t u0, const std::int32_t v0) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const auto times = [](std::int32_t step, std::uint32_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(step) * n);
  };
  // The sample coordinates, half a texel on: u + 0.5 and v + 0.5, before clamping.
  constexpr std::int32_t kHalf = 32768;
  __m256i su = _mm256_add_epi32(_mm256_set1_epi32(u0 + kHalf),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.du)));
  __m256i sv = _mm256_add_epi32(_mm256_set1_epi32(v0 + kHalf),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(sp.dv)));
  const __m256i u8 = _mm256_set1_epi32(times(sp.du, 8)), v8 = _mm256_set1_epi32(times(sp.dv, 8));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i uLimit = _mm256_set1_epi32(sp.u.limit), vLimit = _mm256_set1_epi32(sp.v.limit);
  // Inside the box: innerLo <= u <= innerHi, so innerLo - 1 + kHalf < su < innerHi + 1 + kHalf.
  const __m256i uBelow = _mm256_set1_epi32(sp.u.innerLo - 1 + kHalf);
  const __m256i uAbove = _mm256_set1_epi32(sp.u.innerHi + 1 + kHalf);
  const __m256i vBelow = _mm256_set1_epi32(sp.v.innerLo - 1 + kHalf);
  const __m256i vAbove = _mm256_set1_epi32(sp.v.innerHi + 1 + kHalf);
  const __m256i stride = _mm256_set1_epi32(sp.stride);
  const __m256i pairs = _mm256_set1_epi32(0x00ff00ff);
  const __m256i alpha = _mm256_set1_epi32(static_cast<std::int32_t>(sp.alpha));
  const __m256i alphaPairs = _mm256_set1_epi16(static_cast<short>(sp.alpha));
  const __m256i whole = _mm256_set1_epi32(256);
  const bool faded = sp.alpha < 256;
  const std::uint32_t* const texels = sp.texels;
  const std::uint32_t* const lower = texels + sp.stride;  // the texel rows below
  // An upright row's one pair of texel rows; its first column, stepped along in a scalar.
  const std::int32_t rowV = std::clamp(v0 + kHalf, 0, sp.v.limit);
  const std::uint32_t* const uprightTop = texels + (rowV >> 16) * sp.stride;
  const std::uint32_t* const uprightBottom = uprightTop + sp.stride;
  std::uint32_t firstU = static_cast<std::uint32_t>(u0 + kHalf);
  // The eight pixels' leftmost column is the first one's, or the last one's when mirrored.
  const std::uint32_t leftmostLane = static_cast<std::uint32_t>(times(sp.du, sp.du < 0 ? 7 : 0));
  const std::uint32_t firstUStep = static_cast<std::uint32_t>(times(sp.du, 8));
  // The texels loaded from the leftmost column on stay within the padded row.
  const int lastWholeLoad = sp.stride - 1 - 8 * Loads;
  // Turned: the first pixel's row, and the last pixel's column and row from the first one's.
  std::uint32_t firstV = static_cast<std::uint32_t>(v0 + kHalf);
  const std::uint32_t firstVStep = static_cast<std::uint32_t>(times(sp.dv, 8));
  const std::uint32_t lastLaneU = static_cast<std::uint32_t>(times(sp.du, 7));
  const std::uint32_t lastLaneV = static_cast<std::uint32_t>(times(sp.dv, 7));
  const int lastWindowLoad = sp.stride - 1 - 8;
  const auto clampedTexel = [](std::uint32_t fixed, std::int32_t limit) {
    return std::clamp(static_cast<std::int32_t>(fixed), 0, limit) >> 16;
  };
  // Whether eight pixels' steps keep them within the window wherever they start: else it is
  // not looked for, as it would be missed often and cost its checks for nothing.
  const auto within = [](std::int32_t step, int span) {
    return 7 * std::abs(static_cast<std::int64_t>(step)) <= std::int64_t{span} << 16;
  };
  const bool windowed = Loads == 0 && within(sp.du, kWindowColumns) && within(sp.dv, kWindowRows);
  alignas(32) std::int32_t at[8];
  for (int x = start; x < end; x += 8, su = _mm256_add_epi32(su, u8), sv = _mm256_add_epi32(sv, v8),
           firstU += firstUStep, firstV += firstVStep) {
    // Clamped into the padded texture, which repeats the edge texels.
    const __m256i cu = _mm256_min_epi32(_mm256_max_epi32(su, zero), uLimit);
    const __m256i cv = _mm256_min_epi32(_mm256_max_epi32(sv, zero), vLimit);
    TexelColumns top, bottom;
    constexpr bool upright = Loads > 0;
    const int leftmost =
        upright ? std::clamp(static_cast<std::int32_t>(firstU + leftmostLane), 0, sp.u.limit) >> 16
                : 0;
    // Turned: the columns and rows run one way along the eight, so the first and last pixels'
    // bound them all.
    const int uA = windowed ? clampedTexel(firstU, sp.u.limit) : 0;
    const int uB = windowed ? clampedTexel(firstU + lastLaneU, sp.u.limit) : 0;
    const int vA = windowed ? clampedTexel(firstV, sp.v.limit) : 0;
    const int vB = windowed ? clampedTexel(firstV + lastLaneV, sp.v.limit) : 0;
    const int windowLeft = std::min(uA, uB), windowTop = std::min(vA, vB);
    const int windowRows = std::abs(vA - vB);
    if (upright && leftmost <= lastWholeLoad) {
      const __m256i column = _mm256_srai_epi32(cu, 16);
      top = uprightColumns<Loads>(uprightTop, leftmost, column);
      bottom = uprightColumns<Loads>(uprightBottom, leftmost, column);
    } else if (windowed && std::abs(uA - uB) <= kWindowColumns && windowRows <= kWindowRows &&
               windowLeft <= lastWindowLoad) {
      windowColumns(texels + windowTop * sp.stride + windowLeft, sp.stride, windowRows,
                    _mm256_sub_epi32(_mm256_srai_epi32(cu, 16), _mm256_set1_epi32(windowLeft)),
                    _mm256_sub_epi32(_mm256_srai_epi32(cv, 16), _mm256_set1_epi32(windowTop)), top,
                    bottom);
    } else {
      _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                         _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(cv, 16), stride),
                                          _mm256_srai_epi32(cu, 16)));
      top = texelColumns(texels, at);
      bottom = texelColumns(lower, at);
    }
    // Eight clear samples leave their pixels as they are.
    const __m256i any = _mm256_or_si256(_mm256_or_si256(top.left, top.right),
                                        _mm256_or_si256(bottom.left, bottom.right));
    if (_mm256_testz_si256(any, any)) continue;
    const __m256i wu = weightPairs(cu), wv = weightPairs(cv);
    // Red-blue: the channels' bytes 0 and 2; alpha-green: bytes 3 and 1, each 16-bit half >> 8.
    __m256i rb = mix(mix(_mm256_and_si256(top.left, pairs), _mm256_and_si256(bottom.left, pairs), wv),
                     mix(_mm256_and_si256(top.right, pairs), _mm256_and_si256(bottom.right, pairs), wv),
                     wu);
    __m256i ag = mix(mix(_mm256_srli_epi16(top.left, 8), _mm256_srli_epi16(bottom.left, 8), wv),
                     mix(_mm256_srli_epi16(top.right, 8), _mm256_srli_epi16(bottom.right, 8), wv),
                     wu);
    const __m256i innerU = _mm256_and_si256(_mm256_cmpgt_epi32(su, uBelow), _mm256_cmpgt_epi32(uAbove, su));
    const __m256i innerV = _mm256_and_si256(_mm256_cmpgt_epi32(sv, vBelow), _mm256_cmpgt_epi32(vAbove, sv));
    const __m256i inner = _mm256_and_si256(innerU, innerV);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(inner)) == 0xff) {
      if (faded) {
        rb = _mm256_srli_epi16(_mm256_mullo_epi16(rb, alphaPairs), 8);
        ag = _mm256_srli_epi16(_mm256_mullo_epi16(ag, alphaPairs), 8);
      }
    } else {
      // alpha * coverage along u * coverage along v / 65536, as the edge pixels take it, from
      // the unclamped coordinates. An axis whose edge none of the eight reaches covers them
      // whole.
      const __m256i half = _mm256_set1_epi32(kHalf);
      const auto coverage = [&](__m256i inside, __m256i fixed, const SampledAxis& axis) {
        return axis.innerWhole && _mm256_movemask_ps(_mm256_castsi256_ps(inside)) == 0xff
                   ? whole
                   : axisCoverage(_mm256_sub_epi32(fixed, half), axis);
      };
      const __m256i edge = _mm256_srli_epi32(
          _mm256_mullo_epi32(alpha, _mm256_mullo_epi32(coverage(innerU, su, sp.u),
                                                       coverage(innerV, sv, sp.v))),
          16);
      const __m256i cover = _mm256_blendv_epi8(edge, alpha, inner);
      const __m256i coverPairs = _mm256_or_si256(cover, _mm256_slli_epi32(cover, 16));
      rb = _mm256_srli_epi16(_mm256_mullo_epi16(rb, coverPairs), 8);
      ag = _mm256_srli_epi16(_mm256_mullo_epi16(ag, coverPairs), 8);
    }
    const __m256i s = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
    const auto blend = [&](__m256i d) {
      if constexpr (Mode == BlendMode::Add) {
        return _mm256_adds_epu8(s, d);  // min(s + d, 255) for each channel
      } else if constexpr (Mode == BlendMode::Screen) {
        // Channel by channel, as the sample's red-blue and alpha-green pairs already lie:
        // s + d - s * d / 255 never passes 255, so the pairs join again without packing.
        const __m256i dRb = _mm256_and_si256(d, pairs), dAg = _mm256_srli_epi16(d, 8);
        const __m256i outRb = blendLanes<Mode>(rb, dRb), outAg = blendLanes<Mode>(ag, dAg);
        return _mm256_or_si256(outRb, _mm256_slli_epi16(outAg, 8));
      } else {
        // Unpacking and packing both work within 128-bit halves, so the order comes back.
        return _mm256_packus_epi16(
            blendLanes<Mode>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
            blendLanes<Mode>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
      }
    };
    // Normally blended, an opaque sample keeps nothing of the pixel below: s + d * 0 / 256.
    bool opaque = false;
    if constexpr (Mode == BlendMode::Normal) {
      const __m256i ones = _mm256_cmpeq_epi32(zero, zero);
      opaque = _mm256_testc_si256(_mm256_or_si256(s, _mm256_srli_epi32(ones, 8)), ones);
    }
    auto* out = row + x;
    if (end - x >= 8) {
      auto* at8 = reinterpret_cast<__m256i*>(out);
      _mm256_storeu_si256(at8, opaque ? s : blend(_mm256_loadu_si256(at8)));
    } else {  // the pixels past the row's end are neither read nor written
      auto* at8 = reinterpret_cast<int*>(out);
      const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(end - x), lane);
      _mm256_maskstore_epi32(at8, mask, opaque ? s : blend(_mm256_maskload_epi32(at8, mask)));
    }
  }
}

template <BlendMode Mode>
int composeRun(std::uint32_t* row, const std::uint32_t* src, int step, int n, std::uint32_t alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i reversed = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const bool faded = alpha < 256;
  const __m256i ones = _mm256_cmpeq_epi32(zero, zero), notAlpha = _mm256_srli_epi32(ones, 8);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s;
    if (step > 0) {
      s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    } else {  // the eight texels ending at src - i, reversed
      s = _mm256_permutevar8x32_epi32(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - i - 7)), reversed);
    }
    // Clear texels leave their pixels as they are in every mode; drawn normally at full
    // alpha, opaque ones replace them outright (s + d * 0 / 256).
    if (_mm256_testz_si256(s, s)) continue;
    auto* out = reinterpret_cast<__m256i*>(row + i);
    if (Mode == BlendMode::Normal && !faded && _mm256_testc_si256(_mm256_or_si256(s, notAlpha), ones)) {
      _mm256_storeu_si256(out, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(out);
    // Unpacking and packing both work within 128-bit halves, so the order comes back.
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    if (faded) {
      lo = _mm256_srli_epi16(_mm256_mullo_epi16(lo, a), 8);
      hi = _mm256_srli_epi16(_mm256_mullo_epi16(hi, a), 8);
    }
    lo = blendLanes<Mode>(lo, _mm256_unpacklo_epi8(d, zero));
    hi = blendLanes<Mode>(hi, _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

}  // namespace

int composeRunWide(std::uint32_t* row, const std::uint32_t* src, int step, int n,
                   std::uint32_t alpha, BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: return composeRun<BlendMode::Add>(row, src, step, n, alpha);
    case BlendMode::Screen: return composeRun<BlendMode::Screen>(row, src, step, n, alpha);
    case BlendMode::Multiply: return composeRun<BlendMode::Multiply>(row, src, step, n, alpha);
    case BlendMode::Normal: return composeRun<BlendMode::Normal>(row, src, step, n, alpha);
  }
  return 0;
}

namespace {

template <int Loads>
void sampleRowAs(const SampledSprite& sprite, std::uint32_t* row, int x, int end, std::int32_t u,
                 std::int32_t v, BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: sampleRow<BlendMode::Add, Loads>(sprite, row, x, end, u, v); break;
    case BlendMode::Screen: sampleRow<BlendMode::Screen, Loads>(sprite, row, x, end, u, v); break;
    case BlendMode::Multiply:
      sampleRow<BlendMode::Multiply, Loads>(sprite, row, x, end, u, v);
      break;
    case BlendMode::Normal: sampleRow<BlendMode::Normal, Loads>(sprite, row, x, end, u, v); break;
  }
}

}  // namespace

void sampleRowWide(const SampledSprite& sprite, std::uint32_t* row, int x, int end,
                   std::int32_t u, std::int32_t v, BlendMode mode) {
  // Stepping n texels a pixel, eight pixels' columns lie within 7n + 1 texels and the next.
  constexpr std::int32_t kOneTexel = 65536;
  const std::int32_t reach = sprite.du < 0 ? -sprite.du : sprite.du;
  if (sprite.dv == 0 && reach <= kOneTexel) {
    sampleRowAs<1>(sprite, row, x, end, u, v, mode);
  } else if (sprite.dv == 0 && reach <= 2 * kOneTexel) {
    sampleRowAs<2>(sprite, row, x, end, u, v, mode);
  } else {
    sampleRowAs<0>(sprite, row, x, end, u, v, mode);
  }
}

PLATFORM_AVX2_END

}  // namespace platform
