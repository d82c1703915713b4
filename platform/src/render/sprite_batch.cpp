#include "render/sprite_batch.hpp"

#include <algorithm>
#include <cmath>

#include "render/solid_fill.hpp"

namespace platform {
namespace {
// Sprite pixels worth a thread: some tens of microseconds of blending, more than waking a
// worker costs. Fewer pixels are drawn by fewer threads, below this by the caller's alone.
constexpr double kAreaPerThread = 40000;
// Bands a thread draws on average: a thread that is held up leaves its share to the others,
// and a frame waits at most for the band it is drawing.
constexpr int kBandsPerPart = 4;

// The texels the blitter samples, about: those within the ink's box, or all of them.
double inkTexels(const PaddedPixels& pixels) {
  if (!pixels.ink) return double(pixels.width) * pixels.height;
  // Padded columns and rows, the border left out.
  const auto span = [](int lo, int hi, int size) {
    return std::max(0, std::min(hi - 1, size) - std::max(lo - 1, 0));
  };
  return double(span(pixels.ink->x0, pixels.ink->x1, pixels.width)) *
         span(pixels.ink->y0, pixels.ink->y1, pixels.height);
}

// The target's clip, every pixel set to `pixel`.
void fillPixels(const BlitTarget& target, std::uint32_t pixel) {
  for (int y = target.clipY0; y < target.clipY1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * target.strideBytes);
    std::fill(row + target.clipX0, row + target.clipX1, pixel);
  }
}

}  // namespace

SpriteBatch::~SpriteBatch() { drop(); }

bool SpriteBatch::add(const PaddedPixels& pixels, const Affine& textureToDevice, double alpha,
                      BlendMode mode, int clipX0, int clipY0, int clipX1, int clipY1) {
  // Worked out once, not again for each band the sprite crosses.
  SpriteOp op;
  if (!planSprite(pixels, textureToDevice, alpha, mode, BlitVectors::Widest, op.plan)) return false;
  if (!op.plan.source) return true;  // nothing shows
  // The rows the blitter would draw in, so that a band the sprite misses passes it by at once.
  op.top = std::max(clipY0, op.plan.y0);
  op.bottom = std::min(clipY1, op.plan.y1);
  if (op.top >= op.bottom || std::max(clipX0, op.plan.x0) >= std::min(clipX1, op.plan.x1)) {
    return true;
  }
  op.clipX0 = clipX0;
  op.clipY0 = clipY0;
  op.clipX1 = clipX1;
  op.clipY1 = clipY1;
  // No more than the pixels of its box within the clip.
  const double box =
      double(std::min(clipX1, op.plan.x1) - std::max(clipX0, op.plan.x0)) * (op.bottom - op.top);
  op.area = std::min(box, std::abs(textureToDevice.determinant()) * inkTexels(pixels));
  op.left = std::max(clipX0, op.plan.x0);
  op.right = std::min(clipX1, op.plan.x1);
  push(op);
  return true;
}

void SpriteBatch::addSolid(std::uint32_t solid, BlendMode mode, int x0, int y0, int x1, int y1) {
  addBox(SpriteOp::Kind::Solid, solid, mode, x0, y0, x1, y1);
}

void SpriteBatch::addFill(std::uint32_t pixel, int x0, int y0, int x1, int y1) {
  addBox(SpriteOp::Kind::Fill, pixel, BlendMode::Normal, x0, y0, x1, y1);
}

void SpriteBatch::addBox(SpriteOp::Kind kind, std::uint32_t pixel, BlendMode mode, int x0, int y0,
                         int x1, int y1) {
  SpriteOp op;
  op.clipX0 = std::max(x0, 0);
  op.clipY0 = op.top = std::max(y0, 0);
  op.clipX1 = std::min(x1, canvas_.width);
  op.clipY1 = op.bottom = std::min(y1, canvas_.height);
  if (op.clipX0 >= op.clipX1 || op.top >= op.bottom) return;
  op.kind = kind;
  op.solid = pixel;
  op.solidMode = mode;
  op.area = double(op.clipX1 - op.clipX0) * (op.bottom - op.top);
  op.left = op.clipX0;
  op.right = op.clipX1;
  push(op);
}

bool SpriteBatch::addTriangle(DeferredTriangle triangle) {
  if (coveragesTaken_ == coverages_.size()) {
    coverages_.push_back(std::make_unique<TriangleCoverage>());
  }
  if (planComposite(triangle, *coverages_[coveragesTaken_], canvas_.width, canvas_.height)) {
    triangle.coverage = coverages_[coveragesTaken_++].get();
  } else {
    triangle.scratch = scratches_.take(canvas_.width, canvas_.height);
    if (!triangle.scratch) return false;
    boundTriangle(triangle, canvas_.width, canvas_.height);
    if (triangle.x0 >= triangle.x1 || triangle.y0 >= triangle.y1) {  // off the target
      scratches_.giveBack(triangle.scratch);
      return true;
    }
  }
  cairo_surface_reference(triangle.texture);
  SpriteOp op;
  op.kind = SpriteOp::Kind::Triangle;
  op.index = static_cast<int>(triangles_.size());
  op.clipX0 = triangle.x0;
  op.clipX1 = triangle.x1;
  op.clipY0 = op.top = triangle.y0;
  op.clipY1 = op.bottom = triangle.y1;
  op.area = double(triangle.x1 - triangle.x0) * (triangle.y1 - triangle.y0);
  op.left = triangle.x0;
  op.right = triangle.x1;
  push(op);
  triangles_.push_back(triangle);
  return true;
}

