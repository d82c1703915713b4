// The solid fill against cairo laying or multiplying the same colour over the same pixels: bit
// for bit, for colours light and dark, faded and clear, over any premultiplied backdrop, over
// the whole target or part of it. Where an edge cuts a pixel, cairo draws that pixel.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <random>
#include <vector>

#include "cairo_target.hpp"
#include "render/solid_fill.hpp"

namespace platform {
namespace {

// 37 is 9 x 4 + 1, so a full row leaves one pixel over after nine steps of four.
constexpr int kW = 37, kH = 13;  // rows end off the four-pixel step

// The same seed gives the same pixels, so a failing case can be repeated.
std::vector<std::uint32_t> backdrop(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> px(kW * kH);
  for (std::size_t i = 0; i < px.size(); ++i) {
    // Every alpha from clear to opaque appears, channels at or below it.
    const auto a = static_cast<std::uint32_t>(i % 3 == 0 ? 255 : rng() % 256);
    // Draws from 0 to a inclusive, which keeps the pixel premultiplied: a clear pixel gets zero in
    // each channel, an opaque one anything up to 255.
    const auto c = [&] { return static_cast<std::uint32_t>(rng() % (a + 1)); };
    px[i] = a << 24 | c() << 16 | c() << 8 | c();
  }
  return px;
}

// A cairo surface and the pixel buffer beneath it, so the same memory can be drawn on by cairo and
// written to directly.
struct Target : CairoTarget {
  explicit Target(std::vector<std::uint32_t> px) : CairoTarget(std::move(px), kW, kH) {}
  // The context points into this target's pixels and cairo handle, so it must not outlive the
  // target. Its clip reaches to the right and bottom edges of the target.
  RenderContext context(const Affine& toDevice) {
    RenderContext ctx;
    ctx.cr = cr;
    ctx.toDevice = toDevice;
    ctx.pixels = pixels.data();
    // Rows are packed, four bytes to a pixel with no padding.
    ctx.strideBytes = kW * 4;
    ctx.width = ctx.clipX1 = kW;
    ctx.height = ctx.clipY1 = kH;
    return ctx;
  }
};

constexpr BlendMode kModes[] = {BlendMode::Normal, BlendMode::Multiply};

// Knows just the two modes of kModes; another mode would come out as plain OVER.
cairo_operator_t cairoOperator(BlendMode mode) {
  return mode == BlendMode::Multiply ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_OVER;
}

// Draws the reference picture. The box is given in content units and goes through the matrix, as
// it does in the fill under test.
void cairoFill(Target& t, const Affine& m, const Bounds& box, Color c, double opacity,
               BlendMode mode) {
  const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(t.cr, &cm);
  cairo_set_operator(t.cr, cairoOperator(mode));
  // Opacity scales the alpha alone, and cairo limits components to 0 to 1, which gives shades such
  // as 1.5 or -0.2 a defined result.
  cairo_set_source_rgba(t.cr, c.r, c.g, c.b, c.a * opacity);
  cairo_rectangle(t.cr, box.xMin, box.yMin, box.width(), box.height());
  cairo_fill(t.cr);
  // Pending drawing has to reach the memory before the pixels are compared directly.
  cairo_surface_flush(t.surface);
}

// Here the box edges fall on pixel borders under each of the maps, so no pixel is partly covered.
TEST(SolidFill, GivesCairosPixelsOverWholePixels) {
  struct Shade {
    Color color;
    double opacity;
  };
  // Among them are a fully clear colour, an opacity close to nothing and components outside 0 to
  // 1.
  const Shade shades[] = {
      {Color::black(), 0.2},           {Color::black(), 1},   {Color::white(), 1},
      {Color{0.3, 0.6, 0.9, 1}, 0.5},  {Color{1, 0, 0.5, 0.7}, 1}, {Color{0.2, 0.4, 0.1, 0}, 1},
      {Color{0.5, 0.5, 0.5, 1}, 0.001}, {Color{1.5, -0.2, 0.3, 1.2}, 1}, {Color{0.01, 0.99, 0.5, 0.33}, 0.9},
  };
  // Unscaled, at scale 2 and mirrored.
  const Affine maps[] = {Affine{}, Affine::scaling(2, 2), Affine::scaling(-1, 1) * Affine::translation(-kW, 0)};
  // The whole target, past it, and parts of it, the last hanging off two sides.
  const Bounds boxes[] = {{0, 0, kW, kH}, {-10, -5, kW + 10, kH + 5}, {0, 0, kW - 1, kH},
                          {0, 1, kW, kH}, {3, 2, 20, 9}, {-4, 5, 11, kH + 3}};
  unsigned seed = 3;
  for (const BlendMode mode : kModes) {
    for (const Shade& shade : shades) {
      for (const Affine& m : maps) {
        for (const Bounds& box : boxes) {
          SCOPED_TRACE(testing::Message() << shade.color.r << "," << shade.color.g << ","
                                          << shade.color.b << "," << shade.color.a << " at "
                                          << shade.opacity << ", scale " << m.a << ", mode "
                                          << int(mode));
          // A new backdrop for each combination, so a match does not hang on one lucky set of
          // pixels.
          const auto px = backdrop(++seed);
          // Both targets start from copies of the same pixels; any difference afterwards comes
          // from the two fills.
          Target ours(px), theirs(px);
          RenderContext ctx = ours.context(m);
          // True means that the fill took the job. A refusal leaves the pixels alone, so comparing
          // them would say nothing about the fill.
          ASSERT_TRUE(fillSolidOverTarget(ctx, box, shade.color, shade.opacity, mode));
          cairoFill(theirs, m, box, shade.color, shade.opacity, mode);
          EXPECT_EQ(ours.pixels, theirs.pixels);
        }
      }
    }
  }
}

TEST(SolidFill, GivesCairosPixelsWhereEdgesCutPixels) {
  struct Cut {
    const char* what;
    Affine toDevice;
    Bounds box;
  };
  // A right edge at 36.5 leaves columns 0 to 35 whole and covers half of column 36. The box from
  // 4.5 to 6.5 touches columns 4, 5 and 6, of which just 5 is whole. At scale 1.5 a left edge at 1
  // lands on 1.5.
  const Cut cuts[] = {
      {"half a pixel short on the right", Affine{}, {0, 0, kW - 0.5, kH}},
      {"a third of a pixel in at the top", Affine{}, {0, 1.0 / 3, kW, kH}},
      {"every edge cut", Affine{}, {2.25, 1.0625, 30.7, 11.9375}},
      {"on whole content units, at scale 1.5", Affine::scaling(1.5, 1.5), {1, 1, 9, 7}},
      {"cut and hanging off the left", Affine{}, {-3.5, 2.5, 12.2, 8.8}},
      {"three pixels wide, all of them cut but one", Affine{}, {4.5, 0.5, 6.5, 12.5}},
  };
  unsigned seed = 70;
  for (const BlendMode mode : kModes) {
    for (const Cut& c : cuts) {
      for (const double opacity : {0.5, 1.0}) {
        SCOPED_TRACE(testing::Message() << c.what << " at " << opacity << ", mode " << int(mode));
        const auto px = backdrop(++seed);
        Target ours(px), theirs(px);
        RenderContext ctx = ours.context(c.toDevice);
        // The cut pixels are drawn by cairo through this context, so its operator has to match the
        // mode, and its surface is flushed before the pixels are read.
        cairo_set_operator(ours.cr, cairoOperator(mode));
        ASSERT_TRUE(fillSolidOverTarget(ctx, c.box, Color{0.3, 0.6, 0.9, 1}, opacity, mode));
        cairo_surface_flush(ours.surface);
        cairoFill(theirs, c.toDevice, c.box, Color{0.3, 0.6, 0.9, 1}, opacity, mode);
        EXPECT_EQ(ours.pixels, theirs.pixels);
      }
    }
  }
}

// A refusal returns false with the target untouched, so the caller can still draw the whole box
// through cairo without blending anything twice.
TEST(SolidFill, LeavesThinCutBoxesTurnsClipsAndOtherBlendsToCairo) {
  struct Refusal {
    const char* what;
    Affine toDevice;
    Bounds box;
    bool clipped, rectangleClip;
    // Multiply is a mode the fill accepts, so rows that leave it alone are refused for their shape
    // or clip; the last two rows are refused for their mode.
    BlendMode mode = BlendMode::Multiply;
  };
  // From 3.5 to 4.7 the box covers part of columns 3 and 4 and the whole of neither; rows 2.2 to
  // 3.9 are the same case downwards.
  const Refusal refusals[] = {
      {"no whole pixel across", Affine{}, {3.5, 0, 4.7, kH}, false, true},
      {"no whole row down", Affine{}, {0, 2.2, kW, 3.9}, false, true},
      {"turned", Affine::rotationDegrees(1) * Affine::scaling(3, 3), {-kW, -kH, kW, kH}, false, true},
      {"inside a clip", Affine{}, {0, 0, kW, kH}, true, true},
      {"inside a turned clip", Affine{}, {0, 0, kW, kH}, false, false},
      {"added", Affine{}, {0, 0, kW, kH}, false, true, BlendMode::Add},
      {"screened", Affine{}, {0, 0, kW, kH}, false, true, BlendMode::Screen},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const auto px = backdrop(40);
    Target t(px);
    RenderContext ctx = t.context(r.toDevice);
    ctx.clipped = r.clipped;
    ctx.clipIsRectangle = r.rectangleClip;
    EXPECT_FALSE(fillSolidOverTarget(ctx, r.box, Color::black(), 0.2, r.mode));
    EXPECT_EQ(t.pixels, px) << "nothing drawn";
  }
}

}  // namespace
}  // namespace platform
