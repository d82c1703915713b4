#pragma once
// A small premultiplied ARGB image for the filter tests. Its rows carry guard pixels past the
// width, which no filter may touch, so a pass that writes past a row's end shows up.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/filters/kernels.hpp"

namespace platform::filter_test {

struct GuardedImage {
  static constexpr std::uint32_t kGuard = 0xdeadbeef;
  static constexpr int kGuardPixels = 3;
  int width, height;
  std::vector<std::uint32_t> data;

  GuardedImage(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), data(static_cast<std::size_t>((w + kGuardPixels) * h), kGuard) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) at(x, y) = fill;
    }
  }
  std::uint32_t& at(int x, int y) { return data[index(x, y)]; }
  std::uint32_t at(int x, int y) const { return data[index(x, y)]; }
  PixelView view() { return PixelView{data.data(), width, height, (width + kGuardPixels) * 4}; }

  bool guardsIntact() const {
    for (int y = 0; y < height; ++y) {
      for (int g = 0; g < kGuardPixels; ++g) {
        if (at(width + g, y) != kGuard) return false;
      }
    }
    return true;
  }
  // Sum of one channel (shift 24 alpha, 16 red, 8 green, 0 blue).
  double sum(int shift) const {
    double total = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) total += (at(x, y) >> shift) & 0xff;
    }
    return total;
  }
  bool allPremultiplied() const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = at(x, y);
        const auto a = pixel::alpha(p);
        if (pixel::red(p) > a || pixel::green(p) > a || pixel::blue(p) > a) return false;
      }
    }
    return true;
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y * (width + kGuardPixels) + x);
  }
};

// Random premultiplied pixels, the same for the same seed.
inline GuardedImage noise(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  GuardedImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = random() % 256;
      const auto c = [&] { return static_cast<std::uint32_t>(random() % (a + 1)); };
      image.at(x, y) = pixel::pack(a, c(), c(), c());
    }
  }
  return image;
}

}  // namespace platform::filter_test
