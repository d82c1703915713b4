// How the sprite batch shares a frame's rows between threads: by the sprites' pixels, so that
// particles bunched in a strip of the screen keep every thread busy, and no row is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/renderer.hpp"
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

}  // namespace
}  // namespace platform
