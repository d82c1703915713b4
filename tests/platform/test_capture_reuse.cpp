// A capture of a subtree that draws nothing different is the same capture again; any change
// that shows gives a new one, with the pixels a fresh renderer draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/mask.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "display/texture_surface.hpp"
#include "render/capture_cache.hpp"

namespace platform {
namespace {

constexpr int kWidth = 120, kHeight = 80;
const Bounds kScreen{0, 0, kWidth, kHeight};

std::shared_ptr<Texture> noise(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (auto& p : px) {
    const auto a = static_cast<std::uint32_t>(random() % 256);
    const auto channel = [&] { return static_cast<std::uint32_t>(random() % 256) * a / 255; };
    p = a << 24 | channel() << 16 | channel() << 8 | channel();
  }
  return Texture::fromPixels(w, h, px.data());
}

// A base as a post effect captures it: a backdrop, sprites, a rectangle and a nested group.
struct ReuseScene {
  Stage stage;
  Group& base = stage.add<Group>();
  Rect& backdrop = base.add<Rect>(kWidth, 40);
  Image& sprite = base.add<Image>(noise(16, 16, 3), 16, 16);
  Rect& box = base.add<Rect>(10, 10);
  Group& inner = base.add<Group>();
  Image& turned = inner.add<Image>(noise(8, 8, 5), 8, 8);

  ReuseScene() {
    backdrop.x = 60;
    backdrop.y = 20;
    backdrop.setFillColor(Color::hex(0x204070));
    sprite.x = 30;
    sprite.y = 30;
    box.x = 80;
    box.y = 50;
    box.setFillColor(Color{0.9, 0.2, 0.1, 0.7});
    inner.x = 50;
    inner.y = 40;
    turned.rotation = 30;
  }
};

std::vector<std::uint32_t> pixelsOf(const Capture& capture) {
  cairo_surface_t* s = cairoSurface(*capture.texture);
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    out.insert(out.end(), row, row + w);
  }
  return out;
}

// What a renderer that has kept nothing captures.
std::vector<std::uint32_t> freshCapture(const DisplayObject& object, int scale) {
  Renderer fresh(1);
  const auto capture = fresh.capture(object, kScreen, scale);
  return capture ? pixelsOf(*capture) : std::vector<std::uint32_t>{};
}

TEST(CaptureReuse, AnUnchangedSubtreeGivesTheSameCaptureAgain) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    ReuseScene scene;
    Renderer renderer(2);
    const auto first = renderer.capture(scene.base, kScreen, scale);
    const auto second = renderer.capture(scene.base, kScreen, scale);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->texture, second->texture);
    EXPECT_EQ(pixelsOf(*second), freshCapture(scene.base, scale));
  }
}

// Every change that shows must give a new capture with the new pixels, never the kept one.
TEST(CaptureReuse, EveryChangeThatShowsGivesANewCapture) {
  struct Change {
    const char* what;
    std::function<void(ReuseScene&)> apply;
  };
  const std::vector<Change> changes = {
      {"moved", [](ReuseScene& s) { s.sprite.x += 1; }},
      {"moved by a fraction", [](ReuseScene& s) { s.sprite.y += 0.25; }},
      {"faded", [](ReuseScene& s) { s.sprite.alpha = 0.5; }},
      {"turned", [](ReuseScene& s) { s.turned.rotation += 5; }},
      {"scaled", [](ReuseScene& s) { s.box.xScale = 1.5; }},
      {"blend", [](ReuseScene& s) { s.sprite.blendMode = BlendMode::Add; }},
      {"tinted", [](ReuseScene& s) { s.sprite.setFillColor(Color{1, 0.5, 0.5, 1}); }},
      {"recoloured", [](ReuseScene& s) { s.box.setFillColor(Color{0.1, 0.9, 0.1, 0.7}); }},
      {"resized", [](ReuseScene& s) { s.box.setWidth(14); }},
      {"new texture", [](ReuseScene& s) { s.sprite.setTexture(noise(16, 16, 9)); }},
      {"hidden", [](ReuseScene& s) { s.box.isVisible = false; }},
      {"filtered", [](ReuseScene& s) { s.sprite.setFilter(Filter(FilterKind::Invert)); }},
      {"child added", [](ReuseScene& s) { s.inner.add<Rect>(6, 6).x = 3; }},
      {"child removed", [](ReuseScene& s) { s.turned.removeSelf(); }},
      {"reordered", [](ReuseScene& s) { s.sprite.toFront(); }},
      {"group moved", [](ReuseScene& s) { s.inner.x -= 2; }},
      {"anchor", [](ReuseScene& s) { s.sprite.anchorX = 0; }},
  };
  for (int scale : {1, 2}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(testing::Message() << change.what << " at scale " << scale);
      ReuseScene scene;
      Renderer renderer(2);
      const auto before = renderer.capture(scene.base, kScreen, scale);
      change.apply(scene);
      const auto after = renderer.capture(scene.base, kScreen, scale);
      ASSERT_TRUE(before && after);
      EXPECT_NE(before->texture, after->texture);
      EXPECT_EQ(pixelsOf(*after), freshCapture(scene.base, scale));
    }
  }
}

