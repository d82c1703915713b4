// What an opaque rectangle or picture over the whole target hides is not drawn: a live post effect lays
// its scan lines and static at the back of a base whose backdrop covers them, every frame.
// Only a cover that decides every pixel on its own may hide anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/texture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace platform {
namespace {

constexpr int kWidth = 40, kHeight = 30;

// Counts its draws and paints a small red square, so that being shown is seen in the pixels.
class Probe : public DisplayObject {
 public:
  Bounds localBounds() const override { return Bounds{-4, -4, 4, 4}; }
  void draw(RenderContext&) const override { ++draws; }
  mutable int draws = 0;
};

struct CoverCase {
  const char* what;
  std::function<void(Rect&, Group&)> change;  // from an opaque rectangle over the canvas
  bool hides;
};

std::vector<std::uint32_t> pixelsOf(const Canvas& canvas) {
  const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
  std::vector<std::uint32_t> out;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const unsigned char*>(canvas.pixels()) + y * canvas.stride());
    out.insert(out.end(), row, row + w);
  }
  return out;
}

// The probe and a red rectangle at the back of a group, the cover over them, then a small
// blue square on top.
struct CoverScene {
  Stage stage;
  Group& group = stage.add<Group>();
  Probe& probe = group.add<Probe>();
  Rect& under = group.add<Rect>(10, 10);
  Rect& cover = group.add<Rect>(kWidth + 1, kHeight + 1);
  Rect& top = group.add<Rect>(6, 6);

  CoverScene() {
    probe.x = under.x = 10;
    probe.y = under.y = 10;
    under.setFillColor(Color::hex(0xff0000));
    cover.x = kWidth / 2.0;
    cover.y = kHeight / 2.0;
    cover.setFillColor(Color::hex(0x204070));
    top.x = 30;
    top.y = 20;
    top.setFillColor(Color::hex(0x0000ff));
  }
};

const CoverCase kCases[] = {
    {"an opaque rectangle over the canvas", [](Rect&, Group&) {}, true},
    {"one just as large as the canvas",
     [](Rect& r, Group&) {
       r.setWidth(kWidth);
       r.setHeight(kHeight);
     },
     true},
    {"a mirrored one", [](Rect& r, Group&) { r.xScale = -1; }, true},
    {"a translucent fill", [](Rect& r, Group&) { r.setFillColor(Color{0.1, 0.2, 0.4, 0.99}); },
     false},
    {"a faded rectangle", [](Rect& r, Group&) { r.alpha = 0.99; }, false},
    {"a faded group", [](Rect&, Group& g) { g.alpha = 0.99; }, false},
    {"a hidden rectangle", [](Rect& r, Group&) { r.isVisible = false; }, false},
    {"a pixel short of the right edge", [](Rect& r, Group&) { r.x -= 1; }, false},
    {"a pixel short of the bottom edge", [](Rect& r, Group&) { r.y -= 1; }, false},
    {"turned a degree", [](Rect& r, Group&) { r.rotation = 1; }, false},
    {"an additive one", [](Rect& r, Group&) { r.blendMode = BlendMode::Add; }, false},
    {"a multiplying one", [](Rect& r, Group&) { r.blendMode = BlendMode::Multiply; }, false},
    {"a gradient fill", [](Rect& r, Group&) { r.setFill(LinearGradient{}); }, false},
    {"a moved corner", [](Rect& r, Group&) { r.corners.topLeft = Point{2, 0}; }, false},
    {"a filtered one", [](Rect& r, Group&) { r.setFilter(Filter(FilterKind::Invert)); }, false},
};

TEST(RenderCover, OnlyACoverThatDecidesEveryPixelHidesWhatLiesUnderIt) {
  for (int scale : {1, 2}) {
    for (const CoverCase& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.what << " at scale " << scale);
      CoverScene scene;
      c.change(scene.cover, scene.group);
      Canvas canvas(kWidth, kHeight, scale);
      Renderer renderer(1);
      renderer.render(scene.stage, canvas);
      EXPECT_EQ(scene.probe.draws, c.hides ? 0 : 1);
      // Whatever is skipped, the picture is the one with nothing under the cover.
      if (c.hides) {
        CoverScene bare;
        c.change(bare.cover, bare.group);
        bare.probe.removeSelf();
        bare.under.removeSelf();
        Canvas expected(kWidth, kHeight, scale);
        Renderer(1).render(bare.stage, expected);
        EXPECT_EQ(pixelsOf(canvas), pixelsOf(expected));
      }
    }
  }
}

// A rounded rectangle leaves its corners open, and a clip's edge pixels are blended with what
// lies below: neither hides anything, even covering the canvas whole.
TEST(RenderCover, RoundedCornersAndClipsHideNothing) {
  {
    Stage stage;
    Probe& probe = stage.add<Probe>();
    auto& rounded = stage.add<RoundedRect>(kWidth * 3, kHeight * 3, 2);
    rounded.x = kWidth / 2.0;
    rounded.y = kHeight / 2.0;
    Canvas canvas(kWidth, kHeight, 2);
    Renderer(1).render(stage, canvas);
    EXPECT_EQ(probe.draws, 1) << "rounded";
  }
  // The clip's left edge falls inside the first pixel column; the cover lies in the clipping
  // container itself or in a plain group inside it.
  for (const bool nested : {false, true}) {
    Stage stage;
    auto& clip = stage.add<Container>(kWidth, kHeight + 2);
    clip.anchorX = clip.anchorY = 0;
    clip.x = 0.3;
    clip.y = -1;
    Group& holder = nested ? clip.add<Group>() : clip;
    Probe& probe = holder.add<Probe>();
    probe.x = probe.y = 10;
    auto& cover = holder.add<Rect>(kWidth * 3, kHeight * 3);
    cover.setFillColor(Color::hex(0x204070));
    Canvas canvas(kWidth, kHeight, 1);
    Renderer(1).render(stage, canvas);
    EXPECT_EQ(probe.draws, 1) << (nested ? "in a group inside the clip" : "in the clip");
  }
}

