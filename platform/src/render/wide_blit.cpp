#include "render/wide_blit.hpp"

#include <immintrin.h>

#include "avx2_code.hpp"

namespace platform {

bool wideSamplingAvailable() { return avx2Available(); }

// Only the code below is built for AVX2; it runs only where wideSamplingAvailable() says so.
PLATFORM_AVX2_BEGIN

namespace {

// Each pixel's 16-bit lanes hold its four channels, 0..255, two pixels a 128-bit half.

inline __m256i mul255(__m256i a, __m256i b) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

inline __m256i alphas(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff);
}

// The SSE2 blitter's blend formulas, on four pixels.
template <BlendMode Mode>
inline __m256i blendLanes(__m256i s, __m256i d) {
  if constexpr (Mode == BlendMode::Add) {
    return _mm256_min_epi16(_mm256_add_epi16(s, d), _mm256_set1_epi16(255));
  } else if constexpr (Mode == BlendMode::Screen) {
    return _mm256_sub_epi16(_mm256_add_epi16(s, d), mul255(s, d));
  } else if constexpr (Mode == BlendMode::Multiply) {
    const __m256i k255 = _mm256_set1_epi16(255);
    return _mm256_add_epi16(
        _mm256_add_epi16(mul255(s, _mm256_sub_epi16(k255, alphas(d))),
                         mul255(d, _mm256_sub_epi16(k255, alphas(s)))),
        mul255(s, d));
  } else {
    const __m256i a = alphas(s);
    const __m256i keep =
        _mm256_sub_epi16(_mm256_sub_epi16(_mm256_set1_epi16(256), a), _mm256_srli_epi16(a, 7));
    return _mm256_add_epi16(s, _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
  }
}

// The weights of four samples are held as (256 - f, f) pairs of 16-bit halves in 32-bit
// lanes. This byte shuffle spreads those of pixel `low` over the low 128-bit half and those
// of pixel `high` over the upper one: 16-bit lane k takes the pair's half at byte offset
// `first` for k < 4 and `second` for k >= 4.
inline __m256i spreadMask(int low, int high, int first, int second) {
  alignas(32) unsigned char bytes[32];
  for (int half = 0; half < 2; ++half) {
    const int base = 4 * (half == 0 ? low : high);
    for (int k = 0; k < 8; ++k) {
      const int at = base + (k < 4 ? first : second);
      bytes[16 * half + 2 * k] = static_cast<unsigned char>(at);
      bytes[16 * half + 2 * k + 1] = static_cast<unsigned char>(at + 1);
    }
  }
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

// (256 - f, f) for f the rounded 8-bit fraction of each 16.16 coordinate.
inline __m128i weightPairs(__m128i fixed) {
  const __m128i f = _mm_add_epi32(_mm_and_si128(_mm_srai_epi32(fixed, 8), _mm_set1_epi32(0xff)),
                                  _mm_and_si128(_mm_srai_epi32(fixed, 7), _mm_set1_epi32(1)));
  return _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(256), f), _mm_slli_epi32(f, 16));
}

inline __m128i texelPair(const std::uint32_t* t) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
}

// Moves a run `steps` pixels on, wrapping like the scalar steps do.
inline void advanceRun(SampledRun& r, int steps) {
  const auto by = static_cast<std::uint32_t>(steps);
  const auto advance = [by](std::int32_t c, std::int32_t dc) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c) + by * static_cast<std::uint32_t>(dc));
  };
  r.u = advance(r.u, r.du);
  r.v = advance(r.v, r.dv);
  r.x += steps;
}

// The rounded 8-bit fraction of each 16.16 coordinate, in both 16-bit halves of its lane.
inline __m256i fractionPairs(__m256i fixed) {
  const __m256i f =
      _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(fixed, 8), _mm256_set1_epi32(0xff)),
                       _mm256_and_si256(_mm256_srli_epi32(fixed, 7), _mm256_set1_epi32(1)));
  return _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
}

// (a * keep + b * take) >> 8 in each 16-bit lane; keep + take = 256 holds the sum below 65536.
inline __m256i mixPairs(__m256i a, __m256i b, __m256i keep, __m256i take) {
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(a, keep), _mm256_mullo_epi16(b, take)), 8);
}

// Eight texel pairs t[0], t[1] (the pointers' texels and the ones right of them): the left
// texels of the eight in row order, and the right ones.
struct TexelColumns {
  __m256i left, right;
};
inline TexelColumns texelColumns(const std::uint32_t* const* t, int offset) {
  __m128i p[8];
  for (int k = 0; k < 8; ++k) p[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t[k] + offset));
  // Lanes (l0 r0 l1 r1 | l4 r4 l5 r5) and (l2 r2 l3 r3 | l6 r6 l7 r7).
  const __m256i a = _mm256_setr_m128i(_mm_unpacklo_epi64(p[0], p[1]), _mm_unpacklo_epi64(p[4], p[5]));
  const __m256i b = _mm256_setr_m128i(_mm_unpacklo_epi64(p[2], p[3]), _mm_unpacklo_epi64(p[6], p[7]));
  const __m256 fa = _mm256_castsi256_ps(a), fb = _mm256_castsi256_ps(b);
  return {_mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0))),
          _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)))};
}

