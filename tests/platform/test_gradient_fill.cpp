// A rectangle's linear gradient queued with the sprites and drawn by the worker threads, band
// by band, against cairo filling the same rectangle with the same gradient: bit for bit, opaque
// and translucent, any direction, hanging off the target; and left to cairo where cairo would
// draw it another way.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <random>
#include <vector>

#include "c_ptr.hpp"
#include "render/gradient_fill.hpp"
#include "sprite_queue.hpp"

namespace platform {
namespace {

constexpr int kW = 330, kH = 190;  // big enough to be split into bands, rows off the 8-pixel step

using Pattern = CPtr<cairo_pattern_t, cairo_pattern_destroy>;

std::vector<std::uint32_t> backdrop(std::mt19937& rng) {
  std::vector<std::uint32_t> px(kW * kH);
  for (auto& p : px) {
    const auto a = static_cast<std::uint32_t>(rng() % 3 == 0 ? 255 : rng() % 256);
    const auto c = [&] { return static_cast<std::uint32_t>(rng() % (a + 1)); };
    p = a << 24 | c() << 16 | c() << 8 | c();
  }
  return px;
}

struct Gradient {
  double ax, ay, bx, by;
  double from[4], to[4];  // r, g, b, a
  Pattern pattern() const {
    Pattern p(cairo_pattern_create_linear(ax, ay, bx, by));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, from[0], from[1], from[2], from[3]);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, to[0], to[1], to[2], to[3]);
    cairo_pattern_set_extend(p.get(), CAIRO_EXTEND_PAD);
    return p;
  }
};

void cairoFill(CairoTarget& t, const cairo_matrix_t& m, const Bounds& box, const Gradient& g) {
  cairo_set_matrix(t.cr, &m);
  const Pattern p = g.pattern();
  cairo_set_source(t.cr, p.get());
  cairo_rectangle(t.cr, box.xMin, box.yMin, box.width(), box.height());
  cairo_fill(t.cr);
}

// Queues the gradient, draws the queue, and says whether it was queued.
bool queueAndDraw(CairoTarget& t, const cairo_matrix_t& m, const Bounds& box, const Gradient& g,
                  bool clipped = false, cairo_operator_t op = CAIRO_OPERATOR_OVER, int clipY0 = 0) {
  SpriteQueue q;
  cairo_set_matrix(t.cr, &m);
  RenderContext ctx = q.context(t);
  ctx.clipped = clipped;
  ctx.clipY0 = clipY0;
  cairo_set_operator(t.cr, op);
  const Pattern p = g.pattern();
  const bool queued = fillGradientOverTarget(ctx, box, p.get());
  q.sprites.flush();
  cairo_set_operator(t.cr, CAIRO_OPERATOR_OVER);
  return queued;
}

TEST(GradientFill, GivesCairosPixelsBandByBand) {
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> u(0, 1);
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    // Scale 2 or 3 and a box on whole device pixels, often hanging off the target.
    const double scale = round % 3 == 0 ? 3 : 2;
    const cairo_matrix_t m{scale, 0, 0, scale, double(rng() % 9) - 4, double(rng() % 9) - 4};
    const int px0 = int(rng() % (kW + 40)) - 40, py0 = int(rng() % (kH + 40)) - 40;
    const int pw = 2 + int(rng() % kW), ph = 2 + int(rng() % kH);
    const Bounds box{(px0 - m.x0) / scale, (py0 - m.y0) / scale, (px0 + pw - m.x0) / scale,
                     (py0 + ph - m.y0) / scale};
    const auto at = [&](double fx, double fy) {
      return std::pair{box.xMin + fx * box.width(), box.yMin + fy * box.height()};
    };
    const auto [ax, ay] = at(u(rng), u(rng));
    const auto [bx, by] = at(u(rng), u(rng));
    const bool opaque = round % 4 == 0;
    const Gradient g{ax, ay, bx, by,
                     {u(rng), u(rng), u(rng), opaque ? 1 : u(rng)},
                     {u(rng), u(rng), u(rng), opaque ? 1 : u(rng)}};
    const auto px = backdrop(rng);
    CairoTarget ours(px, kW, kH), theirs(px, kW, kH);
    ASSERT_TRUE(queueAndDraw(ours, m, box, g));
    cairoFill(theirs, m, box, g);
    ASSERT_EQ(ours.pixels, theirs.flushed());
  }
}

TEST(GradientFill, LeavesToCairoWhatCairoDrawsAnotherWay) {
  const cairo_matrix_t scale2{2, 0, 0, 2, 0, 0};
  const Bounds box{10, 10, 100, 60};
  const Gradient down{50, 10, 50, 60, {1, 0, 0, 1}, {0, 0, 1, 0.5}};
  const Gradient flat{50, 10, 50, 60, {0.2, 0.4, 0.6, 0.8}, {0.2, 0.4, 0.6, 0.8}};
  const Gradient point{50, 30, 50, 30, {1, 0, 0, 1}, {0, 0, 1, 1}};
  struct Case {
    const char* what;
    cairo_matrix_t m;
    Bounds box;
    const Gradient* gradient;
    bool clipped = false;
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    int clipY0 = 0;
  };
  const Case cases[] = {
      {"unscaled", cairo_matrix_t{1, 0, 0, 1, 0, 0}, box, &down},
      {"an edge off the pixels", scale2, Bounds{10.25, 10, 100, 60}, &down},
      {"turned", cairo_matrix_t{0, 2, -2, 0, 300, 0}, box, &down},
      {"one colour", scale2, box, &flat},
      {"from a point", scale2, box, &point},
      {"inside a clip", scale2, box, &down, true},
      {"over some rows only", scale2, box, &down, false, CAIRO_OPERATOR_OVER, 30},
      {"added", scale2, box, &down, false, CAIRO_OPERATOR_ADD},
  };
  std::mt19937 rng(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto px = backdrop(rng);
    CairoTarget ours(px, kW, kH);
    EXPECT_FALSE(queueAndDraw(ours, c.m, c.box, *c.gradient, c.clipped, c.op, c.clipY0));
    EXPECT_EQ(ours.flushed(), px);
  }
}

}  // namespace
}  // namespace platform
