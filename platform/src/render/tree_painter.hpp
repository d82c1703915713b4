#pragma once
// One walk of a display tree into one pixel target: transforms, alpha, clips, culling, blend
// modes, the sprite queue, and offscreen layers for objects that need them (masks, filters).
#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/filters/scratch.hpp"
#include "platform/render/renderer.hpp"
#include "render/capture_cache.hpp"
#include "render/render_context.hpp"
#include "render/sprite_batch.hpp"
#include "render/surface_pool.hpp"
#include "render/worker_pool.hpp"

namespace platform {

class TreePainter {
 public:
  // Draws into `surface` (an ARGB32 image surface) at `scale` device pixels a content unit.
  // Filtered and masked layers that draw as a kept one did are taken from `layers`.
  TreePainter(cairo_surface_t* surface, double scale, WorkerPool& workers, FilterScratch& scratch,
              SurfacePool& surfaces, KeptPictures& layers, RenderStats& stats);
  ~TreePainter();
  TreePainter(const TreePainter&) = delete;
  TreePainter& operator=(const TreePainter&) = delete;

  // Draws `object` and its subtree; `parentToDevice` maps its parent's coordinates to pixels.
  void paint(const DisplayObject& object, const Affine& parentToDevice, double parentAlpha);
  // Draws what is still queued. Call before reading the pixels.
  void finish();

 private:
  void paintGroup(const Group& group, const Affine& toDevice, double alpha);
  void paintLeaf(const DisplayObject& object, const Affine& toDevice, double alpha);
  // Draws the object alone into a layer of its own, masks and filters it there, then lays the
  // layer over the target with the object's alpha and blend mode.
  void paintLayer(const DisplayObject& object, const Affine& toDevice, double parentAlpha);
  // The object drawn, filtered and masked into a new width x height layer whose corner lies
  // at device pixel (x0, y0).
  std::shared_ptr<Texture> drawLayer(const DisplayObject& object, const Affine& parentToLayer,
                                     int x0, int y0, int width, int height,
                                     const Affine& toDevice, bool alphaApart);

  cairo_t* cr_;
  WorkerPool& workers_;
  FilterScratch& scratch_;
  SurfacePool& surfaces_;
  KeptPictures& keptLayers_;
  SpriteBatch sprites_;
  // Layers queued in sprites_, held until they are drawn.
  std::vector<std::shared_ptr<const PaddedPixels>> queuedLayers_;
  RenderStats& stats_;
  RenderContext ctx_;
  Bounds device_;  // the target's pixels with a margin, for culling
  bool layerRoot_ = false;  // the object being painted is the root of the layer it makes
  bool rootAlphaApart_ = false;  // ... drawn at full alpha, its own laid with the layer
};

}  // namespace platform
