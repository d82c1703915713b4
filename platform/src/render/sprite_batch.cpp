#include "render/sprite_batch.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Below this many pixels, waking the workers costs more than it saves.
constexpr double kParallelArea = 40000;
}  // namespace

bool SpriteBatch::add(const PaddedPixels& pixels, const Affine& textureToDevice, double alpha,
                      BlendMode mode, int clipX0, int clipY0, int clipX1, int clipY1) {
  if (!canBlit(pixels, textureToDevice, mode)) return false;
  // The rows the blitter would draw in, so that a band the sprite misses passes it by at once
  // (the blitter's own set-up for it costs more than its check of the rows).
  const Bounds box =
      textureToDevice.apply(Bounds{0, 0, double(pixels.width), double(pixels.height)});
  const auto row = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
  const int top = std::max(clipY0, row(std::floor(box.yMin)) - 1);
  const int bottom = std::min(clipY1, row(std::ceil(box.yMax)) + 1);
  ops_.push_back(SpriteOp{&pixels, textureToDevice, alpha, mode, clipX0, clipY0, clipX1, clipY1,
                          top, bottom});
  area_ += std::abs(textureToDevice.determinant()) * pixels.width * pixels.height;
  return true;
}

void SpriteBatch::flush() {
  if (ops_.empty()) return;
  const int parts = area_ < kParallelArea ? 1 : workers_.parts();
  auto drawBand = [&](int part) {
    const int rows = canvas_.height;
    const int y0 = rows * part / parts, y1 = rows * (part + 1) / parts;
    BlitTarget band = canvas_;
    for (const SpriteOp& op : ops_) {
      band.clipX0 = op.clipX0;
      band.clipX1 = op.clipX1;
      band.clipY0 = std::max(op.top, y0);
      band.clipY1 = std::min(op.bottom, y1);
      if (band.clipY0 < band.clipY1) blitSprite(band, *op.pixels, op.textureToDevice, op.alpha, op.mode);
    }
  };
  if (parts == 1) {
    drawBand(0);
  } else {
    workers_.run(drawBand);
  }
  ops_.clear();
  area_ = 0;
}

}  // namespace platform
