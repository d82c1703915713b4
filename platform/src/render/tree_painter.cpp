#include "render/tree_painter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>

#include "platform/display/image.hpp"
#include "platform/display/mask.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/filters/apply.hpp"
#include "display/texture_surface.hpp"
#include "render/cover.hpp"

namespace platform {
namespace {

cairo_operator_t operatorFor(BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: return CAIRO_OPERATOR_ADD;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Normal: break;
  }
  return CAIRO_OPERATOR_OVER;
}

cairo_matrix_t toCairo(const Affine& m) { return cairo_matrix_t{m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// The device clip a clipping group adds: a pixel rectangle while the group is axis-aligned.
void narrowClip(RenderContext& ctx, const Affine& toDevice, const Bounds& box) {
  if (toDevice.b != 0 || toDevice.c != 0) {
    ctx.clipIsRectangle = false;
    return;
  }
  const Bounds d = toDevice.apply(box);
  // cairo covers a pixel that the clip edge cuts by more than half; round the same way.
  ctx.clipX0 = std::max(ctx.clipX0, static_cast<int>(std::lround(d.xMin)));
  ctx.clipY0 = std::max(ctx.clipY0, static_cast<int>(std::lround(d.yMin)));
  ctx.clipX1 = std::min(ctx.clipX1, static_cast<int>(std::lround(d.xMax)));
  ctx.clipY1 = std::min(ctx.clipY1, static_cast<int>(std::lround(d.yMax)));
  ctx.areaY0 = std::max(ctx.areaY0, static_cast<int>(std::lround(d.yMin)));
  ctx.areaY1 = std::min(ctx.areaY1, static_cast<int>(std::lround(d.yMax)));
}

void applyLayerFilter(cairo_surface_t* layer, const Filter& filter, FilterScratch& scratch,
                      double scale, WorkerPool& workers) {
  cairo_surface_flush(layer);
  PixelView view{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer)),
                 cairo_image_surface_get_width(layer), cairo_image_surface_get_height(layer),
                 cairo_image_surface_get_stride(layer)};
  // The sprite workers are idle here: the layer's sprites are drawn.
  const FilterParallel parallel{workers.parts(),
                                [&workers](const std::function<void(int)>& work) { workers.run(work); }};
  applyFilter(filter, view, scratch, scale, parallel);
  cairo_surface_mark_dirty(layer);
}

// Multiplies every layer pixel by the mask's coverage at that pixel's centre.
void applyMask(cairo_surface_t* layer, int x0, int y0, const Affine& objectToDevice,
               const DisplayObject& object) {
  const Mask& mask = *object.mask();
  if (object.maskScaleX == 0 || object.maskScaleY == 0) {
    cairo_t* cr = cairo_create(layer);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return;
  }
  // Device pixel -> object local -> mask pixel (the mask centred on maskX, maskY).
  const Affine toMask = Affine::translation(mask.width() / 2.0, mask.height() / 2.0) *
                        Affine::scaling(1 / object.maskScaleX, 1 / object.maskScaleY) *
                        Affine::translation(-object.maskX, -object.maskY) * objectToDevice.inverse();
  cairo_surface_flush(layer);
  auto* data = cairo_image_surface_get_data(layer);
  const int stride = cairo_image_surface_get_stride(layer);
  const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
  for (int py = 0; py < h; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(py) * stride);
    for (int px = 0; px < w; ++px) {
      if (row[px] == 0) continue;
      const Point m = toMask.apply(Point{x0 + px + 0.5, y0 + py + 0.5});
      const std::uint32_t c = mask.coverage(m.x, m.y);
      if (c == 255) continue;
      const std::uint32_t p = row[px];
      const std::uint32_t rb = (((p & 0x00ff00ffu) * c + 0x00800080u) >> 8) & 0x00ff00ffu;
      const std::uint32_t ag = ((((p >> 8) & 0x00ff00ffu) * c + 0x00800080u)) & 0xff00ff00u;
      row[px] = rb | ag;
    }
  }
  cairo_surface_mark_dirty(layer);
}