// A scene's backdrop lies in its group, below the stage: the group then covers what the stage
// drew before it, as long as nothing about the group changes the backdrop's pixels.
TEST(RenderCover, AGroupHoldingACoverHidesWhatWasDrawnBeforeIt) {
  struct Holder {
    const char* what;
    std::function<Group&(Stage&)> make;
    bool hides;
  };
  const Holder holders[] = {
      {"a plain group", [](Stage& s) -> Group& { return s.add<Group>(); }, true},
      {"a group in a group", [](Stage& s) -> Group& { return s.add<Group>().add<Group>(); }, true},
      {"a faded group",
       [](Stage& s) -> Group& {
         auto& g = s.add<Group>();
         g.alpha = 0.5;
         return g;
       },
       false},
      {"a filtered group",
       [](Stage& s) -> Group& {
         auto& g = s.add<Group>();
         g.setFilter(Filter(FilterKind::Invert));
         return g;
       },
       false},
      {"a clipping container",
       [](Stage& s) -> Group& {
         auto& c = s.add<Container>(kWidth * 3, kHeight * 3);
         return c;
       },
       false},
  };
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.what);
    Stage stage;
    Probe& probe = stage.add<Probe>();
    probe.x = probe.y = 10;
    auto& cover = h.make(stage).add<Rect>(kWidth * 3, kHeight * 3);
    cover.setFillColor(Color::hex(0x204070));
    Canvas canvas(kWidth, kHeight, 2);
    Renderer(1).render(stage, canvas);
    EXPECT_EQ(probe.draws, h.hides ? 0 : 1);
  }
}

// A backdrop picture hides what lies under it as an opaque rectangle does, when every texel is
// opaque and nothing about the picture lets what lies below show: scaled up, mirrored, tinted.
TEST(RenderCover, AnOpaquePictureOverTheWholeCanvasHidesWhatLiesUnderIt) {
  constexpr int kTexels = 7;
  const auto texture = [](std::uint32_t corner) {
    std::vector<std::uint32_t> px(kTexels * kTexels);
    for (std::size_t i = 0; i < px.size(); ++i) {
      px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 0x0a1b2c) % 0xffffffu;
    }
    px[0] = corner;
    return Texture::fromPixels(kTexels, kTexels, px.data());
  };
  struct PictureCase {
    const char* what;
    std::uint32_t corner;  // one texel: opaque or not
    std::function<void(Image&)> change;
    bool hides;
  };
  const PictureCase cases[] = {
      {"opaque texels, enlarged over the canvas", 0xff102030u, [](Image&) {}, true},
      {"mirrored", 0xff102030u, [](Image& i) { i.xScale = -1; }, true},
      {"tinted an opaque colour", 0xff102030u,
       [](Image& i) { i.setFillColor(Color{0.5, 0.8, 1, 1}); }, true},
      {"one texel a little clear", 0xfe0f1f2fu, [](Image&) {}, false},
      {"tinted a translucent colour", 0xff102030u,
       [](Image& i) { i.setFillColor(Color{1, 1, 1, 0.99}); }, false},
      {"faded", 0xff102030u, [](Image& i) { i.alpha = 0.99; }, false},
      {"a pixel short of the left edge", 0xff102030u, [](Image& i) { i.x += 1; }, false},
      {"a moved corner", 0xff102030u, [](Image& i) { i.corners.bottomLeft = Point{-1, 1}; }, false},
      {"turned a degree", 0xff102030u, [](Image& i) { i.rotation = 1; }, false},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto scene = [&](bool withUnder, Probe** probe) {
      auto stage = std::make_unique<Stage>();
      if (withUnder) {
        *probe = &stage->add<Probe>();
        (*probe)->x = (*probe)->y = 10;
        stage->add<Rect>(10, 10).setFillColor(Color::hex(0xff0000));
      }
      auto& picture = stage->add<Image>(texture(c.corner), kWidth, kHeight);
      picture.x = kWidth / 2.0;
      picture.y = kHeight / 2.0;
      c.change(picture);
      return stage;
    };
    Probe* probe = nullptr;
    const auto stage = scene(true, &probe);
    Canvas canvas(kWidth, kHeight, 2);
    Renderer(1).render(*stage, canvas);
    EXPECT_EQ(probe->draws, c.hides ? 0 : 1);
    if (c.hides) {
      const auto bare = scene(false, nullptr);
      Canvas expected(kWidth, kHeight, 2);
      Renderer(1).render(*bare, expected);
      EXPECT_EQ(pixelsOf(canvas), pixelsOf(expected));
    }
  }
}

// A capture of a group starts from clear pixels: the cover inside it hides the same things.
TEST(RenderCover, ACaptureSkipsWhatTheCoverHides) {
  CoverScene scene;
  Renderer renderer(1);
  const auto capture = renderer.capture(scene.group, Bounds{0, 0, kWidth, kHeight}, 2);
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(scene.probe.draws, 0);
}

}  // namespace
}  // namespace platform
