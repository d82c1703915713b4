#include "render/sprite_blit.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include <emmintrin.h>

#include "render/blend_lanes.hpp"
#include "render/wide_blit.hpp"

namespace platform {
namespace {

// Pixels are handled with SSE2 (every x86-64 has it), one pixel's four channels in four
// 16-bit lanes: scalar code needs about 160 instructions a pixel, this about 30.

// The 8-bit fraction of a 16.16 coordinate, rounded, from 0 to 256.
inline int weight(std::int32_t fixed) { return ((fixed >> 8) & 0xff) + ((fixed >> 7) & 1); }

// The two texel columns of a bilinear sample at t[0], t[1], t[stride] and t[stride + 1], each
// mixed down its rows: lanes 0-3 the left column, 4-7 the right, 0..255.
inline __m128i sampleColumns(const std::uint32_t* t, int stride, int fv) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)), zero);
  const __m128i bottom =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + stride)), zero);
  // top * (256 - fv) + bottom * fv stays below 65536 in each unsigned lane.
  const __m128i column =
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fv))),
                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fv))));
  return _mm_srli_epi16(column, 8);
}

// The columns weighted (256 - fu, fu): the sum of the halves is the sample, times 256.
inline __m128i weighColumns(__m128i column, int fu) {
  const short l = static_cast<short>(256 - fu), r = static_cast<short>(fu);
  return _mm_mullo_epi16(column, _mm_unpacklo_epi64(_mm_set1_epi16(l), _mm_set1_epi16(r)));
}

// The bilinear sample between t[0], t[1], t[stride] and t[stride + 1], times cover / 256:
// premultiplied channels, 0..255, in the low four 16-bit lanes.
inline __m128i sampleBilinear(const std::uint32_t* t, int stride, int fu, int fv,
                              std::uint32_t cover) {
  const __m128i weighted = weighColumns(sampleColumns(t, stride, fv), fu);
  __m128i s = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
  if (cover < 256) {
    s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(cover))), 8);
  }
  return s;
}

// Whether the four texels of a bilinear sample are all transparent. Such a sample is zero,
// which leaves the destination as it is in every blend mode: the pixel can be skipped (the
// clear corners of round particles and of most sprites).
inline bool clear(const std::uint32_t* t, int stride) {
  const __m128i both = _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)),
                                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + stride)));
  return _mm_cvtsi128_si64(both) == 0;
}

using lanes::alphas;
using lanes::mul255;

// Source over destination, premultiplied, in 16-bit lanes of 0..255. The formulas hold for
// the alpha lane too: each gives as + ad - as * ad there.
template <BlendMode Mode>
inline __m128i blendLanes(__m128i s, __m128i d) {
  if constexpr (Mode == BlendMode::Add) {
    return _mm_min_epi16(_mm_add_epi16(s, d), _mm_set1_epi16(255));
  } else if constexpr (Mode == BlendMode::Screen) {
    return _mm_sub_epi16(_mm_add_epi16(s, d), mul255(s, d));
  } else if constexpr (Mode == BlendMode::Multiply) {
    return lanes::multiply(s, _mm_sub_epi16(_mm_set1_epi16(255), alphas(s)), d);
  } else {
    // d * (256 - a - (a >> 7)) / 256 maps a = 0 to d and a = 255 to 0, like (255 - a) / 255.
    const __m128i a = alphas(s);
    const __m128i keep = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), a), _mm_srli_epi16(a, 7));
    return _mm_add_epi16(s, _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  }
}

template <BlendMode Mode>
inline std::uint32_t blendPixel(__m128i s, std::uint32_t dst) {
  const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), _mm_setzero_si128());
  const __m128i out = blendLanes<Mode>(s, d);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
}

// One texture coordinate along a row: c(x) = c0 + step * x, with the step's inverse taken once
// a sprite (rows divide by it four times each otherwise).
struct RowStep {
  double step, inverse;  // inverse 0 for a coordinate that does not change along the row
  explicit RowStep(double dc) : step(dc), inverse(std::abs(dc) < 1e-12 ? 0 : 1 / dc) {}
};

