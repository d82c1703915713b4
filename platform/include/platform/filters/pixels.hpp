#pragma once
// The pixels filters work on: premultiplied ARGB32, each a uint32_t 0xAARRGGBB in native byte
// order (the canvas format), rows strideBytes apart.
#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int strideBytes = 0;

  // Rows packed one after another.
  static PixelView tight(std::uint32_t* pixels, int width, int height) {
    return PixelView{pixels, width, height, width * 4};
  }
  bool empty() const { return !pixels || width <= 0 || height <= 0; }
  std::uint32_t* row(int y) const {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * strideBytes);
  }
  std::uint32_t& at(int x, int y) const { return row(y)[x]; }
};

namespace pixel {

constexpr std::uint32_t alpha(std::uint32_t p) { return p >> 24; }
constexpr std::uint32_t red(std::uint32_t p) { return (p >> 16) & 0xff; }
constexpr std::uint32_t green(std::uint32_t p) { return (p >> 8) & 0xff; }
constexpr std::uint32_t blue(std::uint32_t p) { return p & 0xff; }
constexpr std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace pixel
}  // namespace platform
