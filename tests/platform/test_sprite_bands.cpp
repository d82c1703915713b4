// How the sprite batch shares a frame's rows between threads: by the sprites' pixels, so that
// particles bunched in a strip of the screen keep every thread busy, and no row is lost.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/renderer.hpp"
#include "render/render_context.hpp"
#include "render/sprite_batch.hpp"

namespace platform {
namespace {

struct BandCase {
  const char* what;
  std::vector<double> rowWork;
  int parts;
  std::vector<int> tops;
};

TEST(SpriteBands, RowsAreSplitByWork) {
  const BandCase cases[] = {
      {"even work: even bands", {1, 1, 1, 1, 1, 1, 1, 1}, 4, {0, 2, 4, 6, 8}},
      {"work in the top rows only", {3, 3, 3, 3, 0, 0, 0, 0}, 2, {0, 2, 8}},
      {"work in the bottom rows only", {0, 0, 0, 0, 0, 0, 5, 5}, 2, {0, 7, 8}},
      {"no work: even bands", {0, 0, 0, 0, 0, 0}, 3, {0, 2, 4, 6}},
      {"one busy row: the rest get nothing", {0, 0, 9, 0}, 3, {0, 3, 3, 4}},
      {"more parts than rows", {1, 1}, 4, {0, 1, 1, 2, 2}},
      {"one part", {4, 0, 2}, 1, {0, 3}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> work = c.rowWork;
    std::vector<int> tops;
    splitRowsByWork(work, c.parts, tops);
    EXPECT_EQ(tops, c.tops);
  }
}

// Sprites bunched in a strip, as falling snow leaves them, and one far below: bands of very
// different heights draw every row, the same on any number of threads.
TEST(SpriteBands, BunchedSpritesDrawTheSameOnAnyNumberOfThreads) {
  std::vector<std::uint32_t> px(16 * 16);
  for (int i = 0; i < 256; ++i) px[i] = (i % 5) ? 0xc0603090u : 0x40102030u;
  auto texture = Texture::fromPixels(16, 16, px.data());
  Stage stage;
  for (int i = 0; i < 200; ++i) {
    auto& img = stage.add<Image>(texture, 24.0, 24.0);
    img.x = (i * 41) % 240;
    img.y = 20 + (i * 7) % 30;
    img.rotation = i * 13.0;
    img.alpha = 0.5 + (i % 2) * 0.4;
    img.blendMode = i % 3 == 0 ? BlendMode::Add : BlendMode::Normal;
  }
  auto& low = stage.add<Image>(texture, 30.0, 30.0);
  low.x = 120;
  low.y = 150;
  Canvas one(240, 160, 2);
  Renderer(1).render(stage, one);
  const int words = one.stride() / 4 * one.pixelHeight();
  for (const int threads : {2, 3, 8}) {
    SCOPED_TRACE(threads);
    Canvas many(240, 160, 2);
    Renderer(threads).render(stage, many);
    EXPECT_TRUE(std::equal(one.pixels(), one.pixels() + words, many.pixels()));
  }
}

// A multiply shade queued between sprites lands between them on every thread: the sprite
// under it darkens, the one laid after it does not.
TEST(SpriteBands, AShadeLandsInOrderAmongTheSprites) {
  std::vector<std::uint32_t> white(16 * 16, 0xffffffffu);
  auto texture = Texture::fromPixels(16, 16, white.data());
  Stage stage;
  auto& under = stage.add<Image>(texture, 240.0, 160.0);  // the whole canvas: many bands
  under.x = 120;
  under.y = 80;
  auto& shade = stage.add<Rect>(120.0, 160.0);  // the left half, on whole pixels
  shade.x = 60;
  shade.y = 80;
  shade.setFillColor(Color{0.5, 0.5, 0.5, 1});
  shade.blendMode = BlendMode::Multiply;
  auto& over = stage.add<Image>(texture, 40.0, 40.0);
  over.x = 40;
  over.y = 80;
  for (const int threads : {1, 8}) {
    SCOPED_TRACE(threads);
    Canvas canvas(240, 160, 2);
    Renderer(threads).render(stage, canvas);
    const auto at = [&](int x, int y) { return canvas.pixels()[y * canvas.stride() / 4 + x]; };
    EXPECT_EQ(at(20, 300), 0xff808080u);   // shaded
    EXPECT_EQ(at(400, 300), 0xffffffffu);  // right of the shade
    EXPECT_EQ(at(80, 160), 0xffffffffu);   // the sprite laid after the shade
  }
}

TEST(SpriteBands, ShapesDrawnByCairoLandInOrderAmongTheSprites) {
  const auto solid = [](std::uint32_t pixel) {
    std::vector<std::uint32_t> px(16 * 16, pixel);
    return Texture::fromPixels(16, 16, px.data());
  };
  const auto white = solid(0xffffffffu), green = solid(0xff00ff00u), yellow = solid(0xffffff00u);
  Stage stage;
  const auto picture = [&](const std::shared_ptr<Texture>& t, double x, double y, double size) {
    auto& image = stage.add<Image>(t, size, size);
    image.x = x;
    image.y = y;
  };
  // Stroked, so that cairo draws them and not the sprites' threads.
  const auto shape = [&](Color c, double x, double y) {
    auto& rect = stage.add<Rect>(30.0, 30.0);
    rect.x = x;
    rect.y = y;
    rect.setFillColor(c);
    rect.strokeWidth = 1;
    rect.setStrokeColor(c);
  };
  picture(white, 120, 80, 240);                    // under everything, queued
  shape(Color{1, 0, 0, 1}, 40, 40);                // over the white
  picture(green, 180, 120, 60);                    // queued
  shape(Color{0, 0, 1, 1}, 180, 120);              // over the green
  picture(yellow, 190, 130, 10);                   // over the blue
  shape(Color{0, 0, 0, 1}, 40, 130);               // clear of the green and the yellow
  for (const int threads : {1, 8}) {
    SCOPED_TRACE(threads);
    Canvas canvas(240, 160, 2);
    Renderer(threads).render(stage, canvas);
    const auto at = [&](double x, double y) {
      return canvas.pixels()[static_cast<int>(y * 2) * canvas.stride() / 4 + static_cast<int>(x * 2)];
    };
    EXPECT_EQ(at(40, 40), 0xffff0000u);    // the red over the white
    EXPECT_EQ(at(100, 40), 0xffffffffu);   // the white beside it
    EXPECT_EQ(at(172, 112), 0xff0000ffu);  // the blue over the green
    EXPECT_EQ(at(205, 145), 0xff00ff00u);  // the green past the blue
    EXPECT_EQ(at(190, 130), 0xffffff00u);  // the yellow over the blue
    EXPECT_EQ(at(40, 130), 0xff000000u);   // the black over the white
  }
}

TEST(SpriteBands, CairoDrawsTheQueueFirstOnlyWhereItMayDraw) {
  std::vector<std::uint32_t> px(64 * 64, 0);
  std::vector<std::uint32_t> texels(4 * 4, 0xffffffffu);
  auto texture = Texture::fromPixels(4, 4, texels.data());
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(px.data()), CAIRO_FORMAT_ARGB32, 64, 64, 64 * 4);
  cairo_t* cr = cairo_create(surface);
  WorkerPool workers(2);
  TriangleScratches scratches;
  SpriteBatch sprites(workers, scratches);
  sprites.begin(BlitTarget{px.data(), 64 * 4, 64, 64, 0, 0, 64, 64});
  RenderContext ctx;
  ctx.cr = cr;
  ctx.sprites = &sprites;
  Image image(texture, 10, 10);  // a sprite over [0, 10) x [0, 10)
  image.anchorX = image.anchorY = 0;
  ctx.toDevice = Affine{};
  ctx.width = ctx.clipX1 = ctx.height = ctx.clipY1 = 64;
  ctx.pixels = px.data();
  ctx.strideBytes = 64 * 4;
  image.draw(ctx);
  ASSERT_FALSE(sprites.empty());
  ctx.drawsWithin = Bounds{20, 20, 40, 40};
  ctx.cairo();
  EXPECT_FALSE(sprites.empty()) << "clear of the sprite: it stays queued";
  ctx.drawsWithin = Bounds{9.5, 0, 30, 5};
  ctx.cairo();
  EXPECT_TRUE(sprites.empty()) << "over a pixel of the sprite: drawn first";
  image.draw(ctx);
  ctx.drawsWithin.reset();
  ctx.cairo();
  EXPECT_TRUE(sprites.empty()) << "anywhere: drawn first";
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace platform