// The part of a row where c(x) = c0 + step * x lies strictly inside (lo, hi): narrows
// [from, to) and returns false when nothing remains. The bounds may differ from a division's
// in the last bit, which moves them only where the coverage there is nil anyway (or, for the
// inner part, by less than its margin).
bool narrow(double c0, const RowStep& dc, double lo, double hi, double& from, double& to) {
  if (dc.inverse == 0) return c0 > lo && c0 < hi;
  double a = (lo - c0) * dc.inverse, b = (hi - c0) * dc.inverse;
  if (a > b) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
  return from < to;
}

// How much of a pixel lies inside the box along one texture axis, from 0 to 256, given the
// pixel centre's coordinate c on that axis, the box's size and the device pixels per texel.
std::uint32_t edgeCoverage(double c, double size, double pixelsPerTexel) {
  const double inside = std::min(c, size - c) * pixelsPerTexel + 0.5;
  return static_cast<std::uint32_t>(std::clamp(inside, 0.0, 1.0) * 256 + 0.5);
}

TexelAxis axisOf(int size, double gx, double gy) {
  // |grad c| is how many texels one device pixel moves the coordinate.
  const double grad = std::max(std::hypot(gx, gy), 1e-9);
  return TexelAxis{double(size), 1 / grad,
                   static_cast<std::int32_t>(std::lround(0.5 * grad * 65536)), size << 16};
}

// Upright images: every pixel of a row samples the same two texel rows with the same weight,
// so those rows are mixed once a texel column, and each pixel mixes only two columns (the
// same sums as sampleBilinear()). Pays while a pixel steps at most this many texels.
constexpr std::int32_t kMaxRowStep = 2 << 16;
constexpr int kRowChunk = 256;  // pixels whose columns are mixed at once

// Columns c of t[c] and t[stride + c] mixed with weights (256 - fv, fv): four 16-bit lanes each.
inline void mixColumns(const std::uint32_t* t, int stride, int fv, __m128i* columns, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - fv));
  const __m128i take = _mm_set1_epi16(static_cast<short>(fv));
  const auto mix = [&](__m128i top, __m128i bottom) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), keep),
                                        _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), take)),
                          8);
  };
  int c = 0;
  auto* out = reinterpret_cast<std::uint64_t*>(columns);
  for (; c + 2 <= count; c += 2) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c),
                     mix(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + c)),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t + stride + c))));
  }
  if (c < count) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c),
                     mix(_mm_cvtsi32_si128(static_cast<int>(t[c])),
                         _mm_cvtsi32_si128(static_cast<int>(t[stride + c]))));
  }
}

// Pixels [x, end) of `row`, all inside the box, sampling texel row pair `t` (the sample's
// upper row, column 0) at su = u + 0.5 texel, u stepping by du; u is left past the last pixel.
template <BlendMode Mode>
void sampleUprightRun(std::uint32_t* row, int x, int end, std::int32_t& u, std::int32_t du,
                      const std::uint32_t* t, int stride, int fv, std::uint32_t alpha) {
  // (kRowChunk - 1) steps of at most kMaxRowStep, the two columns of the last sample, and
  // one for rounding: what one chunk can reach.
  __m128i columns[kRowChunk + 2];
  while (x < end) {
    const int n = std::min(kRowChunk, end - x);
    const std::int32_t first = u + 32768, last = first + (n - 1) * du;
    const int c0 = std::min(first, last) >> 16;
    const int count = (std::max(first, last) >> 16) + 2 - c0;
    mixColumns(t + c0, stride, fv, columns, count);
    const auto* cols = reinterpret_cast<const std::uint64_t*>(columns);
    for (const int stop = x + n; x < stop; ++x, u += du) {
      const std::int32_t su = u + 32768;
      const __m128i column =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + ((su >> 16) - c0)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(column, _mm_setzero_si128())) == 0xffff) continue;
      const int fu = weight(su);
      const __m128i weighted = _mm_mullo_epi16(
          column, _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fu)),
                                     _mm_set1_epi16(static_cast<short>(fu))));
      __m128i s = _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
      if (alpha < 256) {
        s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(alpha))), 8);
      }
      row[x] = blendPixel<Mode>(s, row[x]);
    }
  }
}