// A base captured every frame while one part moves: its still parts may be laid from pictures
// kept across the frames' captures, and each capture stays what a fresh renderer captures.
TEST(CaptureReuse, ABaseCapturedEveryFrameWhileAPartMovesIsAFreshRenderersEachTime) {
  ReuseScene scene;
  for (int i = 0; i < 12; ++i) {
    scene.base.add<Image>(noise(12, 12, 20 + i), 20, 14).x = 8 + 9 * i;
  }
  Renderer renderer(2);
  Canvas canvas(kWidth, kHeight, 2);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    scene.sprite.x = 30 + 0.7 * frame;
    const auto capture = renderer.capture(scene.base, kScreen, 2);
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelsOf(*capture), freshCapture(scene.base, 2));
    renderer.render(Stage{}, canvas);  // the frame ends
  }
}

// The base's parent moving moves the capture: by whole pixels the same pixels land elsewhere,
// by a fraction they are drawn anew.
TEST(CaptureReuse, AMovedParentMovesTheCapture) {
  struct Move {
    double by;
    bool samePixels;
  };
  for (const Move move : {Move{3, true}, Move{0.25, false}}) {
    SCOPED_TRACE(move.by);
    ReuseScene scene;
    Renderer renderer(1);
    const auto before = renderer.capture(scene.sprite, kScreen, 2);
    scene.base.x += move.by;
    const auto after = renderer.capture(scene.sprite, kScreen, 2);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->texture == after->texture, move.samePixels);
    EXPECT_NEAR(after->contentBounds.xMin - before->contentBounds.xMin, move.by, 0.5);
    EXPECT_EQ(pixelsOf(*after), freshCapture(scene.sprite, 2));
  }
}

// A game's own drawing is not digested: a subtree showing it is drawn anew every time.
class OwnDrawing final : public Rect {
 public:
  using Rect::Rect;
};

TEST(CaptureReuse, ASubtreeWithKindsItCannotDigestIsDrawnEveryTime) {
  ReuseScene scene;
  auto& own = scene.base.add<OwnDrawing>(6, 6);
  own.x = 40;
  own.y = 60;
  Renderer renderer(1);
  const auto before = renderer.capture(scene.base, kScreen, 2);
  const auto again = renderer.capture(scene.base, kScreen, 2);
  ASSERT_TRUE(before && again);
  EXPECT_NE(before->texture, again->texture);
}

// A rectangle's subclass is digested as a rectangle only when it says it draws as one: one
// that may draw its own way is drawn every time.
class TouchPlate final : public Rect {
 public:
  using Rect::Rect;
  bool drawsAsPlainRect() const override { return true; }
};
class OwnRect final : public Rect {
 public:
  using Rect::Rect;
};