// Where a leaf draws through cairo, for the kinds whose drawing keeps to their reach; nothing
// for the others (lines' mitred joins, the game's own leaves).
std::optional<Bounds> cairoReach(const DisplayObject& object, const Affine& toDevice) {
  const std::type_info& type = typeid(object);
  if (type != typeid(Text) && type != typeid(Image) && type != typeid(Rect) &&
      type != typeid(RoundedRect) && type != typeid(Circle)) {
    return std::nullopt;
  }
  return SubtreeFactsMemo::leafReach(object, toDevice);
}

}  // namespace

TreePainter::TreePainter(cairo_surface_t* surface, double scale, WorkerPool& workers,
                         FilterScratch& scratch, SurfacePool& surfaces,
                         TriangleScratches& triangles, KeptPictures& layers, RenderStats& stats,
                         StillPictures* still, const std::vector<FreshCapture>* fresh)
    : cr_(cairo_create(surface)), workers_(workers), scratch_(scratch), surfaces_(surfaces),
      triangles_(triangles), keptLayers_(layers), sprites_(workers, triangles), stats_(stats),
      still_(still), fresh_(fresh) {
  cairo_surface_flush(surface);
  ctx_.cr = cr_;
  ctx_.scale = scale;
  ctx_.sprites = &sprites_;
  ctx_.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  ctx_.strideBytes = cairo_image_surface_get_stride(surface);
  ctx_.width = ctx_.clipX1 = cairo_image_surface_get_width(surface);
  ctx_.height = ctx_.clipY1 = ctx_.areaY1 = cairo_image_surface_get_height(surface);
  sprites_.begin(BlitTarget{ctx_.pixels, ctx_.strideBytes, ctx_.width, ctx_.height, 0, 0,
                            ctx_.width, ctx_.height});
  // Lines and strokes may reach a little past an object's box; keep a margin before culling.
  const double margin = 4 * scale;
  device_ = Bounds{-margin, -margin, ctx_.width + margin, ctx_.height + margin};
  if (still_) facts_.emplace(ctx_.width, ctx_.height, scale, &still_->history());
}

TreePainter::~TreePainter() { cairo_destroy(cr_); }

void TreePainter::fill(std::uint32_t pixel) {
  sprites_.addFill(pixel, 0, 0, ctx_.width, ctx_.height);
}

void TreePainter::finish() {
  if (sprites_.empty()) return;
  sprites_.flush();
  queuedLayers_.clear();
  cairo_surface_mark_dirty(cairo_get_target(cr_));
}

void TreePainter::paint(const DisplayObject& object, const Affine& parentToDevice,
                        double parentAlpha) {
  if (!object.isVisible || object.alpha <= 0) return;
  const Affine toDevice = parentToDevice * object.localTransform();
  // cairo refuses a singular matrix for good, and nothing of such an object shows anyway.
  if (!toDevice.invertible()) return;
  double ownAlpha = std::min(object.alpha, 1.0);
  if (layerRoot_) {
    layerRoot_ = false;  // the layer is being drawn: draw the object itself into it
    if (rootAlphaApart_) ownAlpha = 1;
  } else if (needsLayer(object)) {
    paintLayer(object, toDevice, parentAlpha);  // the layer applies the object's own alpha
    return;
  }
  const double alpha = parentAlpha * ownAlpha;
  if (drawingRows_ && outsideRows(object, toDevice, alpha)) return;
  if (object.isGroup()) {
    paintGroup(static_cast<const Group&>(object), toDevice, alpha);
  } else {
    paintLeaf(object, toDevice, alpha);
  }
}

void TreePainter::paintGroup(const Group& group, const Affine& toDevice, double alpha) {
  if (still_ && ctx_.clipIsRectangle && !drawingRows_ && paintStill(group, toDevice, alpha)) return;
  drawGroup(group, toDevice, alpha);
}