// Rounding of values within int range, taken for every row: the baseline x86-64 has no
// rounding instruction, and std::ceil, std::floor and std::lround cost a call each there.
inline int floorToInt(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i);
}
inline int ceilToInt(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i);
}
// Halves away from zero, as std::lround; without a branch on the sign, which the rows of a
// sprite's edge would mispredict.
inline std::int32_t roundToInt(double v) { return static_cast<std::int32_t>(v + std::copysign(0.5, v)); }

constexpr double kOne = 65536.0;  // one texel in 16.16 fixed point

template <BlendMode Mode>
void blitRows(const BlitTarget& target, const SpritePlan& plan, int y0, int y1, int xMin,
              int xMax) {
  const BlitSampler sampler = plan.sampler;
  const bool shortcuts = sampler != BlitSampler::Plain;
  const PaddedPixels& source = *plan.source;
  const std::uint32_t alpha = plan.alpha;
  const Affine& deviceToTexel = plan.deviceToTexel;
  const std::uint32_t* texels = source.texels();
  const int texStride = source.stride();
  const TexelAxis& ax = plan.u;
  const TexelAxis& ay = plan.v;
  // Samples are clamped into the padded texture, which repeats the edges: pad semantics.
  const std::int32_t uLimit = ((source.width + 1) << 16) - 1;
  const std::int32_t vLimit = ((source.height + 1) << 16) - 1;
  const std::int32_t du = plan.du, dv = plan.dv;
  const bool upright = dv == 0 && std::abs(du) <= kMaxRowStep && shortcuts;
  const bool paired = shortcuts;
  // With AVX2, every pixel of a row, edges included, is sampled eight at a time: faster than
  // the upright rows' mixed columns too, shrunk or enlarged.
  const bool wideRows = sampler == BlitSampler::Widest && wideSamplingAvailable();
  SampledSprite wide{texels, texStride, alpha, du, dv,
                     SampledAxis{uLimit, ax.edgeFixed, ax.sizeFixed - ax.edgeFixed, ax.size,
                                 ax.pixelsPerTexel, false},
                     SampledAxis{vLimit, ay.edgeFixed, ay.sizeFixed - ay.edgeFixed, ay.size,
                                 ay.pixelsPerTexel, false}};
  wide.u.innerWhole = innerCoverageWhole(wide.u);
  wide.v.innerWhole = innerCoverageWhole(wide.v);
  const RowStep rowU(deviceToTexel.a), rowV(deviceToTexel.b);
  // Pixels whose centre lies within half a pixel of the box touch it.
  const double eu = 0.5 / ax.pixelsPerTexel, ev = 0.5 / ay.pixelsPerTexel;
  for (int y = y0; y < y1; ++y) {
    // Texture coordinates (texels) of the pixel centre (x + 0.5, y + 0.5).
    const double py = y + 0.5;
    const double u0 = deviceToTexel.c * py + deviceToTexel.tx + 0.5 * deviceToTexel.a;
    const double v0 = deviceToTexel.d * py + deviceToTexel.ty + 0.5 * deviceToTexel.b;
    double from = xMin, to = xMax;
    if (!narrow(u0, rowU, -eu, ax.size + eu, from, to) ||
        !narrow(v0, rowV, -ev, ay.size + ev, from, to)) {
      continue;
    }
    int x0 = std::max(xMin, ceilToInt(from - 1e-9));
    int x1 = std::min(xMax, floorToInt(to + 1e-9) + 1);
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.strideBytes);
    auto u = roundToInt((u0 + x0 * deviceToTexel.a) * kOne);
    auto v = roundToInt((v0 + x0 * deviceToTexel.b) * kOne);
    if (plan.inked) {
      // The row's pixels from its first on keep their fixed-point steps from it: the ones
      // passed by are stepped over, not worked out anew.
      double inkFrom = x0, inkTo = x1;
      if (!narrow(u0, rowU, plan.inkU0, plan.inkU1, inkFrom, inkTo) ||
          !narrow(v0, rowV, plan.inkV0, plan.inkV1, inkFrom, inkTo)) {
        continue;
      }
      const int first = std::max(x0, ceilToInt(inkFrom));
      x1 = std::min(x1, floorToInt(inkTo) + 1);
      if (first >= x1) continue;
      u += (first - x0) * du;
      v += (first - x0) * dv;
      x0 = first;
    }
    if (wideRows) {
      sampleRowWide(wide, row, x0, x1, u, v, Mode);
      continue;
    }
    // Within [xi0, xi1) every pixel lies wholly inside the box: no coverage, no clamping.
    // Narrowed by a pixel at each end against the drift of the fixed-point steps.
    double innerFrom = x0, innerTo = x1;
    int xi0 = x1, xi1 = x1;
    if (narrow(u0, rowU, eu, ax.size - eu, innerFrom, innerTo) &&
        narrow(v0, rowV, ev, ay.size - ev, innerFrom, innerTo)) {
      xi0 = std::clamp(ceilToInt(innerFrom) + 1, x0, x1);
      xi1 = std::clamp(floorToInt(innerTo) - 1, xi0, x1);
    }
    auto edgePixel = [&](int x) {
      // The sample sits half a texel before the coordinate (texel centres are at +0.5) and one
      // texel after it for the border: +0.5 texels in all.
      const std::int32_t su = std::clamp(u + 32768, 0, uLimit);
      const std::int32_t sv = std::clamp(v + 32768, 0, vLimit);
      const std::uint32_t* t = texels + (sv >> 16) * texStride + (su >> 16);
      // (su >> 16) + 1 and (sv >> 16) + 1 stay inside: the padded texture has width + 2 columns.
      // A clear sample leaves the pixel as it is, whatever its coverage (the clear corners
      // of round particles lie mostly on the edge).
      if (shortcuts && clear(t, texStride)) return;
      std::uint32_t cover = alpha;
      const bool interior = u >= ax.edgeFixed && u <= ax.sizeFixed - ax.edgeFixed &&
                            v >= ay.edgeFixed && v <= ay.sizeFixed - ay.edgeFixed;
      if (!interior) {
        const std::uint32_t c = edgeCoverage(u / kOne, ax.size, ax.pixelsPerTexel) *
                                edgeCoverage(v / kOne, ay.size, ay.pixelsPerTexel);
        cover = (cover * c) >> 16;
        if (cover == 0) return;
      }
      row[x] = blendPixel<Mode>(sampleBilinear(t, texStride, weight(su), weight(sv), cover), row[x]);
    };
    int x = x0;
    for (; x < xi0; ++x, u += du, v += dv) edgePixel(x);
    if (upright && x < xi1) {
      const std::int32_t sv = v + 32768;
      sampleUprightRun<Mode>(row, x, xi1, u, du, texels + (sv >> 16) * texStride, texStride,
                             weight(sv), alpha);
      x = xi1;
    }
    // Two pixels at a time share the scaling by alpha and the blend, lane for lane the same.
    for (; paired && x + 2 <= xi1; x += 2) {
      const std::int32_t su0 = u + 32768, sv0 = v + 32768;
      u += du, v += dv;
      const std::int32_t su1 = u + 32768, sv1 = v + 32768;
      u += du, v += dv;
      const std::uint32_t* t0 = texels + (sv0 >> 16) * texStride + (su0 >> 16);
      const std::uint32_t* t1 = texels + (sv1 >> 16) * texStride + (su1 >> 16);
      if (clear(t0, texStride) && clear(t1, texStride)) continue;
      const __m128i w0 = weighColumns(sampleColumns(t0, texStride, weight(sv0)), weight(su0));
      const __m128i w1 = weighColumns(sampleColumns(t1, texStride, weight(sv1)), weight(su1));
      __m128i s = _mm_srli_epi16(
          _mm_add_epi16(_mm_unpacklo_epi64(w0, w1), _mm_unpackhi_epi64(w0, w1)), 8);
      if (alpha < 256) {
        s = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(alpha))), 8);
      }
      auto* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i out =
          blendLanes<Mode>(s, _mm_unpacklo_epi8(_mm_loadl_epi64(at), _mm_setzero_si128()));
      _mm_storel_epi64(at, _mm_packus_epi16(out, out));
    }
    for (; x < xi1; ++x, u += du, v += dv) {
      const std::int32_t su = u + 32768, sv = v + 32768;
      const std::uint32_t* t = texels + (sv >> 16) * texStride + (su >> 16);
      if (shortcuts && clear(t, texStride)) continue;
      row[x] = blendPixel<Mode>(sampleBilinear(t, texStride, weight(su), weight(sv), alpha), row[x]);
    }
    for (; x < x1; ++x, u += du, v += dv) edgePixel(x);
  }
}

