// Fills (gradients, image paints), quad distortion, masks and captures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/display/capture_image.hpp"
#include "platform/display/group.hpp"
#include "platform/display/mask.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "support/golden.hpp"

namespace platform {
namespace {

// Builds small stages, renders them and reads single pixels to check fills, moved corners, masks,
// captures and filters. Most tests go through the same path: solid or halfMask makes the texture,
// the test places shapes on a stage, and draw renders that stage onto a fresh transparent canvas,
// so an alpha near 0 means nothing was painted there. The capture tests use a whole Runtime
// instead, with its own rendering off. Sample points are chosen well inside or outside an expected
// edge, and the tolerances absorb rounding and smoothing.
std::shared_ptr<Texture> solid(int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), argb);
  return Texture::fromPixels(w, h, px.data());
}

// Left half white, right half black: a mask that shows the left half only.
std::shared_ptr<const Mask> halfMask(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    // With w = 20, columns 0 to 9 are white and 10 to 19 black. Both are opaque, so it is
    // brightness and not alpha that tells them apart.
    for (int x = 0; x < w; ++x) px[y * w + x] = x < w / 2 ? 0xffffffffu : 0xff000000u;
  }
  return Mask::from(Texture::fromPixels(w, h, px.data()));
}

Canvas draw(const Stage& stage, int w, int h, int scale = 1) {
  Canvas canvas(w, h, scale);
  Renderer(2).render(stage, canvas, Color::clear());
  return canvas;
}

TEST(Gradient, RunsBetweenItsStopsAndPadsBeyond) {
  Stage stage;
  auto& r = stage.add<Rect>(10, 100);
  r.anchorX = r.anchorY = 0;
  // The stops are given as fractions of the rect's box: on a height of 100 they lie at y 0 and y
  // 50, which puts the midpoint at y 25 and leaves everything below y 50 to the last colour.
  r.setFill(LinearGradient{Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, {0.5, 0}, {0.5, 0.5}});
  const Canvas c = draw(stage, 10, 100);
  EXPECT_GT(c.pixel(5, 1).r, 0.95);
  EXPECT_NEAR(c.pixel(5, 25).r, 0.5, 0.05);  // half way between the stops
  EXPECT_NEAR(c.pixel(5, 25).b, 0.5, 0.05);
  EXPECT_GT(c.pixel(5, 75).b, 0.99);  // past the second stop: its colour
}

TEST(ImagePaint, OffsetAndScaleMoveTheImageAndRepeatWraps) {
  // A 2x1 texture: red then green; painted into a 20x10 rect.
  const std::uint32_t px[2] = {0xffff0000u, 0xff00ff00u};
  auto texture = Texture::fromPixels(2, 1, px);
  struct Case {
    const char* what;
    FillTransform fill;
    PaintWrap wrap;
    int x;
    bool red;
  } cases[] = {
      {"plain: left is red", {0, 0, 1, 1}, PaintWrap::Clamp, 2, true},
      {"plain: right is green", {0, 0, 1, 1}, PaintWrap::Clamp, 17, false},
      {"moved right by half", {0.5, 0, 1, 1}, PaintWrap::Clamp, 12, true},
      {"moved and repeated: green wraps in on the left", {0.5, 0, 1, 1}, PaintWrap::Repeat, 2, false},
      {"half scale repeated: red again at three quarters", {0, 0, 0.5, 1}, PaintWrap::Repeat, 16, true},
  };
  for (const Case& c : cases) {
    Stage stage;
    auto& r = stage.add<Rect>(20, 10);
    r.anchorX = r.anchorY = 0;
    r.setFill(ImagePaint{texture, c.wrap, c.wrap});
    // Offsets are fractions of the rect and scaling is about its centre. An offset of 0.5 moves
    // the image from 0..20 to 10..30, so red covers 10..20. At half scale the image covers 5..15,
    // red then green, and the repeat starts again with red at 15, so x 16 is red.
    r.fill = c.fill;
    const Canvas canvas = draw(stage, 20, 10);
    const Color p = canvas.pixel(c.x, 5);
    EXPECT_EQ(p.r > 0.5, c.red) << c.what;
    EXPECT_EQ(p.g > 0.5, !c.red) << c.what;
  }
}

