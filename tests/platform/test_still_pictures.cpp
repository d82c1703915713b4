// Groups that stand still are laid from the pixels kept when they were last drawn; every frame
// stays what a renderer that keeps nothing draws, bit for bit, whatever changes between frames.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/mask.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"
#include "platform/filters/filter.hpp"
#include "platform/filters/scratch.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "render/capture_cache.hpp"
#include "render/row_spans.hpp"
#include "render/still_pictures.hpp"
#include "render/tree_painter.hpp"

namespace platform {
namespace {

constexpr int kWidth = 160, kHeight = 100, kScale = 2;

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

std::shared_ptr<const ImageSheet> sheet() {
  SheetLayout layout;
  for (int i = 0; i < 3; ++i) {
    layout.frames.push_back(SheetFrame{.x = 12 * i, .y = 0, .width = 12, .height = 12});
  }
  return std::get<std::shared_ptr<const ImageSheet>>(ImageSheet::make(noise(36, 12, 9), layout));
}

// A game's own drawing, which no digest can vouch for.
class OwnDrawing final : public Rect {
 public:
  using Rect::Rect;
  int* frame = nullptr;
  void draw(RenderContext& ctx) const override {
    Rect::draw(ctx);
    ++*frame;
  }
};

// A backdrop that may move under a panel of translucent, overlapping parts: where such parts
// overlap, a picture of the panel alone laid over what lies below would round differently.
struct PanelScene {
  Runtime runtime{RuntimeOptions{.render = false}};
  Stage stage;
  Rect& backdrop = stage.add<Rect>(kWidth, kHeight);
  Image& below = stage.add<Image>(noise(20, 20, 1), 20, 20);
  Group& panel = stage.add<Group>();
  Rect& shade = panel.add<Rect>(120, 70);
  RoundedRect& card = panel.add<RoundedRect>(90, 40, 6.0);
  Text& title = panel.add<Text>(TextOptions{.text = "Still standing", .fontSize = 13});
  Text& body = panel.add<Text>(TextOptions{.text = "a line that wraps within the card", .fontSize = 9, .width = 80});
  Image& icon = panel.add<Image>(noise(16, 16, 2), 16, 16);
  Sprite& sprite = panel.add<Sprite>(runtime, sheet(), SpriteSequence{.name = "spin"});
  Image& masked = panel.add<Image>(noise(24, 24, 3), 24, 24);
  Rect& darken = panel.add<Rect>(30, 20);

  PanelScene() {
    backdrop.anchorX = backdrop.anchorY = 0;
    backdrop.setFillColor(Color::hex(0x305080));
    below.x = 40;
    below.y = 30;
    panel.x = 80;
    panel.y = 50;
    shade.setFillColor(Color{0, 0, 0, 0.45});
    card.setFillColor(Color{0.9, 0.9, 0.8, 0.7});
    card.strokeWidth = 2;
    card.setStrokeColor(Color{1, 0.5, 0, 0.6});
    title.y = -25;
    title.setFillColor(Color{1, 1, 1, 0.8});
    title.setEmbossed(true);
    body.y = 5;
    body.setFillColor(Color::hex(0x202020));
    icon.x = -45;
    icon.y = -20;
    icon.rotation = 20;
    sprite.x = 45;
    sprite.y = 20;
    masked.x = -40;
    masked.y = 22;
    masked.setMask(std::make_shared<Mask>(*noise(12, 12, 4)));
    darken.x = 30;
    darken.y = -20;
    darken.blendMode = BlendMode::Multiply;
    darken.setFillColor(Color{0.8, 0.4, 0.2, 1});
  }
};

// The frame painter as the renderer makes it, with pictures kept across frames.
struct Painting {
  WorkerPool workers{3};
  FilterScratch scratch;
  SurfacePool surfaces;
  TriangleScratches triangles;
  CaptureCache kept;

  explicit Painting(std::size_t stillBytes = StillPictures::kDefaultBytes) {
    kept.still = StillPictures(stillBytes);
  }

  std::vector<std::uint32_t> frame(const Stage& stage) {
    kept.endFrame();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * kScale, kHeight * kScale);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    RenderStats stats;
    {
      TreePainter painter(surface, kScale, workers, scratch, surfaces, triangles, kept.layers, stats,
                          &kept.still);
      painter.paint(stage, Affine::scaling(kScale, kScale), 1);
      painter.finish();
    }
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> out;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < kHeight * kScale; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      out.insert(out.end(), row, row + kWidth * kScale);
    }
    cairo_surface_destroy(surface);
    return out;
  }
};

