#pragma once
// The sprite blitter: composites a premultiplied ARGB32 texture onto the canvas through an
// affine map, with bilinear filtering, a constant alpha and the normal or additive blend.
//
// It exists because pixman's general transformed path costs ~10 ns a pixel and sprites are
// most of what a frame draws. It draws what cairo draws for an image: the texture, its edge
// texels extended (so an enlarged image keeps crisp, full edges), filling the texture's box,
// whose edges are anti-aliased by their distance to the pixel centre.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/color.hpp"
#include "platform/geometry.hpp"

namespace platform {

// A texture's pixels with a border of one texel that repeats the edge texels, so the filter
// never reads outside the pixels.
struct PaddedPixels {
  int width = 0, height = 0;   // the texture's own size, without the border
  std::vector<std::uint32_t> data;  // (width + 2) x (height + 2), premultiplied ARGB
  // Set instead of `data` for texels that live elsewhere (a capture drawn with its border),
  // kept alive by `keep`.
  const std::uint32_t* view = nullptr;
  std::shared_ptr<const void> keep;
  int stride() const { return width + 2; }
  const std::uint32_t* texels() const { return view ? view : data.data(); }
  static PaddedPixels from(const std::uint32_t* pixels, int width, int height, int strideBytes);
};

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