TEST(QuadDistortion, MovedCornersReshapeTheRectAndTheImage) {
  Stage stage;
  auto& r = stage.add<Rect>(20, 20);
  r.anchorX = r.anchorY = 0;
  r.setFillColor(Color::hex(0xffffff));
  // Corner points are offsets from the corner's normal place. The right edge now slants from x 30
  // at the top to x 20 at the bottom, so x 27 is inside on row 1 and outside on row 18.
  r.corners.topRight = Point{10, 0};  // the top edge reaches 30
  auto& img = stage.add<Image>(solid(4, 4, 0xff00ff00u), 20.0, 20.0);
  img.anchorX = img.anchorY = 0;
  img.x = 40;
  img.corners.bottomRight = Point{-10, 0};  // the bottom edge stops at 50
  const Canvas c = draw(stage, 70, 20);
  EXPECT_GT(c.pixel(27, 1).r, 0.9);   // beyond the box at the top
  EXPECT_LT(c.pixel(27, 18).a, 0.1);  // not at the bottom
  EXPECT_GT(c.pixel(41, 18).g, 0.9);
  EXPECT_LT(c.pixel(57, 18).a, 0.1);  // cut off at the bottom right
  EXPECT_GT(c.pixel(57, 1).g, 0.9);
}

TEST(Masks, ShowOnlyWhereTheMaskIsBright) {
  Stage stage;
  auto& r = stage.add<Rect>(20, 20);
  // Shapes are anchored at their centre by default, so a 20 by 20 rect at (10, 10) fills the
  // canvas exactly, and so does its mask.
  r.x = r.y = 10;
  r.setFillColor(Color::hex(0xff0000));
  r.setMask(halfMask(20, 20));
  const Canvas c = draw(stage, 20, 20);
  EXPECT_GT(c.pixel(4, 10).r, 0.95);
  EXPECT_LT(c.pixel(15, 10).a, 0.05);
}

TEST(Masks, FollowMaskPositionScaleAndHideOutside) {
  Stage stage;
  auto& g = stage.add<Group>();
  g.x = g.y = 20;
  // The rect covers the whole 40 by 40 canvas, so any empty pixel below is the mask's doing. In
  // canvas units the mask spans x 20 to 30 and y 10 to 30, with its bright half ending at x 25.
  auto& r = g.add<Rect>(40, 40);
  r.setFillColor(Color::hex(0x00ff00));
  g.setMask(halfMask(10, 10));
  g.maskX = 5;        // centre the mask's 10x10 at local (5, 0)
  g.maskScaleY = 2;   // and stretch it to 20 high
  const Canvas c = draw(stage, 40, 40);
  EXPECT_GT(c.pixel(22, 20).g, 0.95);  // left half of the mask: local x 0..5
  EXPECT_LT(c.pixel(27, 20).a, 0.05);  // right half: hidden
  EXPECT_GT(c.pixel(22, 28).g, 0.95);  // stretched down to local y 9
  EXPECT_LT(c.pixel(22, 33).a, 0.05);  // past the mask's edge: hidden
  EXPECT_LT(c.pixel(5, 20).a, 0.05);
}

TEST(Masks, AMaskedGroupKeepsItsAlphaAndItsPlaceInTheOrder) {
  Stage stage;
  auto& below = stage.add<Rect>(20, 20);
  below.x = below.y = 10;
  below.setFillColor(Color::hex(0x0000ff));
  auto& masked = stage.add<Rect>(20, 20);
  masked.x = masked.y = 10;
  // Where the mask is bright, half of the red lies over the blue, giving 0.5 of each. Where it is
  // dark, the blue must come through untouched, as if the masked rect were absent.
  masked.alpha = 0.5;
  masked.setFillColor(Color::hex(0xff0000));
  masked.setMask(halfMask(20, 20));
  const Canvas c = draw(stage, 20, 20);
  EXPECT_NEAR(c.pixel(4, 10).r, 0.5, 0.02);
  EXPECT_NEAR(c.pixel(4, 10).b, 0.5, 0.02);
  EXPECT_NEAR(c.pixel(15, 10).b, 1, 0.02);
}

TEST(Masks, GoldenMaskInsideAClip) {
  Stage stage;
  auto& clip = stage.add<Container>(50, 30);
  clip.x = 30;
  clip.y = 20;
  auto& portrait = clip.add<Group>();
  auto& face = portrait.add<Circle>(20);
  face.setFill(LinearGradient{Color::hex(0xffd080), Color::hex(0x804020), {0.2, 0.2}, {0.8, 0.9}});
  // The mask belongs to the group, so the rotation below turns the circle and the mask together,
  // while the clip around them stays upright.
  portrait.setMask(halfMask(30, 30));
  portrait.rotation = 30;
  const Canvas c = draw(stage, 60, 40, 2);
  EXPECT_TRUE(testing::matchesGolden(c, "mask_in_clip.png", 1.0, 256.0));
}