// Calls fn with the blend mode as a compile-time constant.
template <class Fn>
void withMode(BlendMode mode, Fn&& fn) {
  switch (mode) {
    case BlendMode::Add: fn(std::integral_constant<BlendMode, BlendMode::Add>{}); break;
    case BlendMode::Screen: fn(std::integral_constant<BlendMode, BlendMode::Screen>{}); break;
    case BlendMode::Multiply: fn(std::integral_constant<BlendMode, BlendMode::Multiply>{}); break;
    case BlendMode::Normal: fn(std::integral_constant<BlendMode, BlendMode::Normal>{}); break;
  }
}

// Clamped before converting, so far-off boxes cannot overflow an int.
int pixel(double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); }

// One texel a pixel, unturned, each axis either as it is or mirrored (a flipped image).
struct UnitSteps {
  bool flipX, flipY;
};
std::optional<UnitSteps> unitSteps(const Affine& m) {
  constexpr double e = 1e-9;
  if (std::abs(std::abs(m.a) - 1) >= e || std::abs(std::abs(m.d) - 1) >= e || std::abs(m.b) >= e ||
      std::abs(m.c) >= e) {
    return std::nullopt;
  }
  return UnitSteps{m.a < 0, m.d < 0};
}

// Four pixels at a time: source times alpha / 256, then blended onto the destination.
template <BlendMode Mode>
inline __m128i compose4(__m128i src, __m128i dst, __m128i alpha, bool faded) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = _mm_unpacklo_epi8(src, zero), hi = _mm_unpackhi_epi8(src, zero);
  if (faded) {
    lo = _mm_srli_epi16(_mm_mullo_epi16(lo, alpha), 8);
    hi = _mm_srli_epi16(_mm_mullo_epi16(hi, alpha), 8);
  }
  return _mm_packus_epi16(blendLanes<Mode>(lo, _mm_unpacklo_epi8(dst, zero)),
                          blendLanes<Mode>(hi, _mm_unpackhi_epi8(dst, zero)));
}

