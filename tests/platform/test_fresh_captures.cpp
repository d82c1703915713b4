// A post effect captures its base and the frame then draws the base again beneath the effect.
// From the base's cover up, the frame lays the capture's pixels instead, when the same children
// draw as they did for the capture: the picture is the one a renderer that captured nothing
// draws, and the base's objects are drawn once, not twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace platform {
namespace {

constexpr int kWidth = 60, kHeight = 40, kScale = 2;
const Bounds kScreen{0, 0, kWidth, kHeight};

std::shared_ptr<Texture> noise(int w, int h, unsigned seed, bool opaque) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (auto& p : px) {
    const auto a = opaque ? 255u : static_cast<std::uint32_t>(random() % 256);
    const auto channel = [&] { return static_cast<std::uint32_t>(random() % 256) * a / 255; };
    p = a << 24 | channel() << 16 | channel() << 8 | channel();
  }
  return Texture::fromPixels(w, h, px.data());
}

// A base as a battle's TV look has it: its effect (scan lines) at the back while the base is
// captured, then an opaque backdrop picture, sprites and a translucent box; the effect comes to
// the front before the frame is drawn.
struct TvScene {
  Stage stage;
  Rect& under = stage.add<Rect>(20, 20);
  Group& base = stage.add<Group>();
  Group& effect = base.add<Group>();
  Image& lines = effect.add<Image>(noise(8, 8, 1, false), kWidth * 2, kHeight * 2);
  Group& board = base.add<Group>();
  Image& backdrop = board.add<Image>(noise(16, 12, 2, true), kWidth + 6, kHeight + 4);
  Image& sprite = board.add<Image>(noise(10, 10, 3, false), 13, 13);
  Rect& box = base.add<Rect>(12, 9);

  TvScene() {
    under.setFillColor(Color::hex(0xff0000));
    lines.x = kWidth / 2.0;
    lines.y = kHeight / 2.0;
    lines.blendMode = BlendMode::Multiply;
    backdrop.x = kWidth / 2.0;
    backdrop.y = kHeight / 2.0;
    sprite.x = 20.3;
    sprite.y = 17.6;
    sprite.rotation = 20;
    box.x = 40;
    box.y = 25;
    box.setFillColor(Color{0.9, 0.2, 0.1, 0.6});
  }
};

struct Frame {
  std::vector<std::uint32_t> pixels;
  int drawn = 0;
};

// One frame as the effect makes it: the base captured with the effect at its back, then `change`,
// the effect brought to the front and the stage drawn, by a renderer that captured or one that did not.
Frame frame(const std::function<void(TvScene&)>& change, bool captured) {
  TvScene scene;
  Renderer renderer(1);
  if (captured) {
    EXPECT_TRUE(renderer.capture(scene.base, kScreen, kScale).has_value());
  }
  change(scene);
  scene.effect.toFront();
  Canvas canvas(kWidth, kHeight, kScale);
  const RenderStats stats = renderer.render(scene.stage, canvas);
  return Frame{canvas.packedPixels(), stats.drawn};
}

TEST(FreshCaptures, TheFrameLaysTheBaseFromItsCaptureWithTheSamePixels) {
  struct Case {
    const char* what;
    std::function<void(TvScene&)> change;
    bool laid;
  };
  const Case cases[] = {
      {"nothing changed since the capture", [](TvScene&) {}, true},
      {"a sprite moved since", [](TvScene& s) { s.sprite.x += 0.5; }, false},
      {"the box faded since", [](TvScene& s) { s.box.alpha = 0.5; }, false},
      {"a child added after the cover", [](TvScene& s) { s.board.add<Rect>(5, 5); }, false},
      {"the backdrop made translucent", [](TvScene& s) { s.backdrop.alpha = 0.9; }, false},
      {"the base moved by a pixel", [](TvScene& s) { s.base.x = 0.5; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Frame plain = frame(c.change, false), reused = frame(c.change, true);
    EXPECT_EQ(reused.pixels, plain.pixels);
    // Laid, the board's backdrop and sprite and the box are not drawn again.
    EXPECT_EQ(plain.drawn - reused.drawn, c.laid ? 3 : 0);
  }
}

// A zoom post effect's group lies at the front of its base, empty while the base is captured;
// its filtered still goes in before the frame is drawn. The base below it is laid all the same.
TEST(FreshCaptures, AnEmptyEffectAtTheFrontIsDrawnAfterTheLaidBase) {
  const auto run = [](bool captured) {
    TvScene scene;
    scene.effect.toFront();
    scene.lines.removeSelf();
    Renderer renderer(1);
    if (captured) {
      EXPECT_TRUE(renderer.capture(scene.base, kScreen, kScale).has_value());
    }
    Image& still = scene.effect.add<Image>(noise(12, 8, 9, false), kWidth, kHeight);
    still.x = kWidth / 2.0;
    still.y = kHeight / 2.0;
    still.alpha = 0.8;
    Canvas canvas(kWidth, kHeight, kScale);
    const RenderStats stats = renderer.render(scene.stage, canvas);
    return Frame{canvas.packedPixels(), stats.drawn};
  };
  const Frame plain = run(false), reused = run(true);
  EXPECT_EQ(reused.pixels, plain.pixels);
  EXPECT_EQ(plain.drawn - reused.drawn, 3);
}

// A capture stands for the frame that follows it only: the next frame draws the base anew.
TEST(FreshCaptures, ACaptureIsLaidByTheNextFrameAlone) {
  TvScene scene;
  Renderer renderer(1);
  ASSERT_TRUE(renderer.capture(scene.base, kScreen, kScale).has_value());
  scene.effect.toFront();
  Canvas canvas(kWidth, kHeight, kScale);
  const int laid = renderer.render(scene.stage, canvas).drawn;
  const int drawn = renderer.render(scene.stage, canvas).drawn;
  EXPECT_EQ(drawn - laid, 3);
}

// A base that does not fill the screen from its corner, or has no cover, is drawn as usual.
TEST(FreshCaptures, OnlyACoveredCaptureOfTheWholeScreenIsLaid) {
  const std::function<void(TvScene&)> changes[] = {
      [](TvScene& s) { s.backdrop.setWidth(kWidth - 10); },
      [](TvScene& s) { s.backdrop.removeSelf(); },
  };
  for (const auto& change : changes) {
    TvScene scene;
    change(scene);
    Renderer renderer(1);
    ASSERT_TRUE(renderer.capture(scene.base, kScreen, kScale).has_value());
    scene.effect.toFront();
    Canvas canvas(kWidth, kHeight, kScale);
    const Frame reused{{}, renderer.render(scene.stage, canvas).drawn};
    Canvas again(kWidth, kHeight, kScale);
    EXPECT_EQ(Renderer(1).render(scene.stage, again).drawn, reused.drawn);
    EXPECT_EQ(canvas.packedPixels(), again.packedPixels());
  }
}

}  // namespace
}  // namespace platform