TEST(CaptureReuse, ARectanglesSubclassKeepsTheCaptureOnlyWhenItDrawsAsARectangle) {
  const auto kept = [](auto& plate) {
    plate.x = plate.y = 40;
    plate.setFillColor(Color{0.1, 0.8, 0.3, 0.6});
  };
  for (const bool saysSo : {true, false}) {
    SCOPED_TRACE(saysSo ? "draws as a rectangle" : "draws its own way");
    ReuseScene scene;
    if (saysSo) {
      kept(scene.base.add<TouchPlate>(12, 12));
    } else {
      kept(scene.base.add<OwnRect>(12, 12));
    }
    Renderer renderer(1);
    const auto before = renderer.capture(scene.base, kScreen, 2);
    const auto again = renderer.capture(scene.base, kScreen, 2);
    ASSERT_TRUE(before && again);
    EXPECT_EQ(before->texture == again->texture, saysSo);
    EXPECT_EQ(pixelsOf(*again), freshCapture(scene.base, 2));
  }
}

// Text is digested by what it shows: the same capture while it stands, a new one with the
// pixels a fresh renderer draws once its string or colour changes.
TEST(CaptureReuse, TextKeepsTheCaptureUntilWhatItShowsChanges) {
  ReuseScene scene;
  auto& label = scene.base.add<Text>(TextOptions{.text = "one"});
  label.x = 40;
  label.y = 60;
  Renderer renderer(1);
  const auto before = renderer.capture(scene.base, kScreen, 2);
  const auto again = renderer.capture(scene.base, kScreen, 2);
  ASSERT_TRUE(before && again);
  EXPECT_EQ(before->texture, again->texture);
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { label.setText("two"); }, [&] { label.setFillColor(Color::hex(0xff8000)); }}) {
    change();
    const auto changed = renderer.capture(scene.base, kScreen, 2);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed->texture, again->texture);
    EXPECT_EQ(pixelsOf(*changed), freshCapture(scene.base, 2));
  }
}

// What lies under an opaque cover draws nothing, so changing it keeps the capture.
TEST(CaptureReuse, ChangesUnderAFullCoverKeepTheCapture) {
  Stage stage;
  Group& base = stage.add<Group>();
  Image& hidden = base.add<Image>(noise(16, 16, 3), 16, 16);
  hidden.x = hidden.y = 20;
  Rect& cover = base.add<Rect>(kWidth, kHeight);
  cover.anchorX = cover.anchorY = 0;
  cover.setFillColor(Color::hex(0x336699));
  Image& shown = base.add<Image>(noise(16, 16, 4), 16, 16);
  shown.x = shown.y = 40;
  Renderer renderer(1);
  const auto before = renderer.capture(base, kScreen, 2);
  hidden.x += 7;
  const auto after = renderer.capture(base, kScreen, 2);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->texture, after->texture);
  EXPECT_EQ(pixelsOf(*after), freshCapture(base, 2));
}

// A capture nobody asks for again by the next frame is let go.
TEST(CaptureReuse, AKeptCaptureIsReleasedAfterAFrameWithoutIt) {
  ReuseScene scene;
  Renderer renderer(1);
  Canvas canvas(kWidth, kHeight, 1);
  std::weak_ptr<Texture> kept;
  {
    const auto capture = renderer.capture(scene.base, kScreen, 1);
    ASSERT_TRUE(capture);
    kept = capture->texture;
  }
  renderer.render(scene.stage, canvas);  // the frame that showed it: still kept
  EXPECT_FALSE(kept.expired());
  const auto again = renderer.capture(scene.base, kScreen, 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->texture, kept.lock());
  renderer.render(scene.stage, canvas);
  renderer.render(scene.stage, canvas);  // a frame with no capture
  const std::shared_ptr<Texture> held = again->texture;
  EXPECT_EQ(held.use_count(), 2);  // `again` and `held`: the renderer let go
}

