/*
 * Draws a texture, optionally tinted, into a rectangle of its own size. rebuildPaint prepares the
 * sources for both drawing routes whenever texture or tint changes, and draw chooses between them.
 * Distorted corners go to paintQuad; other images are offered to the sprite blitter when the clip
 * is a rectangle, and cairo paints what the blitter does not take. Without a texture nothing is
 * drawn.
 */
#include "platform/display/image.hpp"

#include "c_ptr.hpp"
#include "display/texture_surface.hpp"
#include "render/quad_texture.hpp"
#include "render/render_context.hpp"

namespace platform {
// Made when the texture or the tint changes, so that drawing only moves the pattern.
struct Image::Paint {
  SharedSurface tinted;  // keeps a shared tinted copy alive while this image shows it
  CPtr<cairo_pattern_t, cairo_pattern_destroy> pattern;  // for cairo's path
  std::shared_ptr<const PaddedPixels> padded;             // for the blitter's
};

// The texture is copied, not moved, because the neighbouring arguments read it and their order of
// evaluation is not fixed. A null texture gives size 0 by 0.
Image::Image(std::shared_ptr<const Texture> texture)
    : Image(texture, texture ? texture->pixelWidth() : 0, texture ? texture->pixelHeight() : 0) {}

Image::Image(std::shared_ptr<const Texture> texture, double width, double height)
    : paint_(std::make_unique<Paint>()), texture_(std::move(texture)), width_(width),
      height_(height) {
  rebuildPaint();
}

// Defined here, where Paint is complete, as unique_ptr needs that to delete it.
Image::~Image() = default;

void Image::setTexture(std::shared_ptr<const Texture> texture) {
  // Compares pointers, not pixels. A new texture keeps the image's present width and height.
  if (texture == texture_) return;
  texture_ = std::move(texture);
  rebuildPaint();
}

void Image::setFillColor(Color c) {
  const Color before = fillColor();
  DisplayObject::setFillColor(c);
  // Alpha is left out: draw multiplies it in, so fading an image needs no new tinted copy.
  if (c.r != before.r || c.g != before.g || c.b != before.b) rebuildPaint();
}

void Image::rebuildPaint() {
  paint_->pattern.reset();
  paint_->tinted.reset();
  paint_->padded.reset();
  if (!texture_) return;
  cairo_surface_t* surface = cairoSurface(*texture_);
  if (!fillColor().isWhite()) {
    paint_->tinted = tintedSurface(*texture_, fillColor());
    // With no pattern set, draw shows nothing rather than the untinted picture.
    if (!paint_->tinted) return;
    surface = paint_->tinted.get();
  }
  paint_->padded = paint_->tinted ? paddedPixels(surface) : paddedPixels(*texture_);
  paint_->pattern.reset(cairo_pattern_create_for_surface(surface));
  // Bilinear stays fast when downscaling; padding keeps scaled edges from fading out.
  cairo_pattern_set_filter(paint_->pattern.get(), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(paint_->pattern.get(), CAIRO_EXTEND_PAD);
}

bool Image::showsOpaqueTexels() const { return texture_ && texture_->opaque(); }

void Image::draw(RenderContext& ctx) const {
  cairo_pattern_t* pattern = paint_->pattern.get();
  const Bounds box = localBounds();
  // The inherited and own alpha multiply: 0.5 and 0.5 give 0.25.
  const double opacity = ctx.alpha * fillColor().a;
  if (!pattern || box.width() <= 0 || box.height() <= 0 || opacity <= 0) return;

  if (corners.any()) {
    paintQuad(ctx, pattern, texture_->pixelWidth(), texture_->pixelHeight(),
              cornerPoints(box, corners), opacity);
    return;
  }
  // Sprites are most of a frame: the worker threads draw them wherever the clip allows.
  if (ctx.sprites && ctx.clipIsRectangle && paint_->padded) {
    // Read from right to left: texture pixels are scaled to the box's size, moved to its corner,
    // then taken to the device.
    const Affine textureToDevice =
        ctx.toDevice * Affine::translation(box.xMin, box.yMin) *
        Affine::scaling(box.width() / texture_->pixelWidth(), box.height() / texture_->pixelHeight());
    if (ctx.sprites->add(*paint_->padded, textureToDevice, opacity, blendMode, ctx.clipX0,
                         ctx.clipY0, ctx.clipX1, ctx.clipY1)) {
      return;
    }
  }

  // A cairo pattern matrix runs from user space to the pattern, the reverse of textureToDevice.
  // For a 64-pixel texture in a box from -16 to 16, x = -16 gives 0 and x = 16 gives 64.
  cairo_matrix_t toTexture;
  cairo_matrix_init_scale(&toTexture, texture_->pixelWidth() / box.width(),
                          texture_->pixelHeight() / box.height());
  cairo_matrix_translate(&toTexture, -box.xMin, -box.yMin);
  cairo_pattern_set_matrix(pattern, &toTexture);

  cairo_t* cr = ctx.cairo();
  if (!samplable(cr, pattern)) return;
  cairo_set_source(cr, pattern);
  cairo_rectangle(cr, box.xMin, box.yMin, box.width(), box.height());
  if (opacity >= 1) {
    cairo_fill(cr);
    return;
  }
  // A fill has no opacity of its own, so the rectangle becomes a clip, and save and restore keep
  // that clip from affecting later drawing.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
}

}  // namespace platform
