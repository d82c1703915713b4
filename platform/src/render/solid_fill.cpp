#include "render/solid_fill.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <immintrin.h>

#include "avx2_code.hpp"
#include "render/blend_lanes.hpp"
#include "render/blend_lanes_wide.hpp"
#include "render/pixman_sampling.hpp"

namespace platform {
namespace {

using lanes::alphas;

// An edge this close to a whole pixel is on it for cairo, whose coordinates have 8 bits of
// fraction.
constexpr double kWholePixel = 1e-6;

}  // namespace

std::uint32_t cairoSolidPixel(Color color, double opacity) {
  const auto held = [](double v) { return std::clamp(v, 0.0, 1.0); };
  const double a = held(color.a * opacity);
  const auto byte = [](std::uint16_t v) { return static_cast<std::uint32_t>(v >> 8); };
  return byte(cairoShort(a)) << 24 | byte(cairoShort(held(color.r) * a)) << 16 |
         byte(cairoShort(held(color.g) * a)) << 8 | byte(cairoShort(held(color.b) * a));
}

namespace {

// Only the code below is built for AVX2; it runs only where avx2Available() says so.
PLATFORM_AVX2_BEGIN

// The SSE2 rows' sums, eight pixels a step: each 128-bit half unpacks, blends and packs its
// four as the narrow code does, so the pixels come out the same.
template <BlendMode Mode>
int fillRowWide(std::uint32_t* row, int x, int x1, std::uint32_t shade) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i k255 = _mm256_set1_epi16(255);
  const __m256i s = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(shade)), zero);
  const __m256i sInverseAlpha = _mm256_sub_epi16(k255, alphas(s));
  const auto blend = [&](__m256i d) {
    if constexpr (Mode == BlendMode::Multiply) return lanes::multiply(s, sInverseAlpha, d);
    return lanes::over(s, sInverseAlpha, d);
  };
  for (; x + 8 <= x1; x += 8) {
    auto* at = reinterpret_cast<__m256i*>(row + x);
    const __m256i d = _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, _mm256_packus_epi16(blend(_mm256_unpacklo_epi8(d, zero)),
                                                blend(_mm256_unpackhi_epi8(d, zero))));
  }
  return x;
}

PLATFORM_AVX2_END

template <BlendMode Mode>
void fillRows(const BlitTarget& target, std::uint32_t shade, int x0, int y0, int x1, int y1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i s1 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(shade)), zero);
  const __m128i s = _mm_unpacklo_epi64(s1, s1);
  const __m128i sInverseAlpha = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s));
  const auto blend = [&](__m128i d) {
    if constexpr (Mode == BlendMode::Multiply) return lanes::multiply(s, sInverseAlpha, d);
    return lanes::over(s, sInverseAlpha, d);
  };
  const bool wide = avx2Available();
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.strideBytes);
    int x = wide ? fillRowWide<Mode>(row, x0, x1, shade) : x0;
    for (; x + 4 <= x1; x += 4) {
      auto* at = reinterpret_cast<__m128i*>(row + x);
      const __m128i d = _mm_loadu_si128(at);
      _mm_storeu_si128(at, _mm_packus_epi16(blend(_mm_unpacklo_epi8(d, zero)),
                                            blend(_mm_unpackhi_epi8(d, zero))));
    }
    for (; x < x1; ++x) {
      const __m128i out = blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero));
      row[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
    }
  }
}

}  // namespace

void fillSolidPixels(const BlitTarget& target, std::uint32_t shade, BlendMode mode, int x0, int y0,
                     int x1, int y1) {
  x0 = std::max(x0, target.clipX0);
  y0 = std::max(y0, target.clipY0);
  x1 = std::min(x1, target.clipX1);
  y1 = std::min(y1, target.clipY1);
  if (mode == BlendMode::Multiply) {
    fillRows<BlendMode::Multiply>(target, shade, x0, y0, x1, y1);
  } else {
    fillRows<BlendMode::Normal>(target, shade, x0, y0, x1, y1);
  }
}

namespace {

// The pixels [x0, x1) x [y0, y1) of the box cut by its anti-aliased edges, drawn by cairo alone:
// a clip on whole pixels leaves each cut pixel's coverage as it was.
void cairoFillWithin(RenderContext& ctx, const Bounds& box, Color color, double opacity, int x0,
                     int y0, int x1, int y1) {
  if (x0 >= x1 || y0 >= y1) return;
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_clip(cr);
  const cairo_matrix_t m{ctx.toDevice.a, ctx.toDevice.b, ctx.toDevice.c,
                         ctx.toDevice.d, ctx.toDevice.tx, ctx.toDevice.ty};
  cairo_set_matrix(cr, &m);
  cairo_rectangle(cr, box.xMin, box.yMin, box.width(), box.height());
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * opacity);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

bool fillSolidOverTarget(RenderContext& ctx, const Bounds& box, Color color, double opacity,
                         BlendMode mode) {
  if (mode != BlendMode::Normal && mode != BlendMode::Multiply) return false;
  if (ctx.clipped || !ctx.clipIsRectangle || !ctx.pixels) return false;
  const Affine& m = ctx.toDevice;
  if (m.b != 0 || m.c != 0) return false;
  const Bounds device = m.apply(box);
  // Cairo covers whole pixels between the edges; a pixel an edge cuts is anti-aliased, which
  // cairo must do. An edge past the target does not matter. `outer` holds every pixel the box
  // touches, `inner` those it covers whole.
  const double at[4] = {device.xMin, device.yMin, device.xMax, device.yMax};
  const int size[4] = {ctx.width, ctx.height, ctx.width, ctx.height};
  int outer[4], inner[4];
  for (int i = 0; i < 4; ++i) {
    const double held = std::clamp(at[i], 0.0, double(size[i]));
    const int whole = static_cast<int>(std::lround(held));
    const bool low = i < 2;
    if (std::abs(held - whole) <= kWholePixel) {
      outer[i] = inner[i] = whole;
    } else {
      outer[i] = static_cast<int>(low ? std::floor(held) : std::ceil(held));
      inner[i] = static_cast<int>(low ? std::ceil(held) : std::floor(held));
    }
  }
  if (inner[0] >= inner[2] || inner[1] >= inner[3]) return false;
  // The cut rows across the top and bottom, the cut columns down the sides between them.
  cairoFillWithin(ctx, box, color, opacity, outer[0], outer[1], outer[2], inner[1]);
  cairoFillWithin(ctx, box, color, opacity, outer[0], inner[3], outer[2], outer[3]);
  cairoFillWithin(ctx, box, color, opacity, outer[0], inner[1], inner[0], inner[3]);
  cairoFillWithin(ctx, box, color, opacity, inner[2], inner[1], outer[2], inner[3]);
  const std::uint32_t shade = cairoSolidPixel(color, opacity);
  if (ctx.sprites) {
    ctx.sprites->addSolid(shade, mode, inner[0], inner[1], inner[2], inner[3]);
    return true;
  }
  cairo_surface_t* target = cairo_get_target(ctx.cr);
  cairo_surface_flush(target);
  fillSolidPixels(BlitTarget{ctx.pixels, ctx.strideBytes, ctx.width, ctx.height, ctx.clipX0,
                             ctx.clipY0, ctx.clipX1, ctx.clipY1},
                  shade, mode, inner[0], inner[1], inner[2], inner[3]);
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace platform