// What a renderer that has kept nothing draws.
std::vector<std::uint32_t> fresh(const Stage& stage) {
  Renderer renderer(1);
  Canvas canvas(kWidth, kHeight, kScale);
  renderer.render(stage, canvas);
  return canvas.packedPixels();
}

std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return a.size() + b.size();
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

constexpr int kSettle = 5;  // frames after which a still panel is laid from its picture

TEST(StillPictures, AStillPanelIsLaidFromItsPictureWithTheSamePixels) {
  PanelScene scene;
  Painting painting;
  const std::vector<std::uint32_t> expected = fresh(scene.stage);
  for (int frame = 0; frame < kSettle; ++frame) {
    EXPECT_EQ(differing(painting.frame(scene.stage), expected), 0u) << "frame " << frame;
  }
  EXPECT_GT(painting.kept.still.laid(), 0u);
  EXPECT_LE(painting.kept.still.bytes(), painting.kept.still.maxBytes());
}

struct Change {
  const char* name;
  std::function<void(PanelScene&)> apply;
};

class StillPictureChanges : public ::testing::TestWithParam<Change> {};

// After the panel was laid from its picture, each change shows at once, as drawn afresh, and
// the frames after it (laid again once still) too.
TEST_P(StillPictureChanges, ShowAsAFreshRendererDrawsThem) {
  PanelScene scene;
  Painting painting;
  for (int frame = 0; frame < kSettle; ++frame) painting.frame(scene.stage);
  const std::size_t laidBefore = painting.kept.still.laid();
  ASSERT_GT(laidBefore, 0u);
  GetParam().apply(scene);
  const std::vector<std::uint32_t> expected = fresh(scene.stage);
  for (int frame = 0; frame < kSettle; ++frame) {
    EXPECT_EQ(differing(painting.frame(scene.stage), expected), 0u) << "frame " << frame;
  }
  EXPECT_GT(painting.kept.still.laid(), laidBefore) << "laid again once still";
}