std::size_t TreePainter::layFreshCapture(const Group& group, std::size_t first,
                                         const Affine& toDevice) {
  if (!fresh_) return first;
  for (const FreshCapture& capture : *fresh_) {
    const std::size_t end =
        capturedRunEnd(capture, group, first, toDevice, ctx_.width, ctx_.height);
    if (end == first) continue;
    // From the cover on, the capture's pixels are the target's (it is the target's size):
    // copied over it whole, on the workers, over nothing queued (the background), which they
    // would hide.
    cairo_surface_t* pixels = cairoSurface(*capture.texture);
    cairo_surface_flush(pixels);
    const TargetPixels from{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pixels)),
                            cairo_image_surface_get_stride(pixels)};
    sprites_.drop();
    cairo_surface_flush(cairo_get_target(cr_));
    copyBox(from, TargetPixels{ctx_.pixels, ctx_.strideBytes},
            PixelBox{0, 0, ctx_.width, ctx_.height}, workers_);
    cairo_surface_mark_dirty(cairo_get_target(cr_));
    return end;
  }
  return first;
}

void TreePainter::drawGroup(const Group& group, const Affine& toDevice, double alpha) {
  const RenderContext outer = ctx_;
  if (group.clips()) {
    const Bounds box = group.clipBox();
    if (toDevice.apply(box).intersect(device_).empty()) return;
    narrowClip(ctx_, toDevice, box);
    cairo_save(cr_);
    const cairo_matrix_t m = toCairo(toDevice);
    cairo_set_matrix(cr_, &m);
    cairo_rectangle(cr_, box.xMin, box.yMin, box.width(), box.height());
    cairo_clip(cr_);
    cairo_identity_matrix(cr_);
  }
  // Children under one that paints over the whole target cannot show: start from it. Not
  // under a clip, whose edge pixels are blended with what lies below them.
  std::size_t first = 0;
  if (!ctx_.clipped && !group.clips()) {
    if (const std::optional<std::size_t> cover =
            coverIndex(group, toDevice, alpha, ctx_.width, ctx_.height)) {
      first = layFreshCapture(group, *cover, toDevice);
    }
  }
  const bool runs = still_ && ctx_.clipIsRectangle && !drawingRows_;
  if (group.clips()) ctx_.clipped = true;
  if (runs) {
    paintChildren(group, first, toDevice, alpha);
  } else {
    for (std::size_t i = first; i < group.numChildren(); ++i) {
      paint(group.child(i), toDevice, alpha);
    }
  }
  if (group.clips()) cairo_restore(cr_);
  ctx_ = outer;
}

void TreePainter::paintLeaf(const DisplayObject& object, const Affine& toDevice, double alpha) {
  if (toDevice.apply(object.localBounds()).intersect(device_).empty()) {
    ++stats_.culled;
    return;
  }
  const cairo_matrix_t m = toCairo(toDevice);
  cairo_set_matrix(cr_, &m);
  cairo_set_operator(cr_, operatorFor(object.blendMode));
  ctx_.alpha = alpha;
  ctx_.toDevice = toDevice;
  ctx_.drawsWithin = cairoReach(object, toDevice);
  object.draw(ctx_);
  ctx_.drawsWithin.reset();
  ++stats_.drawn;
}