// Eight pixels a step while eight are left. Channels are split into red-blue and alpha-green
// pairs, one per 16-bit half of a pixel's lane, so each mix is one 16-bit multiply of a whole
// register for four channels of eight pixels; the sums are sampleRun()'s (rows mixed first,
// then columns, each rounded down by 8 bits).
template <BlendMode Mode>
void sampleEight(SampledRun& r) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i su = _mm256_add_epi32(_mm256_set1_epi32(r.u + 32768),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.du)));
  __m256i sv = _mm256_add_epi32(_mm256_set1_epi32(r.v + 32768),
                                _mm256_mullo_epi32(lane, _mm256_set1_epi32(r.dv)));
  const __m256i su8 = _mm256_set1_epi32(8 * r.du), sv8 = _mm256_set1_epi32(8 * r.dv);
  const __m256i stride = _mm256_set1_epi32(r.stride);
  const __m256i pairs = _mm256_set1_epi32(0x00ff00ff);
  const __m256i full = _mm256_set1_epi32(0x01000100);  // 256 in both halves
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(r.alpha));
  const __m256i zero = _mm256_setzero_si256();
  const bool faded = r.alpha < 256;
  // Held apart from `r`: the stores below could alias it, which would reload its fields.
  const std::uint32_t* texels = r.texels;
  std::uint32_t* const row = r.row;
  const int below = r.stride, end = r.end, start = r.x;
  int x = start;
  alignas(32) std::int32_t at[8];
  for (; x + 8 <= end; x += 8, su = _mm256_add_epi32(su, su8), sv = _mm256_add_epi32(sv, sv8)) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(at),
                       _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(sv, 16), stride),
                                        _mm256_srai_epi32(su, 16)));
    const std::uint32_t* t[8];
    for (int k = 0; k < 8; ++k) t[k] = texels + at[k];
    const TexelColumns top = texelColumns(t, 0), bottom = texelColumns(t, below);
    // Eight clear samples leave their pixels as they are.
    const __m256i any = _mm256_or_si256(_mm256_or_si256(top.left, top.right),
                                        _mm256_or_si256(bottom.left, bottom.right));
    if (_mm256_testz_si256(any, any)) continue;
    const __m256i wu = fractionPairs(su), wv = fractionPairs(sv);
    const __m256i ku = _mm256_sub_epi16(full, wu), kv = _mm256_sub_epi16(full, wv);
    const TexelColumns rbTop{_mm256_and_si256(top.left, pairs), _mm256_and_si256(top.right, pairs)};
    const TexelColumns rbBottom{_mm256_and_si256(bottom.left, pairs),
                                _mm256_and_si256(bottom.right, pairs)};
    const TexelColumns agTop{_mm256_and_si256(_mm256_srli_epi32(top.left, 8), pairs),
                             _mm256_and_si256(_mm256_srli_epi32(top.right, 8), pairs)};
    const TexelColumns agBottom{_mm256_and_si256(_mm256_srli_epi32(bottom.left, 8), pairs),
                                _mm256_and_si256(_mm256_srli_epi32(bottom.right, 8), pairs)};
    __m256i rb = mixPairs(mixPairs(rbTop.left, rbBottom.left, kv, wv),
                          mixPairs(rbTop.right, rbBottom.right, kv, wv), ku, wu);
    __m256i ag = mixPairs(mixPairs(agTop.left, agBottom.left, kv, wv),
                          mixPairs(agTop.right, agBottom.right, kv, wv), ku, wu);
    if (faded) {
      rb = _mm256_srli_epi16(_mm256_mullo_epi16(rb, alpha), 8);
      ag = _mm256_srli_epi16(_mm256_mullo_epi16(ag, alpha), 8);
    }
    const __m256i s = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
    auto* out = reinterpret_cast<__m256i*>(row + x);
    const __m256i d = _mm256_loadu_si256(out);
    __m256i blended;
    if constexpr (Mode == BlendMode::Add) {
      blended = _mm256_adds_epu8(s, d);  // min(s + d, 255) for each channel
    } else {
      // Unpacking and packing both work within 128-bit halves, so the order comes back.
      blended = _mm256_packus_epi16(
          blendLanes<Mode>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
          blendLanes<Mode>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
    }
    _mm256_storeu_si256(out, blended);
  }
  advanceRun(r, x - start);
}

