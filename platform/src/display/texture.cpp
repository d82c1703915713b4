/*
 * Turns pixel arrays and image files into premultiplied ARGB32 cairo surfaces and hands them out
 * as shared textures. New surfaces are filled by writing their memory between
 * cairo_surface_flush() and cairo_surface_mark_dirty(), then pass through adoptSurface(), which
 * takes over the reference. Derived pixels hang on the texture: tinted copies through weak
 * pointers, so they last only while somebody uses them, and the blitter's padded pixels through a
 * shared one. TextureCache holds loaded textures by normalised path until it is cleared.
 */
#include "platform/display/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "c_ptr.hpp"
#include "display/texture_surface.hpp"
#include "platform/log.hpp"
#include "render/surface_pool.hpp"

namespace platform {
namespace {

using SdlSurface = CPtr<SDL_Surface, SDL_FreeSurface>;
constexpr std::size_t kBytesPerPixel = 4;  // premultiplied ARGB

// Rounds to nearest and leaves opaque pixels alone. For 0x80ff0000 alpha is 128, red becomes (255
// * 128 + 127) / 255 = 128, and the result is 0x80800000.
std::uint32_t premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((argb >> 16) & 0xff) << 16) | (scale((argb >> 8) & 0xff) << 8) |
         scale(argb & 0xff);
}

// ABGR8888 to ARGB8888: the red and blue bytes change places.
std::uint32_t swapRedBlue(std::uint32_t abgr) {
  return (abgr & 0xff00ff00u) | ((abgr & 0xffu) << 16) | ((abgr >> 16) & 0xffu);
}

// Steps in bytes by the stride, since a row in memory may be longer than its visible pixels.
std::uint32_t* row(cairo_surface_t* s, int y) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                          y * cairo_image_surface_get_stride(s));
}

// Inside a border of one texel, so the blitter reads the pixels in place (paddedView()) rather
// than a padded copy beside them.
cairo_surface_t* newImageSurface(int w, int h) { return borderedSurface(w, h); }

bool isOpaque(std::uint32_t argb) { return argb >> 24 == 0xff; }

// The tint as 8-bit channels, the precision the pixels have anyway.
std::uint32_t tintKey(Color tint) {
  // Clamping keeps a channel from spilling into its neighbour in the packed key; 0.5 becomes 128.
  const auto channel = [](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  return (channel(tint.r) << 16) | (channel(tint.g) << 8) | channel(tint.b);
}

}  // namespace

// The size is read through surface_, because the parameter has already been moved from, so
// surface_ must stay declared before width_ and height_.
Texture::Texture(std::unique_ptr<Surface> surface)
    : surface_(std::move(surface)),
      width_(cairo_image_surface_get_width(surface_->surface)),
      height_(cairo_image_surface_get_height(surface_->surface)) {}

Texture::~Texture() = default;

// The reference is consumed on every path: a refused surface is destroyed here, so the caller must
// not touch it afterwards. Null passes through as null, which lets fromFile() forward a failed
// allocation unchecked.
std::shared_ptr<Texture> adoptSurface(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::make_shared<Texture>(std::make_unique<Texture::Surface>(surface));
}