TEST(Capture, AGroupBecomesAnImageWhereItWas) {
  RuntimeOptions o;
  o.scale = 2;
  // The runtime does not draw by itself here, so the test renders by hand once the stage is ready.
  o.render = false;
  Runtime rt(o);
  auto& g = rt.stage().add<Group>();
  g.x = 100;
  g.y = 50;
  auto& r = g.add<Rect>(20, 10);
  r.setFillColor(Color::hex(0xff8000));
  auto shot = rt.capture(g);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->texture->pixelWidth(), 40);  // at the canvas's scale
  // The group's centre at 100 less half of the rect's width of 20.
  EXPECT_DOUBLE_EQ(shot->contentBounds.xMin, 90);
  // Hidden so that the pixels read below can come only from the placed still and not from the
  // group itself.
  g.isVisible = false;
  Image& still = placeCapture(rt.stage(), *shot);
  EXPECT_DOUBLE_EQ(still.x, 100);
  EXPECT_DOUBLE_EQ(still.width(), 20);
  rt.renderer().render(rt.stage(), rt.canvas());
  // Content point (100, 50) at scale 2. The green of 0x80 is 128 / 255, about 0.5.
  EXPECT_NEAR(rt.canvas().pixel(200, 100).r, 1, 0.02);  // the still shows the rect's colour
  EXPECT_NEAR(rt.canvas().pixel(200, 100).g, 0.5, 0.02);
}

TEST(Capture, TheScreenAndNothingOffIt) {
  RuntimeOptions o;
  o.render = false;
  o.contentWidth = 40;
  o.contentHeight = 20;
  Runtime rt(o);
  auto& off = rt.stage().add<Rect>(10, 10);
  off.x = 500;
  // A 10 wide rect centred at x 500 has no part on the 40 wide screen, so the capture comes back
  // empty and must be tested before use.
  EXPECT_FALSE(rt.capture(off));
  auto& on = rt.stage().add<Rect>(10, 10);
  on.x = 10;
  on.y = 10;
  on.setFillColor(Color::hex(0x00ff00));
  const Capture screen = rt.captureScreen();
  ASSERT_TRUE(screen.texture);
  EXPECT_EQ(screen.texture->pixelWidth(), 40);
  // The green rect covers 5 to 15 both ways, so (10, 10) lies inside it and (30, 10) shows the
  // bare background.
  EXPECT_NEAR(screen.texture->pixel(10, 10).g, 1, 0.01);
  EXPECT_NEAR(screen.texture->pixel(30, 10).g, 0, 0.01);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(ObjectFilters, AFilterChangesTheObjectsPixelsOnly) {
  Stage stage;
  auto& below = stage.add<Rect>(40, 20);
  below.anchorX = below.anchorY = 0;
  below.setFillColor(Color::hex(0x0000ff));
  auto& r = stage.add<Rect>(10, 10);
  r.x = r.y = 10;
  r.setFillColor(Color::hex(0xff0000));
  r.setFilter(Filter(FilterKind::Invert));
  const Canvas c = draw(stage, 40, 20);
  EXPECT_NEAR(c.pixel(10, 10).g, 1, 0.02);  // red inverted is cyan
  EXPECT_NEAR(c.pixel(10, 10).r, 0, 0.02);
  // Had the filter also taken in what lies behind the object, this blue would have turned yellow.
  EXPECT_NEAR(c.pixel(30, 10).b, 1, 0.02);  // the rect below stays blue
}

TEST(ObjectFilters, ABlurSpreadsBeyondTheObjectsBox) {
  Stage stage;
  auto& r = stage.add<Rect>(10, 10);
  r.x = r.y = 20;
  r.setFillColor(Color::hex(0xffffff));
  // The same stage is drawn before and after the filter is set, so the filter is the only
  // difference. The box spans 15 to 25, which leaves x 13 empty in the sharp picture.
  const Canvas sharp = draw(stage, 40, 40);
  r.setFilter(Filter(FilterKind::Blur).with("radius", 4));
  const Canvas blurred = draw(stage, 40, 40);
  EXPECT_LT(sharp.pixel(13, 20).a, 0.01);
  EXPECT_GT(blurred.pixel(13, 20).a, 0.02);  // a couple of units outside the box
  EXPECT_LT(blurred.pixel(20, 20).a, 0.99);  // the centre is softened but stays mostly solid
  EXPECT_GT(blurred.pixel(20, 20).a, 0.5);
}

TEST(ObjectFilters, ANoOpFilterDrawsAsWithout) {
  Stage stage;
  auto& r = stage.add<Rect>(10, 10);
  r.x = r.y = 10;
  r.setFillColor(Color::hex(0x80ff40));
  const Canvas plain = draw(stage, 20, 20);
  r.setFilter(Filter(FilterKind::Blur).with("radius", 0));
  const Canvas filtered = draw(stage, 20, 20);
  // All 400 pixels are compared exactly, with no tolerance, so even a rounding step added by a
  // radius of 0 would fail.
  EXPECT_TRUE(std::equal(plain.pixels(), plain.pixels() + 20 * 20, filtered.pixels()));
}

}  // namespace
}  // namespace platform
