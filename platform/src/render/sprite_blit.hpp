#pragma once
// The sprite blitter: composites a premultiplied ARGB32 texture onto the canvas through an
// affine map, with bilinear filtering, a constant alpha and the normal or additive blend.
//
// It exists because pixman's general transformed path costs ~10 ns a pixel and sprites are
// most of what a frame draws. It draws what cairo draws for an image: the texture, its edge
// texels extended (so an enlarged image keeps crisp, full edges), filling the texture's box,
// whose edges are anti-aliased by their distance to the pixel centre.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/color.hpp"
#include "platform/geometry.hpp"

namespace platform {

// Padded texels [x0, x1) x [y0, y1).
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// A texture's pixels with a border of one texel that repeats the edge texels, so the filter
// never reads outside the pixels.
struct PaddedPixels {
  int width = 0, height = 0;   // the texture's own size, without the border
  std::vector<std::uint32_t> data;  // (width + 2) x (height + 2), premultiplied ARGB
  // Set instead of `data` for texels that live elsewhere (a capture drawn with its border),
  // kept alive by `keep`.
  const std::uint32_t* view = nullptr;
  std::shared_ptr<const void> keep;
  // The padded texels that are not clear lie within this box (empty: none). A clear sample
  // leaves a pixel as it is in every blend mode, so the blitter passes by the pixels that
  // sample only outside it: most of a thin streak's or a small spark's square. Worked out
  // when the texels are copied; unknown for a view, whose texels change under it.
  std::optional<TexelBox> ink;
  int stride() const { return width + 2; }
  const std::uint32_t* texels() const { return view ? view : data.data(); }
  static PaddedPixels from(const std::uint32_t* pixels, int width, int height, int strideBytes);
};

// The box of the texels of `pixels` that are not zero, padded rows `stride` texels apart.
TexelBox inkBox(const std::uint32_t* pixels, int stride, int rows);

struct BlitTarget {
  std::uint32_t* pixels = nullptr;  // premultiplied ARGB
  int strideBytes = 0;
  int width = 0, height = 0;
  // Device pixels that may be written: [x0, x1) x [y0, y1).
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

// Whether blitSprite() draws this (else it declines, and cairo's path must).
bool canBlit(const PaddedPixels& source, const Affine& textureToDevice, BlendMode mode);

// Which vectors the blitter may use: the widest this CPU has, or SSE2 only (what every
// x86-64 has, so that one machine can check both against the plain sampler).
enum class BlitVectors { Widest, Sse2 };

// How one texture axis maps to the device, worked out once a sprite.
struct TexelAxis {
  double size = 0;             // texels
  double pixelsPerTexel = 0;   // device pixels per texel along the axis
  std::int32_t edgeFixed = 0;  // half a device pixel, in 16.16 texels
  std::int32_t sizeFixed = 0;  // the size in 16.16 texels
};

// The plain per-pixel sampler, or the shortcuts with SSE2 only or with the widest vectors.
enum class BlitSampler { Plain, Sse2, Widest };

// A sprite's drawing worked out once (its map to texels, its steps, the pixels it may touch),
// so that it can be drawn band by band of rows without working it out again.
struct SpritePlan {
  const PaddedPixels* source = nullptr;  // null: nothing to draw
  BlendMode mode = BlendMode::Normal;
  BlitSampler sampler = BlitSampler::Widest;
  std::uint32_t alpha = 0;             // 0..256
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // device pixels it may touch: [x0, x1) x [y0, y1)
  // Laid texel for texel with its corner at pixel (dx, dy), maybe mirrored.
  bool whole = false, flipX = false, flipY = false;
  int dx = 0, dy = 0;
  // Else sampled through this map, stepping (du, dv) 16.16 texels a pixel along a row.
  Affine deviceToTexel;
  TexelAxis u, v;
  std::int32_t du = 0, dv = 0;
  // Pixels whose centres map outside (inkU0, inkU1) x (inkV0, inkV1) texels sample only clear
  // texels: each row is narrowed to it (unbounded where the texture's ink is unknown).
  bool inked = false;
  // The pixels of the box before it was narrowed to the ink: a row's fixed-point steps start
  // from its first pixel in them, so that the pixels come out as they would unnarrowed.
  int sampleX0 = 0, sampleX1 = 0;
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();
  double inkU0 = -kUnbounded, inkU1 = kUnbounded;
  double inkV0 = -kUnbounded, inkV1 = kUnbounded;
};

// Works out how blitSprite() draws `source`; false where it declines (the plan then draws
// nothing).
bool planSprite(const PaddedPixels& source, const Affine& textureToDevice, double alpha,
                BlendMode mode, BlitVectors vectors, SpritePlan& plan);
// Draws the planned sprite's pixels within the target's clip, as blitSprite() draws them: a
// band of rows gets just the rows of the whole sprite that lie in it.
void drawPlanned(const BlitTarget& target, const SpritePlan& plan);

// Draws `source` so that texel space (0..width, 0..height) lands where `textureToDevice` maps
// it, blended as `mode` says (cairo's formulas for normal, add, multiply and screen). Returns
// false, drawing nothing, for a sprite shrunk so far that it is left to cairo.
bool blitSprite(const BlitTarget& target, const PaddedPixels& source, const Affine& textureToDevice,
                double alpha, BlendMode mode, BlitVectors vectors = BlitVectors::Widest);
// blitSprite() with every pixel sampled one by one, none of its shortcuts for whole-texel or
// upright images: what those must match.
bool blitSpriteSampled(const BlitTarget& target, const PaddedPixels& source,
                       const Affine& textureToDevice, double alpha, BlendMode mode);

}  // namespace platform
