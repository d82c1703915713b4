#pragma once
// A sprite batch on three worker threads over a test's CairoTarget, and the render context a
// leaf drawn there gets: what the renderer's queued paths are exercised through.
#include "cairo_target.hpp"
#include "render/render_context.hpp"
#include "render/sprite_batch.hpp"
#include "render/triangle_scratches.hpp"
#include "render/worker_pool.hpp"

namespace platform {

struct SpriteQueue {
  WorkerPool workers{3};
  TriangleScratches scratches;
  SpriteBatch sprites{workers, scratches};
  RenderContext context(CairoTarget& t) {
    sprites.begin(BlitTarget{t.pixels.data(), t.width * 4, t.width, t.height, 0, 0, t.width,
                             t.height});
    RenderContext ctx;
    ctx.cr = t.cr;
    ctx.sprites = &sprites;
    ctx.pixels = t.pixels.data();
    ctx.strideBytes = t.width * 4;
    ctx.width = ctx.clipX1 = t.width;
    ctx.height = ctx.clipY1 = t.height;
    return ctx;
  }
};

}  // namespace platform
