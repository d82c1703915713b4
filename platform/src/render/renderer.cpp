#include "platform/render/renderer.hpp"

#include <cmath>

#include "display/texture_surface.hpp"
#include "render/canvas_surface.hpp"
#include "render/sprite_batch.hpp"
#include "render/surface_pool.hpp"
#include "render/tree_painter.hpp"
#include "platform/filters/scratch.hpp"
#include "render/worker_pool.hpp"

namespace platform {

Renderer::Renderer(int threads)
    : workers_(std::make_unique<WorkerPool>(threads > 0 ? threads : WorkerPool::defaultThreads())),
      scratch_(std::make_unique<FilterScratch>()), surfaces_(std::make_unique<SurfacePool>()) {}

Renderer::~Renderer() = default;

RenderStats Renderer::render(const Stage& stage, Canvas& canvas, Color background) {
  cairo_t* cr = canvas.surface().cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
  cairo_paint(cr);
  cairo_restore(cr);

  RenderStats stats;
  const double scale = canvas.scale();
  TreePainter painter(canvas.surface().surface, scale, *workers_, *scratch_, *surfaces_, stats);
  painter.paint(stage, Affine::scaling(scale, scale), 1);
  painter.finish();
  cairo_surface_flush(canvas.surface().surface);
  return stats;
}

namespace {

// A transparent surface covering `content` at `scale`, with the offset that maps content
// coordinates onto it.
struct CaptureTarget {
  cairo_surface_t* surface = nullptr;
  Bounds content;
  Affine contentToPixels;
};

std::optional<CaptureTarget> captureTarget(const Bounds& wanted, const Bounds& screen, int scale,
                                          SurfacePool& surfaces) {
  const Bounds visible = wanted.intersect(screen);
  if (visible.empty()) return std::nullopt;
  // Whole pixels, so the capture shows at its place without resampling.
  const double x0 = std::floor(visible.xMin * scale), y0 = std::floor(visible.yMin * scale);
  const double x1 = std::ceil(visible.xMax * scale), y1 = std::ceil(visible.yMax * scale);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  CaptureTarget t;
  t.surface = surfaces.surface(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
  t.content = Bounds{x0 / scale, y0 / scale, x1 / scale, y1 / scale};
  t.contentToPixels = Affine::translation(-x0, -y0) * Affine::scaling(scale, scale);
  return t;
}

}  // namespace

std::optional<Capture> Renderer::capture(const DisplayObject& object, const Bounds& screen,
                                         int scale) {
  auto target = captureTarget(object.contentBounds(), screen, scale, *surfaces_);
  if (!target) return std::nullopt;
  RenderStats stats;
  {
    TreePainter painter(target->surface, scale, *workers_, *scratch_, *surfaces_, stats);
    const Affine parentToContent =
        object.parent() ? object.parent()->contentTransform() : Affine{};
    painter.paint(object, target->contentToPixels * parentToContent, 1);
    painter.finish();
  }
  cairo_surface_flush(target->surface);
  return Capture{adoptSurface(target->surface), target->content};
}

Capture Renderer::captureStage(const Stage& stage, const Bounds& screen, int scale,
                               Color background) {
  auto target = captureTarget(screen, screen, scale, *surfaces_);
  if (!target) return Capture{};
  cairo_t* cr = cairo_create(target->surface);
  cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
  cairo_paint(cr);
  cairo_destroy(cr);
  RenderStats stats;
  {
    TreePainter painter(target->surface, scale, *workers_, *scratch_, *surfaces_, stats);
    painter.paint(stage, target->contentToPixels, 1);
    painter.finish();
  }
  cairo_surface_flush(target->surface);
  return Capture{adoptSurface(target->surface), target->content};
}

}  // namespace platform