// The array must hold w * h pixels, already premultiplied and without gaps between rows, as they
// are copied unchanged. Without an array the surface keeps its initial content and opaque_ its
// default.
std::shared_ptr<Texture> Texture::fromPixels(int w, int h, const std::uint32_t* pixels) {
  if (w <= 0 || h <= 0) return nullptr;
  cairo_surface_t* s = newImageSurface(w, h);
  if (!s) return nullptr;
  cairo_surface_flush(s);
  if (pixels) {
    for (int y = 0; y < h; ++y) std::memcpy(row(s, y), pixels + y * w, w * sizeof(std::uint32_t));
  }
  cairo_surface_mark_dirty(s);
  std::shared_ptr<Texture> texture = adoptSurface(s);
  if (texture && pixels) {
    texture->opaque_ = std::all_of(pixels, pixels + static_cast<std::ptrdiff_t>(w) * h, isOpaque);
  }
  return texture;
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& file) {
  SdlSurface decoded(IMG_Load(file.c_str()));
  if (!decoded) return nullptr;
  // Pictures with alpha decode as RGBA bytes: their channels are swapped in the loop below
  // rather than in a converted copy of the whole picture. Other formats are converted.
  const bool keyed = SDL_HasColorKey(decoded.get()) == SDL_TRUE;
  // Pictures with a colour key always go through the conversion, as the direct loops below never
  // look at the key.
  const bool rgba = !keyed && decoded->format->format == SDL_PIXELFORMAT_ABGR8888;
  SdlSurface argb = rgba || (!keyed && decoded->format->format == SDL_PIXELFORMAT_ARGB8888)
                        ? std::move(decoded)
                        : SdlSurface(SDL_ConvertSurfaceFormat(decoded.get(),
                                                              SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || SDL_LockSurface(argb.get()) != 0) return nullptr;
  cairo_surface_t* s = newImageSurface(argb->w, argb->h);
  bool opaque = true;
  // Without a surface the copying is skipped, but the unlock below still has to run.
  if (s) {
    cairo_surface_flush(s);
    const auto* source = static_cast<const unsigned char*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(source + y * argb->pitch);
      std::uint32_t* out = row(s, y);
      if (rgba) {
        std::transform(in, in + argb->w, out,
                       [](std::uint32_t abgr) { return premultiply(swapRedBlue(abgr)); });
      } else {
        std::transform(in, in + argb->w, out, premultiply);
      }
      // Premultiplying leaves alpha as it was, so the output can be tested. After the first row
      // with a translucent pixel the && skips the scan of later rows.
      opaque = opaque && std::all_of(out, out + argb->w, isOpaque);
    }
    cairo_surface_mark_dirty(s);
  }
  SDL_UnlockSurface(argb.get());
  std::shared_ptr<Texture> texture = adoptSurface(s);
  if (texture) texture->opaque_ = opaque;
  return texture;
}

// Undoes the premultiplication: a stored 0x80400000 has red 64 and alpha 128, so red comes back as
// 0.5. Coordinates outside the picture give the clear colour, and so does zero alpha, which would
// otherwise divide by zero.
Color Texture::pixel(int px, int py) const {
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return Color::clear();
  cairo_surface_flush(surface_->surface);
  const std::uint32_t v = row(surface_->surface, py)[px];
  const double a = (v >> 24) / 255.0;
  if (a == 0) return Color::clear();
  return Color{((v >> 16) & 0xff) / 255.0 / a, ((v >> 8) & 0xff) / 255.0 / a,
               (v & 0xff) / 255.0 / a, a};
}

// Finds or builds the copy for one tint. The texture remembers it only weakly, so the caller has
// to hold the result to keep it alive. Tints that round to the same 8-bit channels share a copy.
SharedSurface tintedSurface(const Texture& texture, Color tint) {
  auto& tints = texture.surface().tints;
  const std::uint32_t key = tintKey(tint);
  // Dead entries go first, so the list does not collect old tints and a match below still has a
  // surface to lock.
  std::erase_if(tints, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [k, surface] : tints) {
    if (k == key) return surface.lock();
  }

  const int w = texture.pixelWidth(), h = texture.pixelHeight();
  cairo_surface_t* raw = newImageSurface(w, h);
  if (!raw) return nullptr;
  SharedSurface tinted(raw, cairo_surface_destroy);
  cairo_surface_t* source = cairoSurface(texture);
  cairo_surface_flush(source);
  cairo_surface_flush(raw);
  const std::uint32_t tr = (key >> 16) & 0xff, tg = (key >> 8) & 0xff, tb = key & 0xff;
  // Premultiplied channels scale like straight ones; alpha stays.
  const auto multiply = [](std::uint32_t c, std::uint32_t t) { return (c * t + 127) / 255; };
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* in = row(source, y);
    std::uint32_t* out = row(raw, y);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = in[x];
      // A channel of 200 under a tint of 128 becomes (200 * 128 + 127) / 255 = 100. The factor
      // never exceeds one, so channels stay at or below their alpha as premultiplied pixels
      // require.
      out[x] = (v & 0xff000000u) | (multiply((v >> 16) & 0xff, tr) << 16) |
               (multiply((v >> 8) & 0xff, tg) << 8) | multiply(v & 0xff, tb);
    }
  }
  cairo_surface_mark_dirty(raw);
  tints.emplace_back(key, tinted);
  return tinted;
}