void TreePainter::paintLayer(const DisplayObject& object, const Affine& toDevice,
                             double parentAlpha) {
  // The layer covers the object's pixels on the target, and what its filter spreads them to.
  const Filter* filter = activeFilter(object);
  Bounds box = toDevice.apply(object.localBounds());
  if (!box.empty()) {
    const double reach =
        (filter ? filterReach(*filter, ctx_.scale) : 0) + std::max(object.layerReach, 0.0) * ctx_.scale;
    box = Bounds{box.xMin - reach, box.yMin - reach, box.xMax + reach, box.yMax + reach};
  }
  // The layer spans the clip's rows, not only those being drawn anew.
  box = box.intersect(
      Bounds{double(ctx_.clipX0), double(ctx_.areaY0), double(ctx_.clipX1), double(ctx_.areaY1)});
  if (box.empty() || box.yMax <= ctx_.clipY0 || box.yMin >= ctx_.clipY1) return;
  const int x0 = static_cast<int>(std::floor(box.xMin)), y0 = static_cast<int>(std::floor(box.yMin));
  const int x1 = static_cast<int>(std::ceil(box.xMax)), y1 = static_cast<int>(std::ceil(box.yMax));
  if (x1 <= x0 || y1 <= y0) return;
  // A masked leaf with no filter differs at another alpha only by that alpha: it is drawn and
  // kept at full alpha and faded as it is laid, so a pulsing one is drawn once.
  const bool alphaApart = !object.isGroup() && !filter && object.mask() && object.alpha < 1;
  const double layerAlpha = alphaApart ? object.alpha : 1;
  const Affine parentToDevice = toDevice * object.localTransform().inverse();
  // The object's parent transform, moved so the layer's corner is (0, 0).
  const Affine parentToLayer = Affine::translation(-x0, -y0) * parentToDevice;
  // A layer that draws as a kept one did is that one: the still shot behind an overlay, a
  // post effect's still over a base that stands still.
  std::optional<DrawSignature> signature =
      drawSignature(object, parentToLayer, x1 - x0, y1 - y0, alphaApart);
  std::shared_ptr<Texture> layer;
  if (signature) {
    if (const Capture* kept = keptLayers_.find(signature->digest)) layer = kept->texture;
  }
  if (!layer) {
    layer = drawLayer(object, parentToLayer, x0, y0, x1 - x0, y1 - y0, toDevice, alphaApart);
    if (!layer) return;
    if (signature) keptLayers_.keep(std::move(*signature), Capture{layer, Bounds{}});
  }
  // Laid like a sprite where the clip allows, unfaded: the workers blend its rows in place,
  // in order with the sprites around it. Else cairo lays it.
  if (ctx_.clipIsRectangle && parentAlpha >= 1) {
    std::shared_ptr<const PaddedPixels> pixels = paddedPixels(*layer);
    if (pixels && sprites_.add(*pixels, Affine::translation(x0, y0), layerAlpha, object.blendMode,
                               ctx_.clipX0, ctx_.clipY0, ctx_.clipX1, ctx_.clipY1)) {
      queuedLayers_.push_back(std::move(pixels));
      ++stats_.drawn;
      return;
    }
  }
  cairo_t* cr = ctx_.cairo();  // draws what is queued first, so the layer lands in order
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, operatorFor(object.blendMode));
  cairo_set_source_surface(cr, cairoSurface(*layer), x0, y0);
  cairo_paint_with_alpha(cr, parentAlpha * layerAlpha);
  cairo_restore(cr);
  ++stats_.drawn;
}

std::shared_ptr<Texture> TreePainter::drawLayer(const DisplayObject& object,
                                                const Affine& parentToLayer, int x0, int y0,
                                                int width, int height, const Affine& toDevice,
                                                bool alphaApart) {
  cairo_surface_t* layer = surfaces_.surface(width, height, &workers_);
  {
    TreePainter inner(layer, ctx_.scale, workers_, scratch_, surfaces_, triangles_, keptLayers_,
                      stats_);
    inner.layerRoot_ = true;
    inner.rootAlphaApart_ = alphaApart;
    inner.paint(object, parentToLayer, 1);
    inner.finish();
  }
  if (const Filter* filter = activeFilter(object)) {
    applyLayerFilter(layer, *filter, scratch_, ctx_.scale, workers_);
  }
  if (object.mask()) applyMask(layer, x0, y0, toDevice, object);
  cairo_surface_flush(layer);
  return adoptSurface(layer);
}

}  // namespace platform
