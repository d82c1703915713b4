#pragma once
// Textures: decoded images in memory, premultiplied ARGB, shared by every image that shows them.
// The cache loads each file once.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/display/color.hpp"

namespace platform {

class Texture {
 public:
  struct Surface;  // the pixels, for platform code (display/texture_surface.hpp)
  explicit Texture(std::unique_ptr<Surface> surface);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // `pixels` holds w * h values 0xAARRGGBB with premultiplied colour, row after row.
  // Nothing when the size is not positive.
  static std::shared_ptr<Texture> fromPixels(int w, int h, const std::uint32_t* pixels);
  // A PNG, JPEG or other image SDL_image decodes; nothing when the file is missing or
  // undecodable. Logs nothing: TextureCache reports what is missing.
  static std::shared_ptr<Texture> fromFile(const std::filesystem::path& file);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  // One pixel, un-premultiplied; clear outside the texture.
  Color pixel(int px, int py) const;
  // Every pixel is opaque: known for decoded and given pixels, false for drawn ones.
  bool opaque() const { return opaque_; }

  const Surface& surface() const { return *surface_; }

 private:
  std::unique_ptr<Surface> surface_;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
};

class TextureCache {
 public:
  // The texture of a file, decoded on first use. Nothing for a file that is missing or cannot
  // be decoded, with one WARN per path; such a file is tried again next time (it may have been
  // downloaded since).
  std::shared_ptr<const Texture> load(const std::filesystem::path& file);
  void clear();
  std::size_t size() const { return textures_.size(); }
  // The pixels the cached textures hold, four bytes each (the developer's meter shows it).
  std::size_t byteCount() const { return bytes_; }

 private:
  std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
  std::size_t bytes_ = 0;
  std::unordered_set<std::string> reported_;
};

}  // namespace platform