// Pixels x0 .. x0 + n of the target take texels at src, src + step, ... (step 1 or -1).
template <BlendMode Mode>
void composeRun(std::uint32_t* row, const std::uint32_t* src, int step, int n, __m128i a, bool faded) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s;
    if (step > 0) {
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    } else {  // the four texels ending at src - i, reversed
      s = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3)), 0x1b);
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), compose4<Mode>(s, d, a, faded));
  }
  for (; i < n; ++i) {
    const __m128i s = _mm_cvtsi32_si128(static_cast<int>(src[step * i]));
    const __m128i d = _mm_cvtsi32_si128(static_cast<int>(row[i]));
    row[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(compose4<Mode>(s, d, a, faded)));
  }
}

// The texture laid texel for texel with its top-left corner at pixel (dx, dy), mirrored along
// the axes `steps` says (the mirrored texture still covers the same pixels).
template <BlendMode Mode>
void copyRows(const BlitTarget& target, const PaddedPixels& source, int dx, int dy,
              std::uint32_t alpha, UnitSteps steps, bool wide) {
  const int x0 = std::max(target.clipX0, dx), x1 = std::min(target.clipX1, dx + source.width);
  const int y0 = std::max(target.clipY0, dy), y1 = std::min(target.clipY1, dy + source.height);
  if (x0 >= x1 || y0 >= y1) return;
  const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
  const bool faded = alpha < 256;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.strideBytes);
    // The texel of pixel (x0, y), past the border column and row.
    const int tx = steps.flipX ? source.width - 1 - (x0 - dx) : x0 - dx;
    const int ty = steps.flipY ? source.height - 1 - (y - dy) : y - dy;
    const std::uint32_t* src =
        source.texels() + static_cast<std::ptrdiff_t>(ty + 1) * source.stride() + 1 + tx;
    const int step = steps.flipX ? -1 : 1, n = x1 - x0;
    const int done = wide ? composeRunWide(row + x0, src, step, n, alpha, Mode) : 0;
    composeRun<Mode>(row + x0 + done, src + step * done, step, n - done, a, faded);
  }
}

}  // namespace

