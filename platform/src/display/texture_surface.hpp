#pragma once
// The cairo side of a texture, for the renderer and other platform code.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/texture.hpp"
#include "render/sprite_blit.hpp"

namespace platform {

using SharedSurface = std::shared_ptr<cairo_surface_t>;

struct Texture::Surface {
  explicit Surface(cairo_surface_t* owned) : surface(owned) {}
  ~Surface() { cairo_surface_destroy(surface); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  cairo_surface_t* surface;  // CAIRO_FORMAT_ARGB32 image surface
  // Tinted copies, shared by every image showing the texture in the same tint while one does.
  mutable std::vector<std::pair<std::uint32_t, std::weak_ptr<cairo_surface_t>>> tints;
  // The pixels with a transparent border for the sprite blitter, made on first use.
  mutable std::shared_ptr<const PaddedPixels> padded;
};

inline cairo_surface_t* cairoSurface(const Texture& texture) { return texture.surface().surface; }

// The blitter's copy of an ARGB32 image surface that no longer changes (a tinted copy),
// made on first use and kept with the surface.
std::shared_ptr<const PaddedPixels> paddedPixels(cairo_surface_t* surface);
// The blitter's copy of a texture, shared by every image that shows it untinted.
std::shared_ptr<const PaddedPixels> paddedPixels(const Texture& texture);

// Whether cairo can sample `pattern` where `cr` draws. Pixman takes the device-to-texel
// transform in 16.16 fixed point, so a picture squeezed until one device pixel spans 32768
// texels or more cannot be told to it: cairo then fails the drawing and leaves the target
// surface in an error state for good, and nothing drawn by cairo shows on it again. Such a
// picture is a few hundredths of a pixel wide; leaving it out shows no difference.
bool samplable(cairo_t* cr, cairo_pattern_t* pattern);

// Wraps an ARGB32 image surface, taking over the caller's reference; nothing (and the reference
// dropped) when the surface is in error or not ARGB32.
std::shared_ptr<Texture> adoptSurface(cairo_surface_t* surface);

// The texture with every channel multiplied by the tint's colour (its alpha is not applied).
SharedSurface tintedSurface(const Texture& texture, Color tint);

}  // namespace platform
