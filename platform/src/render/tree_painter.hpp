#pragma once
// One walk of a display tree into one pixel target: transforms, alpha, clips, culling, blend
// modes, the sprite queue, and offscreen layers for objects that need them (masks, filters).
// The frame's own painter also lays groups that stand still from their kept pictures.
#include <cairo.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/filters/scratch.hpp"
#include "platform/render/renderer.hpp"
#include "render/capture_cache.hpp"
#include "render/fresh_captures.hpp"
#include "render/render_context.hpp"
#include "render/sprite_batch.hpp"
#include "render/still_pictures.hpp"
#include "render/subtree_facts.hpp"
#include "render/surface_pool.hpp"
#include "render/triangle_scratches.hpp"
#include "render/worker_pool.hpp"

namespace platform {

class TreePainter {
 public:
  // Draws into `surface` (an ARGB32 image surface) at `scale` device pixels a content unit.
  // Filtered and masked layers that draw as a kept one did are taken from `layers`; groups
  // that stand still are laid from `still` when given.
  // Groups captured since the last frame lay their captures from `fresh` where they may.
  TreePainter(cairo_surface_t* surface, double scale, WorkerPool& workers, FilterScratch& scratch,
              SurfacePool& surfaces, TriangleScratches& triangles, KeptPictures& layers,
              RenderStats& stats,
              StillPictures* still = nullptr, const std::vector<FreshCapture>* fresh = nullptr);
  ~TreePainter();
  TreePainter(const TreePainter&) = delete;
  TreePainter& operator=(const TreePainter&) = delete;

  // Sets every pixel of the target to `pixel` (premultiplied), on the workers with the sprites.
  void fill(std::uint32_t pixel);
  // Draws `object` and its subtree; `parentToDevice` maps its parent's coordinates to pixels.
  void paint(const DisplayObject& object, const Affine& parentToDevice, double parentAlpha);
  // Draws what is still queued. Call before reading the pixels.
  void finish();

 private:
  void paintGroup(const Group& group, const Affine& toDevice, double alpha);
  // Lays the pixels of a capture taken this frame for the group's children from its cover
  // `first` on, where they draw as they did for it; the index of the first child still to draw.
  std::size_t layFreshCapture(const Group& group, std::size_t first, const Affine& toDevice);
  void drawGroup(const Group& group, const Affine& toDevice, double alpha);
  // A group whole, or a run of its children [first, last), as a kept picture stands for it.
  struct StillPiece {
    const Group* group = nullptr;
    std::size_t first = 0, last = 0;
    bool whole = true;
    Affine toDevice;
    double alpha = 1;
    std::uint64_t digest = 0, shape = 0;
    Bounds reach;
    double cost = 0;
  };
  // Lays the group's kept picture, or draws it and keeps one; false when the group is to be
  // drawn as usual.
  bool paintStill(const Group& group, const Affine& toDevice, double alpha);
  // Paints the group's children from `first` on; runs of them that stand still while others
  // change are laid from kept pictures of their own.
  void paintChildren(const Group& group, std::size_t first, const Affine& toDevice, double alpha);
  // Lays the piece's kept picture, mends it, or draws the piece and keeps one; false when the
  // piece is to be drawn as usual.
  bool layOrKeep(const StillPiece& piece);
  void drawPiece(const StillPiece& piece);
  // Adds what the piece's objects name to `held`.
  static void holdResources(const StillPiece& piece, HeldResources& held);
  // Draws the piece with the target's pixels over `box` kept before and after.
  void drawKeeping(const StillPiece& piece, StillPicture& p);
  // Lays the kept picture outside `redo` and draws the piece anew within those rows, keeping
  // their pixels before and after.
  void mendRows(const StillPiece& piece, StillPicture& p, const RowSpans& redo);
  // Draws the piece within rows [y0, y1) alone.
  void drawRows(const StillPiece& piece, int y0, int y1);
  // While drawing some rows alone: whether a leaf or a digested group reaches none of them.
  bool outsideRows(const DisplayObject& object, const Affine& toDevice, double alpha) const;
  // The target's pixels, with everything queued drawn.
  std::uint32_t* settledPixels();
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
  TriangleScratches& triangles_;
  KeptPictures& keptLayers_;
  SpriteBatch sprites_;
  // Layers queued in sprites_, held until they are drawn.
  std::vector<std::shared_ptr<const PaddedPixels>> queuedLayers_;
  RenderStats& stats_;
  StillPictures* still_;
  const std::vector<FreshCapture>* fresh_;
  std::optional<SubtreeFactsMemo> facts_;  // while still_ is given
  RenderContext ctx_;
  Bounds device_;  // the target's pixels with a margin, for culling
  bool layerRoot_ = false;  // the object being painted is the root of the layer it makes
  bool rootAlphaApart_ = false;  // ... drawn at full alpha, its own laid with the layer
  bool drawingRows_ = false;  // within drawRows(): nothing is laid or kept meanwhile
};

}  // namespace platform