template <BlendMode Mode>
void sampleRun(SampledRun& r) {
  // Pixels 0 and 2 of a step are sampled in one register, 1 and 3 in the other, so that
  // joining their samples leaves the four in row order.
  const __m256i uEven = spreadMask(0, 2, 0, 2), uOdd = spreadMask(1, 3, 0, 2);
  const __m256i keepEven = spreadMask(0, 2, 0, 0), keepOdd = spreadMask(1, 3, 0, 0);
  const __m256i takeEven = spreadMask(0, 2, 2, 2), takeOdd = spreadMask(1, 3, 2, 2);
  const __m128i step = _mm_setr_epi32(0, 1, 2, 3);
  __m128i su =
      _mm_add_epi32(_mm_set1_epi32(r.u + 32768), _mm_mullo_epi32(step, _mm_set1_epi32(r.du)));
  __m128i sv =
      _mm_add_epi32(_mm_set1_epi32(r.v + 32768), _mm_mullo_epi32(step, _mm_set1_epi32(r.dv)));
  const __m128i su4 = _mm_set1_epi32(4 * r.du), sv4 = _mm_set1_epi32(4 * r.dv);
  const __m128i stride = _mm_set1_epi32(r.stride);
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(r.alpha));
  const bool faded = r.alpha < 256;
  // Held apart from `r`: the stores below could alias it, which would reload its fields.
  const std::uint32_t* texels = r.texels;
  std::uint32_t* const row = r.row;
  const int below = r.stride, end = r.end;
  int x = r.x;
  for (; x + 4 <= end; x += 4, su = _mm_add_epi32(su, su4), sv = _mm_add_epi32(sv, sv4)) {
    const __m128i at =
        _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(sv, 16), stride), _mm_srai_epi32(su, 16));
    const std::uint32_t* t0 = texels + _mm_cvtsi128_si32(at);
    const std::uint32_t* t1 = texels + _mm_extract_epi32(at, 1);
    const std::uint32_t* t2 = texels + _mm_extract_epi32(at, 2);
    const std::uint32_t* t3 = texels + _mm_extract_epi32(at, 3);
    const __m128i top02 = _mm_unpacklo_epi64(texelPair(t0), texelPair(t2));
    const __m128i top13 = _mm_unpacklo_epi64(texelPair(t1), texelPair(t3));
    const __m128i bottom02 = _mm_unpacklo_epi64(texelPair(t0 + below), texelPair(t2 + below));
    const __m128i bottom13 = _mm_unpacklo_epi64(texelPair(t1 + below), texelPair(t3 + below));
    // Four clear samples leave their pixels as they are.
    const __m128i any = _mm_or_si128(_mm_or_si128(top02, top13), _mm_or_si128(bottom02, bottom13));
    if (_mm_testz_si128(any, any)) continue;
    const __m256i wu = _mm256_broadcastsi128_si256(weightPairs(su));
    const __m256i wv = _mm256_broadcastsi128_si256(weightPairs(sv));
    const auto sample = [&](__m128i top, __m128i bottom, __m256i uMask, __m256i keepMask,
                            __m256i takeMask) {
      const __m256i column = _mm256_srli_epi16(
          _mm256_add_epi16(
              _mm256_mullo_epi16(_mm256_cvtepu8_epi16(top), _mm256_shuffle_epi8(wv, keepMask)),
              _mm256_mullo_epi16(_mm256_cvtepu8_epi16(bottom), _mm256_shuffle_epi8(wv, takeMask))),
          8);
      const __m256i weighted = _mm256_mullo_epi16(column, _mm256_shuffle_epi8(wu, uMask));
      return _mm256_srli_epi16(_mm256_add_epi16(weighted, _mm256_srli_si256(weighted, 8)), 8);
    };
    __m256i s = _mm256_unpacklo_epi64(sample(top02, bottom02, uEven, keepEven, takeEven),
                                      sample(top13, bottom13, uOdd, keepOdd, takeOdd));
    if (faded) s = _mm256_srli_epi16(_mm256_mullo_epi16(s, alpha), 8);
    auto* out = reinterpret_cast<__m128i*>(row + x);
    const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(out));
    const __m256i blended = blendLanes<Mode>(s, d);
    // Packing works within halves: the bytes of pixels 0-1 and 2-3 are 64-bit words 0 and 2.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(blended, blended), 0x08);
    _mm_storeu_si128(out, _mm256_castsi256_si128(packed));
  }
  advanceRun(r, x - r.x);
}

// Eight pixels a step, then four while four are left.
template <BlendMode Mode>
void sampleAll(SampledRun& r) {
  sampleEight<Mode>(r);
  sampleRun<Mode>(r);
}

template <BlendMode Mode>
int composeRun(std::uint32_t* row, const std::uint32_t* src, int step, int n, std::uint32_t alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i reversed = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const bool faded = alpha < 256;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s;
    if (step > 0) {
      s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    } else {  // the eight texels ending at src - i, reversed
      s = _mm256_permutevar8x32_epi32(
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - i - 7)), reversed);
    }
    auto* out = reinterpret_cast<__m256i*>(row + i);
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

void sampleRunWide(SampledRun& run, BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: sampleAll<BlendMode::Add>(run); break;
    case BlendMode::Screen: sampleAll<BlendMode::Screen>(run); break;
    case BlendMode::Multiply: sampleAll<BlendMode::Multiply>(run); break;
    case BlendMode::Normal: sampleAll<BlendMode::Normal>(run); break;
  }
}

PLATFORM_AVX2_END

}  // namespace platform