PaddedPixels PaddedPixels::from(const std::uint32_t* pixels, int width, int height,
                                int strideBytes) {
  PaddedPixels out;
  out.width = width;
  out.height = height;
  if (width <= 0 || height <= 0) return out;
  const int stride = out.stride();
  out.data.assign(static_cast<std::size_t>(stride) * (height + 2), 0);
  for (int y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * strideBytes);
    std::uint32_t* dst = &out.data[static_cast<std::size_t>(y + 1) * stride];
    std::memcpy(dst + 1, src, sizeof(std::uint32_t) * width);
    dst[0] = src[0];
    dst[width + 1] = src[width - 1];
  }
  std::memcpy(&out.data[0], &out.data[stride], sizeof(std::uint32_t) * stride);
  std::memcpy(&out.data[static_cast<std::size_t>(height + 1) * stride],
              &out.data[static_cast<std::size_t>(height) * stride], sizeof(std::uint32_t) * stride);
  out.ink = inkBox(out.data.data(), stride, height + 2);
  return out;
}

TexelBox inkBox(const std::uint32_t* pixels, int stride, int rows) {
  TexelBox box{stride, rows, 0, 0};
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    int first = 0;
    while (first < stride && row[first] == 0) ++first;
    if (first == stride) continue;
    int last = stride - 1;
    while (row[last] == 0) --last;
    box.x0 = std::min(box.x0, first);
    box.x1 = std::max(box.x1, last + 1);
    box.y0 = std::min(box.y0, y);
    box.y1 = y + 1;
  }
  return box.empty() ? TexelBox{} : box;
}

bool canBlit(const PaddedPixels& source, const Affine& textureToDevice, BlendMode) {
  if (source.width <= 0 || source.height <= 0 || !textureToDevice.invertible()) return true;
  // Shrunk below a 256th, fixed-point texel steps would overflow: leave those to cairo.
  const Affine deviceToTexel = textureToDevice.inverse();
  return std::hypot(deviceToTexel.a, deviceToTexel.c) <= 256 &&
         std::hypot(deviceToTexel.b, deviceToTexel.d) <= 256;
}