std::shared_ptr<const Texture> TextureCache::load(const std::filesystem::path& file) {
  // Lexical only: a/./b.png and a/b.png share an entry, but links are not resolved.
  std::string key = file.lexically_normal().string();
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  std::shared_ptr<const Texture> texture = Texture::fromFile(file);
  if (!texture) {
    // A failure is not cached, so the next call tries the disk again; only the warning is limited
    // to once per key until clear().
    if (reported_.insert(std::move(key)).second) print("WARN", "image not found", file.string());
    return nullptr;
  }
  // Counts the visible pixels without any border: a 100 by 50 picture adds 20000 bytes.
  bytes_ += kBytesPerPixel * static_cast<std::size_t>(texture->pixelWidth()) *
            static_cast<std::size_t>(texture->pixelHeight());
  textures_.emplace(std::move(key), texture);
  return texture;
}

// Releases only the cache's own references. Textures still in use elsewhere live on uncounted, and
// loading their file again makes a second texture.
void TextureCache::clear() {
  textures_.clear();
  bytes_ = 0;
  reported_.clear();
}

namespace {
// Marks the padded copy kept with a tinted surface; only its address matters.
const cairo_user_data_key_t kPaddedCopy{};

// cairo calls this when the surface goes away or the entry is replaced.
void dropPaddedCopy(void* copy) { delete static_cast<std::shared_ptr<const PaddedPixels>*>(copy); }
}  // namespace

std::shared_ptr<const PaddedPixels> paddedPixels(cairo_surface_t* surface) {
  // Kept with the surface: every image of one tint then samples the same texels, which stay
  // in cache, instead of a copy of its own.
  if (const auto* kept = static_cast<const std::shared_ptr<const PaddedPixels>*>(
          cairo_surface_get_user_data(surface, &kPaddedCopy))) {
    return *kept;
  }
  // A capture already lies inside its border: read in place, not copied.
  std::shared_ptr<const PaddedPixels> padded = paddedView(surface);
  // No border to read from, so the pixels are copied once, after pending cairo drawing has reached
  // memory.
  if (!padded) {
    cairo_surface_flush(surface);
    padded = std::make_shared<const PaddedPixels>(PaddedPixels::from(
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)),
      cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
      cairo_image_surface_get_stride(surface)));
  }
  // User data is a bare pointer, so the shared pointer itself is boxed on the heap for
  // dropPaddedCopy() to delete.
  auto* kept = new std::shared_ptr<const PaddedPixels>(padded);
  if (cairo_surface_set_user_data(surface, &kPaddedCopy, kept, dropPaddedCopy) != CAIRO_STATUS_SUCCESS) {
    // cairo did not take the box over. The caller still gets its pixels; they are just not kept
    // for the next call.
    delete kept;
  }
  return padded;
}

std::shared_ptr<const PaddedPixels> paddedPixels(const Texture& texture) {
  const Texture::Surface& s = texture.surface();
  if (!s.padded) s.padded = paddedPixels(s.surface);
  return s.padded;
}

bool samplable(cairo_t* cr, cairo_pattern_t* pattern) {
  // Just below pixman's largest 16.16 value.
  constexpr double kMostTexelsPerDevicePixel = 32767;
  cairo_matrix_t deviceToUser, userToTexel, deviceToTexel;
  cairo_get_matrix(cr, &deviceToUser);
  // cairo_get_matrix() delivers user to device; the name fits only after this inversion in place.
  // A degenerate matrix has no inverse and cannot be sampled.
  if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS) return false;
  cairo_pattern_get_matrix(pattern, &userToTexel);
  // cairo applies the first factor first: device to user, then user to texel.
  cairo_matrix_multiply(&deviceToTexel, &deviceToUser, &userToTexel);
  for (double v : {deviceToTexel.xx, deviceToTexel.yx, deviceToTexel.xy, deviceToTexel.yy}) {
    // Written as a negated "less than" so that NaN is refused as well. A picture drawn at a scale
    // of 1/40000 steps 40000 texels per device pixel and is refused.
    if (!(std::abs(v) < kMostTexelsPerDevicePixel)) return false;
  }
  return true;
}

}  // namespace platform
