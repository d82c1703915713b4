#pragma once
// Canvas: the one CPU image a frame is drawn into, content size times an integer scale.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/color.hpp"

namespace platform {

class Canvas {
 public:
  Canvas(int contentWidth, int contentHeight, int scale);
  ~Canvas();
  Canvas(Canvas&&) noexcept;
  Canvas& operator=(Canvas&&) noexcept;

  int contentWidth() const { return contentWidth_; }
  int contentHeight() const { return contentHeight_; }
  int scale() const { return scale_; }
  int pixelWidth() const { return contentWidth_ * scale_; }
  int pixelHeight() const { return contentHeight_ * scale_; }

  // Premultiplied 0xAARRGGBB pixels, `stride` bytes a row.
  const std::uint32_t* pixels() const;
  int stride() const;
  // A copy of the pixels, row after row with no padding (what Texture::fromPixels takes).
  std::vector<std::uint32_t> packedPixels() const;
  // The colour of one device pixel, un-premultiplied.
  Color pixel(int px, int py) const;

  // Reads a PNG as a canvas of scale 1; nullopt when the file is missing or not a PNG.
  static std::optional<Canvas> readPng(const std::filesystem::path& file);
  // Writes a PNG; false with a message in `error` when it cannot.
  bool writePng(const std::filesystem::path& file, std::string* error = nullptr) const;

  struct Surface;  // the cairo surface behind it, for the renderer
  Surface& surface() const { return *surface_; }

 private:
  int contentWidth_ = 0, contentHeight_ = 0, scale_ = 1;
  std::unique_ptr<Surface> surface_;
};

}  // namespace platform
