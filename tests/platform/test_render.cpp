// Drawing the tree into the canvas: a golden image, blend modes, alpha and clipping.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace platform {
namespace {

// A small scene with a clip, alpha, rotation and an additive blend.
void buildGoldenScene(Stage& stage) {
  auto& back = stage.add<Rect>(120, 80);
  // Objects are otherwise anchored at their centre; this puts the top left corner at the origin,
  // so the backdrop fills the 120 by 80 canvas.
  back.anchorX = back.anchorY = 0;
  back.setFillColor(Color::hex(0x203040));

  auto& clip = stage.add<Container>(60, 40);
  clip.x = 40;
  clip.y = 40;
  // Longer than the clip on purpose: turned by 30 degrees, half its length reaches about 43
  // sideways, while the box ends 30 from its centre, so both ends are cut.
  auto& bar = clip.add<Rect>(100, 14);
  bar.rotation = 30;
  bar.setFillColor(Color::hex(0xe0a030));

  auto& ghost = stage.add<Circle>(18);
  ghost.x = 90;
  ghost.y = 30;
  ghost.alpha = 0.5;
  ghost.setFillColor(Color::hex(0x40c0ff));
  ghost.strokeWidth = 2;
  ghost.setStrokeColor(Color::hex(0xffffff));

  // Turned by 45 degrees, its corners lie about 21 from the centre, so the top one reaches y 39,
  // inside the faded circle. The additive blend therefore mixes with both the circle and the
  // backdrop.
  auto& glow = stage.add<Rect>(30, 30);
  glow.x = 95;
  glow.y = 60;
  glow.rotation = 45;
  glow.blendMode = BlendMode::Add;
  glow.setFillColor(Color::hex(0x802020));

  auto& line = stage.add<Line>(Point{5, 75}, Point{30, 55});
  line.append(Point{55, 75});
  line.strokeWidth = 3;
  line.setStrokeColor(Color::hex(0x90ff90));
}

TEST(Render, GoldenSceneWithClipAlphaRotationAndBlend) {
  Stage stage;
  buildGoldenScene(stage);
  Canvas canvas(120, 80, 2);
  // At scale 2 the compared picture is 240 by 160 pixels; changing the scene, the size or the
  // scale needs a new golden image.
  Renderer().render(stage, canvas);

  EXPECT_TRUE(testing::matchesGolden(canvas, "clip_alpha_rotation_blend.png"));
}

TEST(Render, TheBackgroundIsCairosPaintOfItsColour) {
  // Opaque, translucent, clear, and out of range (held as cairo holds it).
  const Color backgrounds[] = {Color::black(), Color::hex(0x203040), Color{0.3, 0.6, 0.9, 0.5},
                               Color{0.2, 0.4, 0.1, 0}, Color{1.5, -0.2, 0.33, 0.77}};
  for (const Color& background : backgrounds) {
    SCOPED_TRACE(::testing::Message() << background.r << "," << background.g << ","
                                      << background.b << "," << background.a);
    Stage stage;
    Canvas canvas(13, 7, 2);
    Renderer().render(stage, canvas, background);
    cairo_surface_t* theirs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 26, 14);
    cairo_t* cr = cairo_create(theirs);
    // SOURCE replaces the pixels, alpha included, instead of blending over them, so the surface
    // holds just the converted colour. Cairo clamps components to 0..1, turning 1.5 into 1 and
    // -0.2 into 0.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, background.r, background.g, background.b, background.a);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(theirs);
    const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(theirs));
    // Copied before the surface is destroyed, as the pointer dies with it. Reading 26 * 14 words
    // in one run works because ARGB32 rows of 4-byte pixels have no padding.
    const std::vector<std::uint32_t> expected(px, px + 26 * 14);
    cairo_surface_destroy(theirs);
    EXPECT_EQ(canvas.packedPixels(), expected);
  }
}

TEST(Render, ClipHidesWhatLiesOutsideTheContainer) {
  Stage stage;
  auto& clip = stage.add<Container>(10, 10);
  // The box covers 15..25 on both axes and the rect 5..35, so the two dark pixels checked below
  // lie inside the rect and only the clip can hide them.
  clip.x = 20;
  clip.y = 20;
  clip.add<Rect>(30, 30).setFillColor(Color::hex(0xff0000));
  Canvas canvas(40, 40, 1);
  Renderer().render(stage, canvas);
  EXPECT_NEAR(canvas.pixel(20, 20).r, 1, 0.01);
  EXPECT_NEAR(canvas.pixel(30, 20).r, 0, 0.01);  // inside the rect, outside the box
  EXPECT_NEAR(canvas.pixel(20, 8).r, 0, 0.01);
}

TEST(Render, AlphaMultipliesDownTheTree) {
  Stage stage;
  auto& outer = stage.add<Group>();
  outer.alpha = 0.5;
  auto& r = outer.add<Rect>(10, 10);
  r.alpha = 0.5;
  r.x = r.y = 5;
  r.setFillColor(Color::hex(0xffffff));
  Canvas canvas(10, 10, 1);
  Renderer().render(stage, canvas);
  EXPECT_NEAR(canvas.pixel(5, 5).r, 0.25, 0.01);  // white at a quarter over black
}