// The whole stage over its background: a new background is a new capture.
TEST(CaptureReuse, TheStageCaptureFollowsTheBackground) {
  ReuseScene scene;
  Renderer renderer(1);
  const Capture black = renderer.captureStage(scene.stage, kScreen, 1, Color::black());
  const Capture blackAgain = renderer.captureStage(scene.stage, kScreen, 1, Color::black());
  const Capture white = renderer.captureStage(scene.stage, kScreen, 1, Color::white());
  EXPECT_EQ(black.texture, blackAgain.texture);
  EXPECT_NE(black.texture, white.texture);
  EXPECT_NE(pixelsOf(black), pixelsOf(white));
}

// A filtered group as a screen holds one: the still shot behind an overlay, a blurred icon.
struct LayerScene {
  Stage stage;
  Rect& backdrop = stage.add<Rect>(kWidth, kHeight);
  Group& blurred = stage.add<Group>();
  Image& picture = blurred.add<Image>(noise(24, 16, 7), 24, 16);
  Rect& spot = blurred.add<Rect>(6, 6);

  LayerScene() {
    backdrop.anchorX = backdrop.anchorY = 0;
    backdrop.setFillColor(Color::hex(0x335577));
    blurred.x = 50;
    blurred.y = 30;
    blurred.setFilter(Filter(FilterKind::Blur).with("radius", 2));
    spot.x = 4;
    spot.setFillColor(Color{1, 1, 0, 1});
  }
};

std::vector<std::uint32_t> framePixels(const Canvas& canvas) {
  std::vector<std::uint32_t> out;
  const auto* base = reinterpret_cast<const unsigned char*>(canvas.pixels());
  const int w = canvas.pixelWidth(), h = canvas.pixelHeight();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * canvas.stride());
    out.insert(out.end(), row, row + w);
  }
  return out;
}

std::vector<std::uint32_t> freshFrame(const Stage& stage, int scale) {
  Canvas canvas(kWidth, kHeight, scale);
  Renderer(1).render(stage, canvas);
  return framePixels(canvas);
}

// Thick additive strokes over a backdrop, drawn straight or through a layer of their own.
struct StrokeScene {
  Stage stage;
  Rect& backdrop = stage.add<Rect>(kWidth, kHeight);
  Group& path = stage.add<Group>();

  explicit StrokeScene(bool layered) {
    backdrop.anchorX = backdrop.anchorY = 0;
    backdrop.setFillColor(Color::hex(0x203040));
    path.drawsAsLayer = layered;
    path.layerReach = kStroke / 2;
    path.blendMode = BlendMode::Add;
    for (int k = 0; k < 6; ++k) stroke({10.0 + 15 * k, 20.0 + 7 * k}, {25.0 + 15 * k, 60.0 - 5 * k});
  }
  void stroke(Point from, Point to) {
    auto& line = path.add<Line>(from, to);
    line.strokeWidth = kStroke;
    line.setStrokeColor(Color{0.5, 0.4, 0.1, 1});
    line.blendMode = BlendMode::Add;
  }
  static constexpr double kStroke = 12;
};

int largestChannelGap(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int gap = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int shift : {0, 8, 16, 24}) {
      const int ca = static_cast<int>((a[i] >> shift) & 0xff), cb = static_cast<int>((b[i] >> shift) & 0xff);
      gap = std::max(gap, std::abs(ca - cb));
    }
  }
  return gap;
}

// A layered group looks as its strokes drawn straight do, round caps and all (the layer
// reaches past the points), and the picture it keeps never stands for a changed group.
TEST(LayerReuse, ALayeredGroupOfStrokesDrawsAsItsStrokesDoAndFollowsAChange) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    StrokeScene straight(false), layered(true);
    EXPECT_LE(largestChannelGap(freshFrame(layered.stage, scale), freshFrame(straight.stage, scale)), 2);

    Renderer renderer(2);
    Canvas canvas(kWidth, kHeight, scale);
    renderer.render(layered.stage, canvas);
    renderer.render(layered.stage, canvas);  // laid from the kept picture
    EXPECT_EQ(framePixels(canvas), freshFrame(layered.stage, scale));
    layered.stroke({5, 70}, {110, 70});
    renderer.render(layered.stage, canvas);
    EXPECT_EQ(framePixels(canvas), freshFrame(layered.stage, scale));
  }
}