INSTANTIATE_TEST_SUITE_P(
    Panel, StillPictureChanges,
    ::testing::Values(
        Change{"text", [](PanelScene& s) { s.title.setText("Still moving"); }},
        Change{"text_colour", [](PanelScene& s) { s.body.setFillColor(Color::hex(0x802020)); }},
        Change{"emboss", [](PanelScene& s) { s.title.setEmbossColor(Color::hex(0xff0000), Color::black()); }},
        Change{"wrap", [](PanelScene& s) { s.body.setWrapWidth(60); }},
        Change{"sprite_frame", [](PanelScene& s) { s.sprite.setFrame(2); }},
        Change{"moved_a_device_pixel", [](PanelScene& s) { s.panel.x += 0.5; }},
        Change{"moved_part", [](PanelScene& s) { s.icon.x += 3; }},
        Change{"alpha", [](PanelScene& s) { s.panel.alpha = 0.8; }},
        Change{"mask_moved", [](PanelScene& s) { s.masked.maskX = 3; }},
        Change{"texture", [](PanelScene& s) { s.icon.setTexture(noise(16, 16, 7)); }},
        Change{"hidden_part", [](PanelScene& s) { s.card.isVisible = false; }},
        Change{"below_moved", [](PanelScene& s) { s.below.x += 30; }},
        Change{"below_recoloured", [](PanelScene& s) { s.backdrop.setFillColor(Color::hex(0x803050)); }},
        Change{"added_part", [](PanelScene& s) { s.panel.add<Circle>(5.0).setFillColor(Color{0, 1, 0, 0.5}); }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

TEST(StillPictures, WhatMovesBelowEveryFrameShowsThroughAStillPanel) {
  PanelScene scene;
  Painting painting;
  for (int frame = 0; frame < 3 * kSettle; ++frame) {
    scene.below.x = 30 + frame;
    EXPECT_EQ(differing(painting.frame(scene.stage), fresh(scene.stage)), 0u) << "frame " << frame;
  }
}

// A lone picture below what moves is kept when it is sampled (scaled, as a battle's backdrop
// is), which costs more than laying its pixels; one whose texels land one on each pixel blits
// as fast as it would be laid, and is drawn.
TEST(StillPictures, ALonePictureIsKeptOnlyWhenItIsSampled) {
  for (const bool scaled : {true, false}) {
    SCOPED_TRACE(scaled ? "scaled" : "texel for pixel");
    Stage stage;
    const int side = scaled ? 37 : kWidth * kScale;
    Image& backdrop = stage.add<Image>(noise(side, side, 7), kWidth, kWidth);
    backdrop.x = kWidth / 2.0;
    backdrop.y = kHeight / 2.0;
    Image& mover = stage.add<Image>(noise(10, 10, 8), 10, 10);
    Painting painting;
    for (int frame = 0; frame < 3 * kSettle; ++frame) {
      mover.x = 20 + frame;
      mover.y = 30;
      EXPECT_EQ(differing(painting.frame(stage), fresh(stage)), 0u) << "frame " << frame;
    }
    EXPECT_EQ(painting.kept.still.laid() > 0, scaled);
  }
}

TEST(StillPictures, AGamesOwnDrawingIsDrawnEveryFrame) {
  PanelScene scene;
  int drawn = 0;
  auto& own = scene.panel.add<OwnDrawing>(20, 10);
  own.frame = &drawn;
  own.setFillColor(Color{0.2, 0.8, 0.2, 0.5});
  Painting painting;
  for (int frame = 0; frame < kSettle; ++frame) painting.frame(scene.stage);
  EXPECT_EQ(drawn, kSettle);
  const int before = drawn;
  EXPECT_EQ(differing(painting.frame(scene.stage), fresh(scene.stage)), 0u);
  EXPECT_EQ(drawn, before + 2) << "once for this frame, once for the fresh renderer";
}

TEST(StillPictures, KeepNothingBeyondTheirBudgetAndLetGoOfWhatLeftTheScreen) {
  {
    PanelScene scene;
    Painting tight(1024);
    for (int frame = 0; frame < kSettle; ++frame) {
      EXPECT_EQ(differing(tight.frame(scene.stage), fresh(scene.stage)), 0u);
    }
    EXPECT_EQ(tight.kept.still.laid(), 0u);
    EXPECT_EQ(tight.kept.still.bytes(), 0u);
  }
  PanelScene scene;
  Painting painting;
  for (int frame = 0; frame < kSettle; ++frame) painting.frame(scene.stage);
  ASSERT_GT(painting.kept.still.bytes(), 0u);
  scene.panel.removeSelf();
  painting.frame(scene.stage);
  painting.frame(scene.stage);
  EXPECT_EQ(painting.kept.still.bytes(), 0u);
}

// The renderer keeps the pictures itself: frame after frame, the same pixels.
TEST(StillPictures, TheRenderersFramesStayThoseOfAFreshOne) {
  PanelScene scene;
  Renderer renderer(3);
  Canvas canvas(kWidth, kHeight, kScale);
  const std::vector<std::uint32_t> expected = fresh(scene.stage);
  for (int frame = 0; frame < kSettle; ++frame) {
    renderer.render(scene.stage, canvas);
    EXPECT_EQ(differing(canvas.packedPixels(), expected), 0u) << "frame " << frame;
  }
}

// A text given a box shorter than its lines draws them on below the box, where nothing else
// in its group reaches: a picture kept over the box alone would leave those lines out.
TEST(StillPictures, TextLinesPastAShortBoxAreKeptWithIt) {
  Stage stage;
  Rect& backdrop = stage.add<Rect>(kWidth, kHeight);
  backdrop.anchorX = backdrop.anchorY = 0;
  backdrop.setFillColor(Color::hex(0x203040));
  Group& group = stage.add<Group>();
  group.x = 40;
  group.y = 20;
  auto& text = group.add<Text>(
      TextOptions{.text = "one\ntwo\nthree\nfour\nfive\nsix", .fontSize = 10, .height = 4});
  text.anchorY = 0;
  Painting painting;
  const std::vector<std::uint32_t> expected = fresh(stage);
  for (int frame = 0; frame < kSettle; ++frame) {
    EXPECT_EQ(differing(painting.frame(stage), expected), 0u) << "frame " << frame;
  }
  EXPECT_GT(painting.kept.still.laid(), 0u) << "the group was kept";
}

// A still group inside a container whose edges fall between device pixels, beside a game's
// own drawing (so the container itself is drawn every frame): cairo blends the pixels the
// clip edge cuts, including those it cuts by less than half.
TEST(StillPictures, AGroupUnderAClipBetweenPixelsKeepsTheEdgePixelsTheClipCuts) {
  Stage stage;
  Rect& backdrop = stage.add<Rect>(kWidth, kHeight);
  backdrop.anchorX = backdrop.anchorY = 0;
  backdrop.setFillColor(Color::hex(0x203040));
  auto& clip = stage.add<Container>(50.1, 30.1);
  clip.anchorX = clip.anchorY = 0;
  clip.x = 20.1;  // device edges at 40.2 and 140.4: the last column is cut at 40%
  clip.y = 10.1;
  int drawn = 0;
  auto& own = clip.add<OwnDrawing>(4, 4);
  own.frame = &drawn;
  Group& panel = clip.add<Group>();
  auto& fill = panel.add<Rect>(90, 60);
  fill.setFillColor(Color{0.9, 0.6, 0.1, 1});
  panel.add<Text>(TextOptions{.text = "kept", .fontSize = 12});
  panel.x = 25;
  panel.y = 15;
  Painting painting;
  const std::vector<std::uint32_t> expected = fresh(stage);
  for (int frame = 0; frame < kSettle; ++frame) {
    EXPECT_EQ(differing(painting.frame(stage), expected), 0u) << "frame " << frame;
  }
  EXPECT_GT(painting.kept.still.laid(), 0u) << "the panel was kept";
}

// What changes every frame, inside a still panel or below it, in a few rows: each frame stays
// a fresh renderer's while the rest is laid from kept pictures, and the changed rows alone
// are drawn anew.
struct Motion {
  const char* name;
  std::function<void(PanelScene&, int frame)> apply;
};

class StillPicturesInMotion : public ::testing::TestWithParam<Motion> {};

TEST_P(StillPicturesInMotion, EveryFrameIsAFreshRenderersAndTheStillPartsAreLaid) {
  PanelScene scene;
  // Parts that only a whole-row redraw leaves as they were: a blurred layer spanning rows
  // beyond the redrawn ones, a scaled image, a multiplied solid.
  Image& blurred = scene.panel.add<Image>(noise(30, 24, 5), 30, 24);
  blurred.x = 5;
  blurred.y = -5;
  blurred.setFilter(Filter(FilterKind::Blur).with("radius", 2));
  Image& scaled = scene.panel.add<Image>(noise(13, 7, 6), 41.3, 23.7);
  scaled.x = -20;
  scaled.y = 0;
  // Lines enough that the parts around the moving one are worth keeping apart.
  for (int line = 0; line < 4; ++line) {
    auto& words = scene.panel.add<Text>(TextOptions{.text = "kept beside what moves", .fontSize = 8});
    words.y = -30 + 16 * line;
    words.x = 10;
  }
  Painting painting;
  for (int frame = 0; frame < 4 * kSettle; ++frame) {
    GetParam().apply(scene, frame);
    EXPECT_EQ(differing(painting.frame(scene.stage), fresh(scene.stage)), 0u) << "frame " << frame;
  }
  EXPECT_GT(painting.kept.still.laid() + painting.kept.still.mended(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, StillPicturesInMotion,
    ::testing::Values(
        // Drawn first, last and in between among still siblings.
        Motion{"text_among_siblings", [](PanelScene& s, int f) { s.title.setText("Still " + std::to_string(f % 7)); }},
        Motion{"sprite_over_siblings", [](PanelScene& s, int f) { s.sprite.setFrame(1 + f % 3); }},
        Motion{"icon_among_siblings", [](PanelScene& s, int f) { s.icon.rotation = 20 + f; }},
        Motion{"darken_among_siblings", [](PanelScene& s, int f) { s.darken.y = -20 + (f % 4); }},
        // Moving below the panel, in the rows of a few of its parts.
        Motion{"below_the_panel", [](PanelScene& s, int f) { s.below.x = 120 + (f % 10); s.below.y = 60; }},
        Motion{"below_the_blur", [](PanelScene& s, int f) { s.below.x = 90 + (f % 5); s.below.y = 45; }}),
    [](const ::testing::TestParamInfo<Motion>& p) { return std::string(p.param.name); });

// A part that changes in a few rows of a panel drawn whole: those rows alone are drawn anew,
// while that costs less than drawing the panel whole; in many of its rows, it is drawn whole.
TEST(StillPictures, OnlyTheRowsBelowThatChangedAreDrawnAnew) {
  struct Case {
    const char* what;
    double belowHeight;  // rows of the panel the part below changes in
    bool mended;
  };
  const Case cases[] = {
      {"a strip a few rows high", 4, true},
      // A third of the panel's rows: drawing them under a clip would cost more than drawing
      // the panel whole.
      {"a third of the panel's height", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelScene scene;
    scene.below.setHeight(c.belowHeight);
    Painting painting;
    for (int frame = 0; frame < 3 * kSettle; ++frame) {
      scene.below.x = 120 + (frame % 10);
      scene.below.y = 60;
      painting.frame(scene.stage);
    }
    EXPECT_EQ(painting.kept.still.mended() > 0, c.mended);
  }
}

// A swarm each of whose parts moves every frame (particles) is not digested for a while, as
// there is nothing in it to keep, and is kept again once it settles; a group with a part that
// stands still is digested every frame. Every frame stays a fresh renderer's.
TEST(StillPictures, ASwarmThatMovesWholeIsLeftUndigestedUntilItSettles) {
  PanelScene scene;
  Group& swarm = scene.stage.add<Group>();
  std::vector<Image*> motes;
  for (int k = 0; k < 12; ++k) {
    Image& mote = swarm.add<Image>(noise(9, 9, 20 + k), 14, 14);
    mote.rotation = 15;
    motes.push_back(&mote);
  }
  const auto place = [&](int frame) {
    for (std::size_t k = 0; k < motes.size(); ++k) {
      motes[k]->x = 10 + 11 * static_cast<double>(k) + frame % 5;
      motes[k]->y = 20 + 5 * static_cast<double>(k % 4) + frame % 3;
    }
  };
  Painting painting;
  const DrawHistory& history = painting.kept.still.history();
  constexpr int kMoving = 40, kSettled = 70;
  for (int frame = 0; frame < kMoving; ++frame) {
    place(frame);
    scene.icon.rotation = 20 + frame;  // the panel moves in part only
    EXPECT_EQ(differing(painting.frame(scene.stage), fresh(scene.stage)), 0u) << "frame " << frame;
  }
  // Digested three frames out of every four to start with, then less.
  const std::size_t restedWhileMoving = history.rested();
  EXPECT_GE(restedWhileMoving, std::size_t{kMoving / 2});
  EXPECT_LT(restedWhileMoving, std::size_t{kMoving});  // the swarm alone
  const std::size_t laidBefore = painting.kept.still.laid();
  for (int frame = 0; frame < kSettled; ++frame) {
    EXPECT_EQ(differing(painting.frame(scene.stage), fresh(scene.stage)), 0u) << "frame " << frame;
  }
  EXPECT_GT(painting.kept.still.laid(), laidBefore + kSettled / 4) << "the settled swarm is laid";
  const std::size_t restedSettled = history.rested();
  painting.frame(scene.stage);
  EXPECT_EQ(history.rested(), restedSettled);
}
struct SpansCase {
  const char* name;
  std::vector<std::pair<int, int>> added;
  std::vector<std::pair<int, int>> expected;
};

class RowSpansCases : public ::testing::TestWithParam<SpansCase> {};

TEST_P(RowSpansCases, JoinRunsThatTouchOrLieCloseAndStayFew) {
  RowSpans spans;
  for (const auto& [y0, y1] : GetParam().added) spans.add(y0, y1);
  std::vector<std::pair<int, int>> got;
  for (const RowSpans::Span& s : spans.spans()) got.emplace_back(s.y0, s.y1);
  EXPECT_EQ(got, GetParam().expected);
}

constexpr int kFar = 3 * RowSpans::kJoinGap;

INSTANTIATE_TEST_SUITE_P(
    Rows, RowSpansCases,
    ::testing::Values(
        SpansCase{"apart", {{100, 110}, {0, 10}}, {{0, 10}, {100, 110}}},
        SpansCase{"overlapping", {{0, 10}, {5, 20}}, {{0, 20}}},
        SpansCase{"close", {{0, 10}, {10 + RowSpans::kJoinGap, 40}}, {{0, 40}}},
        SpansCase{"bridged", {{0, 10}, {100, 110}, {5, 105}}, {{0, 110}}},
        SpansCase{"empty_ignored", {{5, 5}, {9, 3}}, {}},
        SpansCase{"too_many_join_the_closest",
                  {{0, 1}, {kFar, kFar + 1}, {3 * kFar, 3 * kFar + 1}, {6 * kFar, 6 * kFar + 1},
                   {10 * kFar, 10 * kFar + 1}},
                  {{0, kFar + 1}, {3 * kFar, 3 * kFar + 1}, {6 * kFar, 6 * kFar + 1},
                   {10 * kFar, 10 * kFar + 1}}}),
    [](const ::testing::TestParamInfo<SpansCase>& p) { return std::string(p.param.name); });

TEST(RowSpans, ClipKeepsTheRowsWithin) {
  RowSpans spans;
  spans.add(0, 10);
  spans.add(50, 80);
  spans.clip(5, 60);
  ASSERT_EQ(spans.spans().size(), 2u);
  EXPECT_EQ(spans.spans()[0].y0, 5);
  EXPECT_EQ(spans.spans()[1].y1, 60);
  EXPECT_EQ(spans.rows(), 15);
}

}  // namespace
}  // namespace platform