namespace {

// The texels laid texel for texel that are not clear: the pixels they land on.
void wholeInkPixels(const TexelBox& ink, const PaddedPixels& source, SpritePlan& out) {
  // Texture columns and rows, past the border.
  const int tx0 = std::max(ink.x0 - 1, 0), tx1 = std::min(ink.x1 - 1, source.width);
  const int ty0 = std::max(ink.y0 - 1, 0), ty1 = std::min(ink.y1 - 1, source.height);
  const int x0 = out.flipX ? out.dx + source.width - tx1 : out.dx + tx0;
  const int y0 = out.flipY ? out.dy + source.height - ty1 : out.dy + ty0;
  out.x0 = std::max(out.x0, x0);
  out.x1 = std::min(out.x1, x0 + (tx1 - tx0));
  out.y0 = std::max(out.y0, y0);
  out.y1 = std::min(out.y1, y0 + (ty1 - ty0));
}

// The coordinates along one axis whose samples may read a texel of padded columns (or rows)
// [lo, hi): a sample at c reads the two from floor(c + 0.5) on, clamped into the padded
// texture, so c lies in [lo - 1.5, hi - 0.5) unless the ink reaches the border, whose
// clamped samples read it whatever c is. A texel more each way holds against the fixed-point
// steps' drift along a row, which stays far below one.
struct InkSpan {
  double lo, hi;
};
InkSpan inkSpan(int lo, int hi, int size) {
  constexpr double kDrift = 1;
  constexpr double kFar = std::numeric_limits<double>::infinity();
  return {lo <= 1 ? -kFar : lo - 1.5 - kDrift, hi >= size + 1 ? kFar : hi - 0.5 + kDrift};
}

// A sampled sprite's rows narrowed to where its ink may show, and its pixel box with them.
void sampledInkPixels(const TexelBox& ink, const PaddedPixels& source,
                      const Affine& textureToDevice, SpritePlan& out) {
  const InkSpan u = inkSpan(ink.x0, ink.x1, source.width);
  const InkSpan v = inkSpan(ink.y0, ink.y1, source.height);
  // Ink out to every edge narrows nothing: the rows are left as they are.
  constexpr double kFar = std::numeric_limits<double>::infinity();
  if (u.lo == -kFar && u.hi == kFar && v.lo == -kFar && v.hi == kFar) return;
  out.inked = true;
  out.sampleX0 = out.x0;
  out.sampleX1 = out.x1;
  out.inkU0 = u.lo;
  out.inkU1 = u.hi;
  out.inkV0 = v.lo;
  out.inkV1 = v.hi;
  // Pixels that touch the box lie within half a pixel of it: a texel and that more each way
  // bounds the span where it is open.
  const double eu = 0.5 / out.u.pixelsPerTexel + 1, ev = 0.5 / out.v.pixelsPerTexel + 1;
  const Bounds reach{std::max(u.lo, -eu), std::max(v.lo, -ev), std::min(u.hi, source.width + eu),
                     std::min(v.hi, source.height + ev)};
  const Bounds box = textureToDevice.apply(reach);
  out.x0 = std::max(out.x0, pixel(std::floor(box.xMin)) - 1);
  out.y0 = std::max(out.y0, pixel(std::floor(box.yMin)) - 1);
  out.x1 = std::min(out.x1, pixel(std::ceil(box.xMax)) + 1);
  out.y1 = std::min(out.y1, pixel(std::ceil(box.yMax)) + 1);
}

bool plan(const PaddedPixels& source, const Affine& textureToDevice, double alpha, BlendMode mode,
          BlitSampler sampler, SpritePlan& out) {
  out = SpritePlan{};
  if (!canBlit(source, textureToDevice, mode)) return false;
  if (source.width <= 0 || source.height <= 0 || alpha <= 0) return true;
  if (!textureToDevice.invertible()) return true;
  // Device box of the texture, one pixel wider for the anti-aliased edge.
  const Bounds box = textureToDevice.apply(Bounds{0, 0, double(source.width), double(source.height)});
  out.x0 = pixel(std::floor(box.xMin)) - 1;
  out.y0 = pixel(std::floor(box.yMin)) - 1;
  out.x1 = pixel(std::ceil(box.xMax)) + 1;
  out.y1 = pixel(std::ceil(box.yMax)) + 1;
  out.mode = mode;
  out.sampler = sampler;
  out.alpha = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
  // Faded to nothing, or clear throughout: every sample is clear, every pixel stays.
  const bool passOver = sampler != BlitSampler::Plain;
  if (out.alpha == 0 || (passOver && source.ink && source.ink->empty())) return true;
  out.source = &source;
  const std::optional<TexelBox> ink = passOver ? source.ink : std::nullopt;
  if (const auto steps = sampler != BlitSampler::Plain ? unitSteps(textureToDevice) : std::nullopt) {
    // One texel a pixel, unrotated: a straight copy at the nearest whole pixel. A mirrored
    // axis runs from the far corner, which lies a texture's size before the origin.
    out.whole = true;
    out.flipX = steps->flipX;
    out.flipY = steps->flipY;
    out.dx = pixel(std::round(textureToDevice.tx)) - (steps->flipX ? source.width : 0);
    out.dy = pixel(std::round(textureToDevice.ty)) - (steps->flipY ? source.height : 0);
    if (ink) wholeInkPixels(*ink, source, out);
    return true;
  }
  const Affine deviceToTexel = textureToDevice.inverse();
  out.deviceToTexel = deviceToTexel;
  out.u = axisOf(source.width, deviceToTexel.a, deviceToTexel.c);
  out.v = axisOf(source.height, deviceToTexel.b, deviceToTexel.d);
  out.du = static_cast<std::int32_t>(std::lround(deviceToTexel.a * kOne));
  out.dv = static_cast<std::int32_t>(std::lround(deviceToTexel.b * kOne));
  if (ink) sampledInkPixels(*ink, source, textureToDevice, out);
  return true;
}

BlitSampler samplerFor(BlitVectors vectors) {
  return vectors == BlitVectors::Widest ? BlitSampler::Widest : BlitSampler::Sse2;
}

}  // namespace