// Each frame after a change must show it: a kept layer never stands for a changed one.
TEST(LayerReuse, EveryFrameShowsWhatAFreshRendererDraws) {
  struct Change {
    const char* what;
    std::function<void(LayerScene&)> apply;
  };
  const std::vector<Change> changes = {
      {"nothing", [](LayerScene&) {}},
      {"moved by whole pixels", [](LayerScene& s) { s.blurred.x += 3; }},
      {"moved by a fraction", [](LayerScene& s) { s.blurred.y += 0.3; }},
      {"child moved", [](LayerScene& s) { s.spot.x += 1; }},
      {"child recoloured", [](LayerScene& s) { s.spot.setFillColor(Color{0, 1, 1, 1}); }},
      {"child removed", [](LayerScene& s) { s.spot.removeSelf(); }},
      {"child added", [](LayerScene& s) { s.blurred.add<Rect>(3, 3).y = 5; }},
      {"new texture", [](LayerScene& s) { s.picture.setTexture(noise(24, 16, 11)); }},
      {"filter changed", [](LayerScene& s) {
         s.blurred.setFilter(Filter(FilterKind::Blur).with("radius", 3));
       }},
      {"filter kind changed", [](LayerScene& s) { s.blurred.setFilter(Filter(FilterKind::Invert)); }},
      {"own alpha", [](LayerScene& s) { s.blurred.alpha = 0.6; }},
      {"blend", [](LayerScene& s) { s.blurred.blendMode = BlendMode::Screen; }},
      {"half off the screen", [](LayerScene& s) { s.blurred.x = kWidth - 5; }},
  };
  for (int scale : {1, 2}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(testing::Message() << change.what << " at scale " << scale);
      LayerScene scene;
      Renderer renderer(2);
      Canvas canvas(kWidth, kHeight, scale);
      renderer.render(scene.stage, canvas);
      renderer.render(scene.stage, canvas);
      change.apply(scene);
      renderer.render(scene.stage, canvas);
      EXPECT_EQ(framePixels(canvas), freshFrame(scene.stage, scale));
      renderer.render(scene.stage, canvas);  // the layer kept from the changed frame
      EXPECT_EQ(framePixels(canvas), freshFrame(scene.stage, scale));
    }
  }
}

// A kept layer laid under a fading parent is laid by cairo, as a new one is.
TEST(LayerReuse, AKeptLayerUnderAFadingParentFadesWithIt) {
  LayerScene scene;
  Group& parent = scene.stage.add<Group>();
  parent.insert(scene.blurred);
  Renderer renderer(2);
  Canvas canvas(kWidth, kHeight, 2);
  renderer.render(scene.stage, canvas);
  for (double alpha : {0.7, 0.3, 1.0}) {
    SCOPED_TRACE(alpha);
    parent.alpha = alpha;
    renderer.render(scene.stage, canvas);
    EXPECT_EQ(framePixels(canvas), freshFrame(scene.stage, 2));
  }
}

