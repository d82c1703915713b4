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

void splitRowsByWork(std::vector<double>& rowWork, int parts, std::vector<int>& tops) {
  const int rows = static_cast<int>(rowWork.size());
  for (int y = 1; y < rows; ++y) rowWork[y] += rowWork[y - 1];
  const double total = rows > 0 ? rowWork[rows - 1] : 0;
  tops.assign(static_cast<std::size_t>(parts) + 1, rows);
  tops[0] = 0;
  int y = 0;
  for (int part = 1; part < parts; ++part) {
    const double share = total * part / parts;
    while (y < rows && rowWork[y] < share) ++y;
    // The band ends with the row that brings its share; with no work at all, rows are shared
    // evenly.
    tops[part] = total > 0 ? std::min(rows, y + 1) : rows * part / parts;
  }
}

void SpriteBatch::flush() {
  if (ops_.empty()) return;
  const int parts = area_ < kParallelArea ? 1 : workers_.parts();
  const int rows = canvas_.height;
  if (parts > 1) {
    // Each sprite's pixels spread evenly over its rows: a difference array, summed once.
    rowWork_.assign(static_cast<std::size_t>(rows) + 1, 0.0);
    for (const SpriteOp& op : ops_) {
      const int top = std::clamp(op.top, 0, rows), bottom = std::clamp(op.bottom, top, rows);
      if (top == bottom) continue;
      const double perRow = std::abs(op.textureToDevice.determinant()) * op.pixels->width *
                            op.pixels->height / (bottom - top);
      rowWork_[top] += perRow;
      rowWork_[bottom] -= perRow;
    }
    for (int y = 1; y <= rows; ++y) rowWork_[y] += rowWork_[y - 1];
    rowWork_.pop_back();
    splitRowsByWork(rowWork_, parts, bandTops_);
  }
  auto drawBand = [&](int part) {
    const int y0 = parts > 1 ? bandTops_[part] : 0, y1 = parts > 1 ? bandTops_[part + 1] : rows;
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
