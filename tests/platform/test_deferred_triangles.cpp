// A distorted picture whose triangles the worker threads draw against cairo drawing them on
// the spot: bit for bit, alone, overlapping, faded, cut by the target's edge (drawn by cairo
// into scratches), more at once than there are scratches, wholly on the target (composited by
// pixman, with no scratch); and the scratches transparent again once laid.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "render/quad_texture.hpp"
#include "sprite_queue.hpp"

namespace platform {
namespace {

// Size of both targets in a comparison, and the size at which scratches are taken and scanned
// below.
constexpr int kW = 160, kH = 120;

// Cairo's ARGB32 holds premultiplied colour, so a channel above alpha would not be a valid pixel.
std::uint32_t randomPixel(std::mt19937& rng) {
  // Opaque, clear and between, channels at or below alpha.
  const auto a = static_cast<std::uint32_t>(rng() % 3 == 0 ? 255 : rng() % 256);
  // The + 1 makes alpha itself reachable and avoids a modulo by zero: alpha 0 gives 0, alpha 128
  // gives 0 to 128.
  const auto c = [&] { return static_cast<std::uint32_t>(rng() % (a + 1)); };
  return a << 24 | c() << 16 | c() << 8 | c();
}

// Random source image with the pattern that samples it. It owns both cairo objects and is passed
// by reference.
struct Picture {
  cairo_surface_t* surface;
  cairo_pattern_t* pattern;
  int width, height;
  Picture(std::mt19937& rng, int w, int h) : width(w), height(h) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the stride in bytes; dividing by 4 gives pixels, and rows may be longer than w.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) px[y * stride + x] = randomPixel(rng);
    }
    // The pixels were written behind cairo's back, so it must be told before it reads the surface.
    cairo_surface_mark_dirty(surface);
    pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // Samples past the border repeat the edge pixels instead of fading into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  ~Picture() {
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
  }
};

// Corners run top left, bottom left, bottom right, top right, the order in which randomQuad builds
// its box.
struct Quad {
  std::array<Point, 4> corners;
  double alpha;
};

// OnOrPast may hang over the target's edge; the other two stay inside it, WithinUpright with sides
// parallel to the axes.
enum class Placement { OnOrPast, Within, WithinUpright };

// A box with each corner pushed a little (not an upright one), somewhere on or past the target
// or wholly within it at `scale`.
Quad randomQuad(std::mt19937& rng, Placement where = Placement::OnOrPast, double scale = 1) {
  std::uniform_real_distribution<double> u(0, 1);
  constexpr double kPush = 6;
  double x, y, w, h;
  if (where == Placement::OnOrPast) {
    // x starts between -30 and 130 and y between -30 and 90, so some quads are cut by the edge and
    // some are not.
    x = u(rng) * kW - 30, y = u(rng) * kH - 30;
    w = 10 + u(rng) * 90, h = 10 + u(rng) * 80;
  } else {
    // Sizes are in units before scaling, less a margin of kPush on both sides. At scale 2 the
    // width is 160 / 2 - 12 = 68, so w is 4 to 66 and the box lies between 6 and 74; a corner
    // pushed by up to 6 still stays within 0 to 80.
    const double width = kW / scale - 2 * kPush, height = kH / scale - 2 * kPush;
    w = 4 + u(rng) * (width - 6), h = 4 + u(rng) * (height - 6);
    x = kPush + u(rng) * (width - w), y = kPush + u(rng) * (height - h);
  }
  const std::array<Point, 4> box{Point{x, y}, Point{x, y + h}, Point{x + w, y + h}, Point{x + w, y}};
  const double push = where == Placement::WithinUpright ? 0 : kPush;
  Quad q;
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = {box[i].x + (u(rng) * 2 - 1) * push, box[i].y + (u(rng) * 2 - 1) * push};
  }
  q.alpha = rng() % 3 == 0 ? 1.0 : u(rng);
  return q;
}

struct Target : CairoTarget {
  explicit Target(const std::vector<std::uint32_t>& px) : CairoTarget(px, kW, kH) {}
};

// Both targets of a comparison start from the same backdrop, so a difference can come from the
// drawing alone.
std::vector<std::uint32_t> backdrop(std::mt19937& rng) {
  std::vector<std::uint32_t> px(kW * kH);
  for (auto& p : px) p = randomPixel(rng);
  return px;
}

// Reference drawing: passes the cairo context itself to paintQuad, where the tests pass a
// RenderContext. Resetting the matrix makes scale the whole transform, while an operator set by
// the caller stays in force.
void drawDirectly(Target& t, const Picture& picture, const std::vector<Quad>& quads, double scale) {
  cairo_identity_matrix(t.cr);
  cairo_scale(t.cr, scale, scale);
  for (const Quad& q : quads) {
    paintQuad(t.cr, picture.pattern, picture.width, picture.height, q.corners, q.alpha);
  }
}