void SpriteBatch::addGradient(QueuedGradient gradient) {
  SpriteOp op;
  op.kind = SpriteOp::Kind::Gradient;
  op.index = static_cast<int>(gradients_.size());
  op.clipX0 = op.left = gradient.x0;
  op.clipX1 = op.right = gradient.x1;
  op.clipY0 = op.top = gradient.y0;
  op.clipY1 = op.bottom = gradient.y1;
  op.area = double(gradient.x1 - gradient.x0) * (gradient.y1 - gradient.y0);
  push(op);
  gradients_.push_back(std::move(gradient));
}

void SpriteBatch::push(const SpriteOp& op) {
  if (ops_.empty()) {
    queuedX0_ = op.left;
    queuedY0_ = op.top;
    queuedX1_ = op.right;
    queuedY1_ = op.bottom;
  } else {
    queuedX0_ = std::min(queuedX0_, op.left);
    queuedY0_ = std::min(queuedY0_, op.top);
    queuedX1_ = std::max(queuedX1_, op.right);
    queuedY1_ = std::max(queuedY1_, op.bottom);
  }
  area_ += op.area;
  ops_.push_back(op);
}

bool SpriteBatch::touches(const Bounds& box) const {
  if (ops_.empty()) return false;
  const auto outward = [](double v, bool low) {
    return static_cast<int>(std::clamp(low ? std::floor(v) : std::ceil(v), -1e9, 1e9));
  };
  const int x0 = outward(box.xMin, true), y0 = outward(box.yMin, true);
  const int x1 = outward(box.xMax, false), y1 = outward(box.yMax, false);
  const auto meets = [&](int left, int top, int right, int bottom) {
    return left < x1 && x0 < right && top < y1 && y0 < bottom;
  };
  if (!meets(queuedX0_, queuedY0_, queuedX1_, queuedY1_)) return false;
  return std::any_of(ops_.begin(), ops_.end(), [&](const SpriteOp& op) {
    return meets(op.left, op.top, op.right, op.bottom);
  });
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
  // The triangles first, each on a thread of its own, as their drawing is most of theirs.
  if (!triangles_.empty()) {
    const int count = static_cast<int>(triangles_.size());
    workers_.run(count, [&](int i) { drawTriangle(triangles_[i]); }, count);
  }
  const int parts = static_cast<int>(
      std::clamp(std::ceil(area_ / kAreaPerThread), 1.0, double(workers_.parts())));
  const int rows = canvas_.height;
  if (parts > 1) {
    // Each sprite's pixels spread evenly over its rows: a difference array, summed once.
    rowWork_.assign(static_cast<std::size_t>(rows) + 1, 0.0);
    for (const SpriteOp& op : ops_) {
      const int top = std::clamp(op.top, 0, rows), bottom = std::clamp(op.bottom, top, rows);
      if (top == bottom) continue;
      const double perRow = op.area / (bottom - top);
      rowWork_[top] += perRow;
      rowWork_[bottom] -= perRow;
    }
    for (int y = 1; y <= rows; ++y) rowWork_[y] += rowWork_[y - 1];
    rowWork_.pop_back();
    splitRowsByWork(rowWork_, parts * kBandsPerPart, bandTops_);
  }
  const int bands = parts > 1 ? static_cast<int>(bandTops_.size()) - 1 : 1;
  auto drawBand = [&](int band) {
    const int y0 = parts > 1 ? bandTops_[band] : 0, y1 = parts > 1 ? bandTops_[band + 1] : rows;
    BlitTarget target = canvas_;
    for (const SpriteOp& op : ops_) {
      target.clipX0 = op.clipX0;
      target.clipX1 = op.clipX1;
      target.clipY0 = std::max(op.top, y0);
      target.clipY1 = std::min(op.bottom, y1);
      if (target.clipY0 >= target.clipY1) continue;
      switch (op.kind) {
        case SpriteOp::Kind::Sprite:
          drawPlanned(target, op.plan);
          break;
        case SpriteOp::Kind::Solid:
          fillSolidPixels(target, op.solid, op.solidMode, op.clipX0, op.clipY0, op.clipX1,
                          op.clipY1);
          break;
        case SpriteOp::Kind::Fill:
          fillPixels(target, op.solid);
          break;
        case SpriteOp::Kind::Triangle:
          layTriangle(triangles_[op.index], target, target.clipY0, target.clipY1);
          break;
        case SpriteOp::Kind::Gradient:
          drawGradientRows(gradients_[op.index], target, target.clipY0, target.clipY1);
          break;
      }
    }
  };
  if (parts == 1) {
    drawBand(0);
  } else {
    workers_.run(bands, drawBand, parts);
  }
  drop();
}

void SpriteBatch::drop() {
  ops_.clear();
  for (DeferredTriangle& triangle : triangles_) releaseTriangle(triangle, scratches_);
  triangles_.clear();
  gradients_.clear();
  coveragesTaken_ = 0;
  area_ = 0;
}

}  // namespace platform
