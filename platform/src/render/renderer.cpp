#include "platform/render/renderer.hpp"

#include <bit>
#include <cmath>

#include "display/texture_surface.hpp"
#include "render/capture_cache.hpp"
#include "render/canvas_surface.hpp"
#include "render/solid_fill.hpp"
#include "render/sprite_batch.hpp"
#include "render/surface_pool.hpp"
#include "render/tree_painter.hpp"
#include "render/triangle_scratches.hpp"
#include "platform/filters/scratch.hpp"
#include "render/worker_pool.hpp"

namespace platform {

Renderer::Renderer(int threads)
    : workers_(std::make_unique<WorkerPool>(threads > 0 ? threads : WorkerPool::defaultThreads())),
      scratch_(std::make_unique<FilterScratch>()), surfaces_(std::make_unique<SurfacePool>()),
      triangles_(std::make_unique<TriangleScratches>()),
      captures_(std::make_unique<CaptureCache>()) {}

Renderer::~Renderer() = default;

RenderStats Renderer::render(const Stage& stage, Canvas& canvas, Color background) {
  captures_->endFrame();
  triangles_->endFrame();
  RenderStats stats;
  const double scale = canvas.scale();
  {
    TreePainter painter(canvas.surface().surface, scale, *workers_, *scratch_, *surfaces_,
                        *triangles_, captures_->layers, stats, &captures_->still, &captures_->fresh);
    // The background, band by band with what is drawn over it.
    painter.fill(cairoSolidPixel(background, 1));
    painter.paint(stage, Affine::scaling(scale, scale), 1);
    painter.finish();
  }
  captures_->fresh.clear();
  cairo_surface_flush(canvas.surface().surface);
  return stats;
}

namespace {

// Where a capture of `wanted` lands: whole pixels of the screen at `scale` (so that the
// capture shows at its place without resampling), and the offset that maps content
// coordinates onto them.
constexpr std::uint64_t kDigestPrime = 0x100000001b3ull;  // FNV's, to fold the background in

struct CaptureArea {
  int width = 0, height = 0, scale = 1;
  Bounds content;
  Affine contentToPixels;
};

std::optional<CaptureArea> captureArea(const Bounds& wanted, const Bounds& screen, int scale) {
  const Bounds visible = wanted.intersect(screen);
  if (visible.empty()) return std::nullopt;
  const double x0 = std::floor(visible.xMin * scale), y0 = std::floor(visible.yMin * scale);
  const double x1 = std::ceil(visible.xMax * scale), y1 = std::ceil(visible.yMax * scale);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  CaptureArea area;
  area.width = static_cast<int>(x1 - x0);
  area.height = static_cast<int>(y1 - y0);
  area.scale = scale;
  area.content = Bounds{x0 / scale, y0 / scale, x1 / scale, y1 / scale};
  area.contentToPixels = Affine::translation(-x0, -y0) * Affine::scaling(scale, scale);
  return area;
}

struct CaptureTools {
  WorkerPool& workers;
  FilterScratch& scratch;
  SurfacePool& surfaces;
  TriangleScratches& triangles;
  CaptureCache& captures;
};

// Notes a capture of `object` the next frame may lay again in its place, in place of an
// earlier one of the same object.
void noteFresh(const DisplayObject& object, const Affine& parentToPixels, const Capture& capture,
               std::vector<FreshCapture>& fresh) {
  std::erase_if(fresh, [&](const FreshCapture& f) { return f.group == &object; });
  if (std::optional<FreshCapture> f = freshCapture(object, parentToPixels, capture.texture)) {
    fresh.push_back(std::move(*f));
  }
}

// Draws `object` (over `background` when given) into a new capture of `area`.
Capture drawCapture(const DisplayObject& object, const Affine& parentToPixels,
                    const CaptureArea& area, const Color* background, CaptureTools tools) {
  // A subtree that draws as it did for a kept capture gives that capture again.
  std::optional<DrawSignature> signature =
      drawSignature(object, parentToPixels, area.width, area.height);
  if (signature && background) {
    for (double v : {background->r, background->g, background->b, background->a}) {
      signature->digest = (signature->digest ^ std::bit_cast<std::uint64_t>(v)) * kDigestPrime;
    }
  }
  if (signature) {
    // Moved by whole pixels, the same pixels land elsewhere: the kept texture, placed anew.
    if (const Capture* kept = tools.captures.captures.find(signature->digest)) {
      Capture again{kept->texture, area.content};
      if (!background) noteFresh(object, parentToPixels, again, tools.captures.fresh);
      return again;
    }
  }
  cairo_surface_t* surface = tools.surfaces.surface(area.width, area.height, &tools.workers);
  if (background) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, background->r, background->g, background->b, background->a);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  RenderStats stats;
  {
    TreePainter painter(surface, area.scale, tools.workers, tools.scratch, tools.surfaces,
                        tools.triangles, tools.captures.layers, stats, &tools.captures.capturedStill);
    painter.paint(object, parentToPixels, 1);
    painter.finish();
  }
  cairo_surface_flush(surface);
  Capture capture{adoptSurface(surface), area.content};
  if (!background) noteFresh(object, parentToPixels, capture, tools.captures.fresh);
  if (signature && capture.texture) tools.captures.captures.keep(std::move(*signature), capture);
  return capture;
}

}  // namespace

std::optional<Capture> Renderer::capture(const DisplayObject& object, const Bounds& screen,
                                         int scale) {
  const auto area = captureArea(object.contentBounds(), screen, scale);
  if (!area) return std::nullopt;
  const Affine parentToContent = object.parent() ? object.parent()->contentTransform() : Affine{};
  return drawCapture(object, area->contentToPixels * parentToContent, *area, nullptr,
                     CaptureTools{*workers_, *scratch_, *surfaces_, *triangles_, *captures_});
}

Capture Renderer::captureStage(const Stage& stage, const Bounds& screen, int scale,
                               Color background) {
  const auto area = captureArea(screen, screen, scale);
  if (!area) return Capture{};
  return drawCapture(stage, area->contentToPixels, *area, &background,
                     CaptureTools{*workers_, *scratch_, *surfaces_, *triangles_, *captures_});
}

}  // namespace platform