TEST(DeferredTriangles, GiveCairosPixelsOfDrawingThemOnTheSpot) {
  struct Case {
    const char* what;
    int quads;
    double scale;
    Placement where;
  };
  const Case cases[] = {
      {"one quad", 1, 1, Placement::OnOrPast},
      {"two that may overlap", 2, 1, Placement::OnOrPast},
      {"at scale 2", 2, 2, Placement::OnOrPast},
      {"more triangles than scratches", TriangleScratches::kMost, 1, Placement::OnOrPast},
      {"within the target: composited, no scratch", 3, 1, Placement::Within},
      {"within the target at scale 2", 3, 2, Placement::Within},
      {"upright, within the target", 2, 2, Placement::WithinUpright},
  };
  // The fixed seed makes failures repeatable. One generator runs through the cases, so adding or
  // reordering them changes the input of those that follow.
  std::mt19937 rng(11);
  for (const Case& c : cases) {
    for (int round = 0; round < 25; ++round) {
      SCOPED_TRACE(testing::Message() << c.what << ", round " << round);
      Picture picture(rng, 8 + static_cast<int>(rng() % 60), 8 + static_cast<int>(rng() % 60));
      std::vector<Quad> quads;
      for (int i = 0; i < c.quads; ++i) quads.push_back(randomQuad(rng, c.where, c.scale));
      const auto px = backdrop(rng);
      Target ours(px), theirs(px);
      SpriteQueue deferring;
      RenderContext ctx = deferring.context(ours);
      cairo_scale(ours.cr, c.scale, c.scale);
      for (const Quad& q : quads) {
        paintQuad(ctx, picture.pattern, picture.width, picture.height, q.corners, q.alpha);
      }
      // Queued triangles reach the target here, so the flush must precede the comparison. Cairo
      // did not necessarily write those pixels itself, hence the mark_dirty after it.
      deferring.sprites.flush();
      cairo_surface_mark_dirty(ours.surface);
      drawDirectly(theirs, picture, quads, c.scale);
      ASSERT_EQ(ours.flushed(), theirs.flushed());
      if (c.where != Placement::OnOrPast) {
        // Equal pixels alone would not tell which path drew them; holding no scratch shows that
        // quads inside the target did without.
        EXPECT_EQ(deferring.scratches.held(), 0);
      }
    }
  }
}

TEST(DeferredTriangles, AreQueuedOnlyOutsideClipsAndWithOver) {
  std::mt19937 rng(5);
  Picture picture(rng, 30, 40);
  const Quad quad{{Point{20, 10}, Point{18, 90}, Point{100, 95}, Point{96, 12}}, 0.8};
  struct Case {
    const char* what;
    bool clipped;
    cairo_operator_t op;
    bool queued;
  };
  const Case cases[] = {
      {"over, outside any clip", false, CAIRO_OPERATOR_OVER, true},
      {"inside a clip", true, CAIRO_OPERATOR_OVER, false},
      {"added", false, CAIRO_OPERATOR_ADD, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto px = backdrop(rng);
    Target ours(px), theirs(px);
    SpriteQueue deferring;
    RenderContext ctx = deferring.context(ours);
    // Sets just the flag, with no cairo clip on either target, so the pixels must still match the
    // unclipped reference.
    ctx.clipped = c.clipped;
    cairo_set_operator(ours.cr, c.op);
    cairo_set_operator(theirs.cr, c.op);
    paintQuad(ctx, picture.pattern, picture.width, picture.height, quad.corners, quad.alpha);
    // Asked before the flush, while what paintQuad queued is still there. In the other two cases
    // the quad must already have been drawn on the spot.
    EXPECT_EQ(!deferring.sprites.empty(), c.queued);
    deferring.sprites.flush();
    cairo_surface_mark_dirty(ours.surface);
    drawDirectly(theirs, picture, {quad}, 1);
    EXPECT_EQ(ours.flushed(), theirs.flushed());
  }
}

TEST(DeferredTriangles, LeaveTheirScratchesTransparentAndFreedOnceUnused) {
  std::mt19937 rng(8);
  Picture picture(rng, 50, 50);
  const auto px = backdrop(rng);
  Target ours(px);
  SpriteQueue deferring;
  RenderContext ctx = deferring.context(ours);
  for (int i = 0; i < 3; ++i) {
    const Quad q = randomQuad(rng);
    paintQuad(ctx, picture.pattern, picture.width, picture.height, q.corners, 1);
  }
  deferring.sprites.flush();
  // Without a scratch in use the checks below would prove nothing. This depends on the seed
  // placing at least one quad across the edge.
  ASSERT_GT(deferring.scratches.held(), 0);
  // Every scratch comes back clear, ready for the next triangle.
  std::vector<TriangleScratch*> taken;
  // Drains the pool until take returns null, so scratches used by the flush are among those
  // inspected, not just new ones.
  while (TriangleScratch* s = deferring.scratches.take(kW, kH)) {
    const std::uint32_t* p = s->pixels.get();
    EXPECT_TRUE(std::all_of(p, p + kW * kH, [](std::uint32_t v) { return v == 0; }));
    taken.push_back(s);
  }
  EXPECT_EQ(static_cast<int>(taken.size()), TriangleScratches::kMost);
  // Handed back before the frame ends, so that endFrame can free them once they go unused.
  for (TriangleScratch* s : taken) deferring.scratches.giveBack(s);
  deferring.scratches.endFrame();  // all were taken this frame: kept
  EXPECT_EQ(deferring.scratches.held(), TriangleScratches::kMost);
  deferring.scratches.endFrame();  // a frame with none: freed
  EXPECT_EQ(deferring.scratches.held(), 0);
}

}  // namespace
}  // namespace platform