// A masked picture: a pulsing one is kept at full alpha and faded as it is laid, which must
// show what drawing it anew shows, frame after frame.
TEST(LayerReuse, AMaskedPictureShowsEachChangeAsAFreshRendererDraws) {
  struct Change {
    const char* what;
    std::function<void(Image&)> apply;
  };
  const std::vector<Change> changes = {
      {"nothing", [](Image&) {}},
      {"faded", [](Image& i) { i.alpha = 0.35; }},
      {"faded again", [](Image& i) { i.alpha = 0.8; }},
      {"opaque", [](Image& i) { i.alpha = 1; }},
      {"moved", [](Image& i) { i.x += 2.5; }},
      {"mask moved", [](Image& i) { i.maskX += 3; }},
      {"mask scaled", [](Image& i) { i.maskScaleX = 0.5; }},
      {"new mask", [](Image& i) { i.setMask(Mask::from(noise(12, 12, 21))); }},
      {"tinted", [](Image& i) { i.setFillColor(Color{1, 0.4, 0.4, 1}); }},
      {"added", [](Image& i) { i.blendMode = BlendMode::Add; }},
  };
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Stage stage;
    Rect& backdrop = stage.add<Rect>(kWidth, kHeight);
    backdrop.anchorX = backdrop.anchorY = 0;
    backdrop.setFillColor(Color::hex(0x335577));
    Image& ground = stage.add<Image>(noise(24, 16, 7), 24, 16);
    ground.x = 50;
    ground.y = 30;
    ground.alpha = 0.6;
    ground.setMask(Mask::from(noise(16, 16, 13)));
    Renderer renderer(2);
    Canvas canvas(kWidth, kHeight, scale);
    for (const Change& change : changes) {
      SCOPED_TRACE(change.what);
      change.apply(ground);
      renderer.render(stage, canvas);
      EXPECT_EQ(framePixels(canvas), freshFrame(stage, scale));
      renderer.render(stage, canvas);  // the layer kept from the changed frame
      EXPECT_EQ(framePixels(canvas), freshFrame(stage, scale));
    }
  }
}

DrawSignature digestOf(std::uint64_t digest) {
  DrawSignature signature;
  signature.digest = digest;
  return signature;
}

// A battle filters a picture or two of every unit: all of them stay kept, within the budget.
TEST(KeptPictures, KeepsUpToItsCountAndItsBytesLettingTheOldestGo) {
  const auto picture = [](int w, int h) { return Capture{noise(w, h, 1), Bounds{}}; };
  const std::size_t small = 10 * 10 * 4;
  KeptPictures kept(3, 5 * small);
  for (std::uint64_t d = 1; d <= 3; ++d) kept.keep(digestOf(d), picture(10, 10));
  EXPECT_EQ(kept.size(), 3u);
  kept.keep(digestOf(4), picture(10, 10));  // one over the count
  EXPECT_EQ(kept.find(1), nullptr);
  EXPECT_NE(kept.find(4), nullptr);
  EXPECT_EQ(kept.bytes(), 3 * small);
  kept.keep(digestOf(6), picture(10, 30));  // three pictures' bytes: the oldest makes room
  EXPECT_EQ(kept.find(2), nullptr);
  EXPECT_NE(kept.find(3), nullptr);
  EXPECT_NE(kept.find(6), nullptr);
  EXPECT_EQ(kept.bytes(), 5 * small);
  kept.keep(digestOf(7), picture(10, 20));  // two more: room for it by the bytes
  EXPECT_EQ(kept.find(3), nullptr);
  EXPECT_EQ(kept.find(4), nullptr);
  EXPECT_EQ(kept.bytes(), 5 * small);
  kept.keep(digestOf(8), picture(10, 60));  // more than the whole budget
  EXPECT_EQ(kept.find(8), nullptr);
  EXPECT_EQ(kept.size(), 0u);
  EXPECT_EQ(kept.bytes(), 0u);
}

TEST(KeptPictures, AFrameLetsGoOfWhatItDidNotAskFor) {
  KeptPictures kept(8, std::size_t{1} << 20);
  kept.keep(digestOf(1), Capture{noise(4, 4, 1), Bounds{}});
  kept.keep(digestOf(2), Capture{noise(4, 4, 2), Bounds{}});
  kept.endFrame();
  ASSERT_NE(kept.find(2), nullptr);
  kept.endFrame();
  EXPECT_EQ(kept.find(1), nullptr);
  EXPECT_NE(kept.find(2), nullptr);
  EXPECT_EQ(kept.bytes(), std::size_t{4 * 4 * 4});
}

}  // namespace
}  // namespace platform
