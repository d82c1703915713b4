#include "platform/render/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "render/canvas_surface.hpp"
#include "render/render_context.hpp"
#include "render/sprite_batch.hpp"
#include "render/worker_pool.hpp"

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
}

class TreePainter {
 public:
  TreePainter(cairo_t* cr, const RenderContext& base, Bounds device)
      : cr_(cr), ctx_(base), device_(device) {}

  void paint(const DisplayObject& object, const Affine& parentToDevice, double parentAlpha) {
    if (!object.isVisible || object.alpha <= 0) return;
    const Affine toDevice = parentToDevice * object.localTransform();
    // cairo refuses a singular matrix for good, and nothing of such an object shows anyway.
    if (!toDevice.invertible()) return;
    const double alpha = parentAlpha * std::min(object.alpha, 1.0);

    if (object.isGroup()) {
      const auto& group = static_cast<const Group&>(object);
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
      for (std::size_t i = 0; i < group.numChildren(); ++i) paint(group.child(i), toDevice, alpha);
      if (group.clips()) cairo_restore(cr_);
      ctx_ = outer;
      return;
    }

    if (toDevice.apply(object.localBounds()).intersect(device_).empty()) {
      ++stats.culled;
      return;
    }
    const cairo_matrix_t m = toCairo(toDevice);
    cairo_set_matrix(cr_, &m);
    cairo_set_operator(cr_, operatorFor(object.blendMode));
    ctx_.alpha = alpha;
    ctx_.toDevice = toDevice;
    object.draw(ctx_);
    ++stats.drawn;
  }

  RenderStats stats;

 private:
  cairo_t* cr_;
  RenderContext ctx_;
  Bounds device_;
};

}  // namespace

Renderer::Renderer(int threads)
    : workers_(std::make_unique<WorkerPool>(threads > 0 ? threads : WorkerPool::defaultThreads())),
      sprites_(std::make_unique<SpriteBatch>(*workers_)) {}

Renderer::~Renderer() = default;

RenderStats Renderer::render(const Stage& stage, Canvas& canvas, Color background) {
  cairo_t* cr = canvas.surface().cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
  cairo_paint(cr);

  const double scale = canvas.scale();
  RenderContext base;
  base.cr = cr;
  base.scale = scale;
  cairo_surface_t* surface = canvas.surface().surface;
  cairo_surface_flush(surface);
  base.pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  base.strideBytes = cairo_image_surface_get_stride(surface);
  base.width = base.clipX1 = canvas.pixelWidth();
  base.height = base.clipY1 = canvas.pixelHeight();
  base.sprites = sprites_.get();
  sprites_->begin(BlitTarget{base.pixels, base.strideBytes, base.width, base.height, 0, 0,
                             base.width, base.height});
  // Lines and strokes may reach a little past an object's box; keep a margin before culling.
  constexpr double margin = 4;
  TreePainter painter(cr, base,
                      Bounds{-margin * scale, -margin * scale, canvas.pixelWidth() + margin * scale,
                             canvas.pixelHeight() + margin * scale});
  painter.paint(stage, Affine::scaling(scale, scale), 1);
  sprites_->flush();
  cairo_surface_mark_dirty(surface);
  cairo_restore(cr);
  cairo_surface_flush(canvas.surface().surface);
  return painter.stats;
}

}  // namespace platform