TEST(Render, BlendModesMixWithWhatIsBelow) {
  // The expected values follow from 0.5 over 0.5: Add gives 0.5 + 0.5 = 1, Multiply 0.5 * 0.5 =
  // 0.25, and Screen 1 - 0.5 * 0.5 = 0.75.
  struct Case {
    BlendMode mode;
    double expectedRed;  // a 0.5 red over a 0.5 red, opaque
  } cases[] = {{BlendMode::Normal, 0.5}, {BlendMode::Add, 1.0}, {BlendMode::Multiply, 0.25},
               {BlendMode::Screen, 0.75}};
  for (const Case& c : cases) {
    Stage stage;
    for (int i = 0; i < 2; ++i) {
      auto& r = stage.add<Rect>(10, 10);
      r.x = r.y = 5;
      r.setFillColor(Color{0.5, 0, 0, 1});
      // Only the upper rect takes the mode; the lower one stays normal, so it lays down a plain
      // 0.5 over the background.
      if (i == 1) r.blendMode = c.mode;
    }
    Canvas canvas(10, 10, 1);
    Renderer().render(stage, canvas);
    EXPECT_NEAR(canvas.pixel(5, 5).r, c.expectedRed, 0.01) << static_cast<int>(c.mode);
  }
}

TEST(Render, MirroredAndZeroScaledObjectsAreSafe) {
  Stage stage;
  auto& r = stage.add<Rect>(4, 4);
  r.anchorX = 0;
  r.x = 5;
  r.y = 5;
  r.xScale = -1;  // now covers x 1..5
  r.setFillColor(Color::hex(0x00ff00));
  auto& flat = stage.add<Rect>(4, 4);
  // A zero scale flattens the rect to a line and leaves a transform with no inverse; drawing must
  // get past it without disturbing the other rect.
  flat.yScale = 0;
  Canvas canvas(10, 10, 1);
  Renderer().render(stage, canvas);
  EXPECT_NEAR(canvas.pixel(2, 5).g, 1, 0.01);
  EXPECT_NEAR(canvas.pixel(7, 5).g, 0, 0.01);
}

TEST(Render, ObjectsOffTheCanvasAreCulled) {
  Stage stage;
  stage.add<Rect>(4, 4).x = 500;
  // Its y stays 0, so the rect spans -2..2 and is half outside the canvas. It still counts as
  // drawn: only the one at 498..502, wholly outside, is culled.
  stage.add<Rect>(4, 4).x = 5;
  Canvas canvas(10, 10, 2);
  const RenderStats stats = Renderer().render(stage, canvas);
  EXPECT_EQ(stats.drawn, 1);
  EXPECT_EQ(stats.culled, 1);
}

// Many images, rotated, scaled and faded, with shapes between them.
void buildSpriteScene(Stage& stage) {
  std::vector<std::uint32_t> px(8 * 8);
  // Every third texel has alpha 0x80, so overlapping images blend and a change in drawing order
  // can show in the pixels.
  for (int i = 0; i < 64; ++i) px[i] = (i % 3) ? 0xff3080c0u : 0x80402000u;
  auto texture = Texture::fromPixels(8, 8, px.data());
  for (int i = 0; i < 120; ++i) {
    auto& img = stage.add<Image>(texture, 16.0, 16.0);
    img.x = (i * 37) % 240;
    img.y = (i * 53) % 160;
    img.rotation = i * 11.0;
    img.xScale = 0.5 + (i % 5) * 0.4;
    img.alpha = 0.4 + (i % 3) * 0.3;
    img.blendMode = i % 7 == 0 ? BlendMode::Add : BlendMode::Normal;
    // A shape after every tenth image, from the first on, breaks up the run of images, so drawing
    // has to switch between the two kinds while keeping tree order.
    if (i % 10 == 0) {
      auto& r = stage.add<Rect>(30, 6);
      r.x = img.x;
      r.y = img.y;
      r.setFillColor(Color::hex(0xffffff, 0.8));
    }
  }
}

TEST(Render, ImagesDrawTheSameOnOneThreadOrMany) {
  Stage stage;
  buildSpriteScene(stage);
  Canvas one(240, 160, 2), many(240, 160, 2);
  Renderer(1).render(stage, one);
  Renderer(4).render(stage, many);
  const auto* a = one.pixels();
  const auto* b = many.pixels();
  // The stride is in bytes and a pixel is 4, so this counts words over whole rows. The comparison
  // is exact: threads may not change even a rounding step.
  const int words = one.stride() / 4 * one.pixelHeight();
  EXPECT_TRUE(std::equal(a, a + words, b));
}

TEST(Render, ShapesAfterAnImageCoverIt) {
  Stage stage;
  std::vector<std::uint32_t> red(4, 0xffff0000u);
  auto& img = stage.add<Image>(Texture::fromPixels(2, 2, red.data()), 10.0, 10.0);
  img.x = img.y = 5;
  auto& cover = stage.add<Rect>(4, 4);
  cover.x = cover.y = 5;
  cover.setFillColor(Color::hex(0x0000ff));
  Canvas canvas(10, 10, 1);
  Renderer(2).render(stage, canvas);
  EXPECT_NEAR(canvas.pixel(5, 5).b, 1, 0.01);  // the rect, drawn after the queued image
  // Inside the image, which covers 0..10, but outside the cover at 3..7, so it proves the image
  // was drawn too.
  EXPECT_NEAR(canvas.pixel(1, 1).r, 1, 0.01);
}

TEST(Canvas, WritesAPngOfTheScaledSize) {
  Canvas canvas(48, 32, 3);
  const auto file = std::filesystem::temp_directory_path() / "vostrel_canvas_size.png";
  ASSERT_TRUE(canvas.writePng(file));
  auto back = Canvas::readPng(file);
  // Removed before the result is asserted, so a failed read does not leave the file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelWidth(), 144);
  EXPECT_EQ(back->pixelHeight(), 96);
}

}  // namespace
}  // namespace platform
