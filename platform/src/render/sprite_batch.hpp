#pragma once
// Sprites queued by the renderer and drawn together, the canvas split into bands of rows that
// the worker threads draw at once; with them boxes of one colour (the background, panels,
// shades), gradients, and the triangles of distorted pictures, their coverage or their pixels
// drawn ahead. Each band applies every op in order, so the image is the same whatever the
// number of threads. Bands hold equal shares of the ops' pixels, not of the rows: particles
// and effects bunch up in a part of the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "render/deferred_triangle.hpp"
#include "render/queued_gradient.hpp"
#include "render/sprite_blit.hpp"
#include "render/triangle_scratches.hpp"
#include "render/worker_pool.hpp"

namespace platform {

struct SpriteOp {
  SpritePlan plan;  // its pixels kept alive by the image until the frame is drawn
  double area;      // device pixels it covers
  int clipX0, clipY0, clipX1, clipY1;
  int top, bottom;  // the device rows the sprite may touch: [top, bottom)
  int left = 0, right = 0;  // and its columns: [left, right)
  enum class Kind { Sprite, Solid, Fill, Triangle, Gradient } kind = Kind::Sprite;
  // A solid: one colour laid or multiplied over the clip's pixels; a fill: the clip's pixels
  // set to it.
  std::uint32_t solid = 0;  // premultiplied ARGB
  BlendMode solidMode = BlendMode::Normal;
  int index = 0;  // a triangle's or gradient's place in the batch's triangles or gradients
};

class SpriteBatch {
 public:
  SpriteBatch(WorkerPool& workers, TriangleScratches& scratches)
      : workers_(workers), scratches_(scratches) {}
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  void begin(const BlitTarget& canvas) { canvas_ = canvas; }
  // Queues a sprite, or says no (blend modes and sizes the blitter does not do).
  bool add(const PaddedPixels& pixels, const Affine& textureToDevice, double alpha, BlendMode mode,
           int clipX0, int clipY0, int clipX1, int clipY1);
  // Queues one colour (`solid`, premultiplied) laid or multiplied over pixels [x0, x1) x [y0, y1).
  void addSolid(std::uint32_t solid, BlendMode mode, int x0, int y0, int x1, int y1);
  // Queues pixels [x0, x1) x [y0, y1) set to `pixel` (premultiplied).
  void addFill(std::uint32_t pixel, int x0, int y0, int x1, int y1);
  // Queues a triangle to be drawn on the worker threads (its coverage or scratch and its box
  // are the batch's to set), or says no when it needs a scratch and none is free; the texture
  // is referenced, not taken.
  bool addTriangle(DeferredTriangle triangle);
  // Queues a gradient over its pixels.
  void addGradient(QueuedGradient gradient);
  // Draws everything queued.
  void flush();
  // Forgets everything queued, for what comes next covers every pixel it would have drawn.
  void drop();
  bool empty() const { return ops_.empty(); }
  // Whether anything queued may touch the device pixels under `box`.
  bool touches(const Bounds& box) const;

 private:
  void push(const SpriteOp& op);
  void addBox(SpriteOp::Kind kind, std::uint32_t pixel, BlendMode mode, int x0, int y0, int x1,
              int y1);

  WorkerPool& workers_;
  TriangleScratches& scratches_;
  BlitTarget canvas_;
  std::vector<SpriteOp> ops_;
  std::vector<DeferredTriangle> triangles_;
  std::vector<QueuedGradient> gradients_;
  std::vector<std::unique_ptr<TriangleCoverage>> coverages_;  // kept: the first taken are queued
  std::size_t coveragesTaken_ = 0;
  int queuedX0_ = 0, queuedY0_ = 0, queuedX1_ = 0, queuedY1_ = 0;  // every queued op's box
  double area_ = 0;  // device pixels the queued sprites cover, to decide on threads
  std::vector<double> rowWork_;  // reused: sprite pixels per row, then summed down the rows
  std::vector<int> bandTops_;    // reused: band i draws rows [bandTops_[i], bandTops_[i + 1])
};

// Splits rows [0, rows) into `parts` bands of about equal work, given the work of each row
// (added up in place, so rowWork ends as the running total): tops has parts + 1 entries, the
// first 0 and the last `rows`.
void splitRowsByWork(std::vector<double>& rowWork, int parts, std::vector<int>& tops);

}  // namespace platform