bool planSprite(const PaddedPixels& source, const Affine& textureToDevice, double alpha,
                BlendMode mode, BlitVectors vectors, SpritePlan& out) {
  return plan(source, textureToDevice, alpha, mode, samplerFor(vectors), out);
}

void drawPlanned(const BlitTarget& target, const SpritePlan& plan) {
  if (!plan.source) return;
  const int x0 = std::max(target.clipX0, plan.x0), y0 = std::max(target.clipY0, plan.y0);
  const int x1 = std::min(target.clipX1, plan.x1), y1 = std::min(target.clipY1, plan.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const bool wide = plan.sampler == BlitSampler::Widest && wideSamplingAvailable();
  withMode(plan.mode, [&](auto m) {
    if (plan.whole) {
      BlitTarget clipped = target;
      clipped.clipX0 = x0;
      clipped.clipY0 = y0;
      clipped.clipX1 = x1;
      clipped.clipY1 = y1;
      copyRows<decltype(m)::value>(clipped, *plan.source, plan.dx, plan.dy, plan.alpha,
                                   UnitSteps{plan.flipX, plan.flipY}, wide);
    } else if (plan.inked) {
      blitRows<decltype(m)::value>(target, plan, y0, y1, std::max(target.clipX0, plan.sampleX0),
                                   std::min(target.clipX1, plan.sampleX1));
    } else {
      blitRows<decltype(m)::value>(target, plan, y0, y1, x0, x1);
    }
  });
}

bool blitSprite(const BlitTarget& target, const PaddedPixels& source, const Affine& textureToDevice,
                double alpha, BlendMode mode, BlitVectors vectors) {
  SpritePlan p;
  if (!plan(source, textureToDevice, alpha, mode, samplerFor(vectors), p)) return false;
  drawPlanned(target, p);
  return true;
}

bool blitSpriteSampled(const BlitTarget& target, const PaddedPixels& source,
                       const Affine& textureToDevice, double alpha, BlendMode mode) {
  SpritePlan p;
  if (!plan(source, textureToDevice, alpha, mode, BlitSampler::Plain, p)) return false;
  drawPlanned(target, p);
  return true;
}

}  // namespace platform
