// The renderer's pooled surfaces: reused buffers start transparent, the blitter's view of one
// is what a padded copy would be, and buffers outlive neither their holders nor the pool.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <random>
#include <vector>

#include "render/surface_pool.hpp"
#include "render/worker_pool.hpp"

namespace platform {
namespace {

std::uint32_t* pixelsOf(cairo_surface_t* s) {
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
}
int strideOf(cairo_surface_t* s) { return cairo_image_surface_get_stride(s); }

void fill(cairo_surface_t* s, double r, double g, double b, double a) {
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, r, g, b, a);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
}

// Random premultiplied pixels written straight into the surface.
void scribble(cairo_surface_t* s, unsigned seed) {
  std::mt19937 rng(seed);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_flush(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixelsOf(s)) +
                                                 y * strideOf(s));
    for (int x = 0; x < w; ++x) {
      const auto below = [&rng](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
      const std::uint32_t a = below(256);
      row[x] = a << 24 | below(a + 1) << 16 | below(a + 1) << 8 | below(a + 1);
    }
  }
  cairo_surface_mark_dirty(s);
}

bool allClear(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        reinterpret_cast<const unsigned char*>(pixelsOf(s)) + y * strideOf(s));
    for (int x = 0; x < w; ++x) {
      if (row[x] != 0) return false;
    }
  }
  return true;
}

TEST(SurfacePool, AReusedBufferStartsTransparent) {
  WorkerPool workers(4);
  struct Sizes {
    int firstW, firstH, againW, againH;
    bool onWorkers;
  };
  // The same size, and smaller ones that fill at least half of the kept buffer; a screen's
  // worth, cleared in pieces by the workers.
  const Sizes cases[] = {{40, 30, 40, 30, false},
                         {40, 30, 30, 30, false},
                         {40, 30, 42, 14, false},
                         {40, 30, 40, 30, true},
                         {960, 640, 960, 640, true},
                         {960, 640, 700, 500, true}};
  for (const Sizes& c : cases) {
    SCOPED_TRACE(testing::Message() << c.againW << "x" << c.againH
                                    << (c.onWorkers ? " on workers" : ""));
    SurfacePool pool;
    cairo_surface_t* first = pool.surface(c.firstW, c.firstH);
    fill(first, 1, 0.5, 0, 1);
    cairo_surface_destroy(first);
    ASSERT_EQ(pool.buffersKept(), 1u);
    cairo_surface_t* again = pool.surface(c.againW, c.againH, c.onWorkers ? &workers : nullptr);
    EXPECT_EQ(pool.buffersKept(), 0u);  // taken from the shelf, not allocated
    EXPECT_EQ(cairo_image_surface_get_width(again), c.againW);
    EXPECT_EQ(cairo_image_surface_get_height(again), c.againH);
    EXPECT_TRUE(allClear(again));
    cairo_surface_destroy(again);
  }
}

TEST(SurfacePool, TheBlittersViewIsThePaddedCopy) {
  SurfacePool pool;
  const int sizes[][2] = {{1, 1}, {5, 3}, {64, 17}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    cairo_surface_t* s = pool.surface(size[0], size[1]);
    scribble(s, static_cast<unsigned>(size[0] * 7 + size[1]));
    const PaddedPixels copy = PaddedPixels::from(pixelsOf(s), size[0], size[1], strideOf(s));
    const auto view = paddedView(s);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->width, size[0]);
    ASSERT_EQ(view->height, size[1]);
    const std::vector<std::uint32_t> seen(view->texels(),
                                          view->texels() + copy.data.size());
    EXPECT_EQ(seen, copy.data);
    cairo_surface_destroy(s);
  }
}

TEST(SurfacePool, OnlyPooledSurfacesHaveAView) {
  cairo_surface_t* plain = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  EXPECT_FALSE(paddedView(plain));
  cairo_surface_destroy(plain);
}

TEST(SurfacePool, AViewKeepsItsBufferUntilLetGo) {
  SurfacePool pool;
  cairo_surface_t* s = pool.surface(9, 4);
  fill(s, 0, 0, 1, 1);
  const auto view = paddedView(s);
  cairo_surface_destroy(s);
  EXPECT_EQ(pool.buffersKept(), 0u);  // the view still reads it
  EXPECT_EQ(view->texels()[view->stride() * 2 + 3], 0xff0000ffu);
  cairo_surface_t* other = pool.surface(9, 4);  // a buffer of its own
  fill(other, 1, 0, 0, 1);
  EXPECT_EQ(view->texels()[view->stride() * 2 + 3], 0xff0000ffu);
  cairo_surface_destroy(other);
  EXPECT_EQ(pool.buffersKept(), 1u);
}

TEST(SurfacePool, TheShelfKeepsAFewOfTheLargest) {
  SurfacePool pool;
  std::vector<cairo_surface_t*> surfaces;
  for (int i = 1; i <= 7; ++i) surfaces.push_back(pool.surface(10 * i, 10));
  for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
  EXPECT_EQ(pool.buffersKept(), 4u);
  // Kept: the buffers of widths 40 to 70, each with its border.
  EXPECT_EQ(pool.bytesKept(), 4u * 12 * (42 + 52 + 62 + 72));
}

// A placeholder lives as long as its screen: it must not hold a full-screen buffer for that long.
TEST(SurfacePool, ASmallSurfaceLeavesABigBufferOnTheShelf) {
  SurfacePool pool;
  cairo_surface_t* big = pool.surface(200, 100);
  cairo_surface_destroy(big);
  const std::size_t bigBytes = pool.bytesKept();
  cairo_surface_t* small = pool.surface(20, 10);
  EXPECT_EQ(pool.buffersKept(), 1u);
  EXPECT_EQ(pool.bytesKept(), bigBytes) << "the big buffer is still there for a big surface";
  EXPECT_TRUE(allClear(small));
  cairo_surface_destroy(small);
  cairo_surface_t* again = pool.surface(200, 100);
  EXPECT_EQ(pool.buffersKept(), 1u) << "the big one taken, the small one kept";
  cairo_surface_destroy(again);
}

TEST(SurfacePool, ABufferNoSurfaceTakesGoesInTime) {
  SurfacePool pool;
  cairo_surface_destroy(pool.surface(300, 200));
  ASSERT_EQ(pool.buffersKept(), 1u);
  for (int i = 0; i < 100; ++i) {
    cairo_surface_t* small = pool.surface(4, 4);
    cairo_surface_destroy(small);
  }
  EXPECT_EQ(pool.buffersKept(), 1u) << "only the small buffer, used over and over";
  EXPECT_EQ(pool.bytesKept(), 4u * 6 * 6);
}

// A picture's own surface lies inside a border like a pooled one, so the blitter reads it in
// place instead of a padded copy.
TEST(SurfacePool, ABorderedSurfaceStartsClearAndIsReadInPlace) {
  const int sizes[][2] = {{1, 1}, {7, 2}, {300, 301}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    cairo_surface_t* s = borderedSurface(size[0], size[1]);
    ASSERT_TRUE(s);
    EXPECT_TRUE(allClear(s));
    scribble(s, static_cast<unsigned>(size[0] + 31 * size[1]));
    const PaddedPixels copy = PaddedPixels::from(pixelsOf(s), size[0], size[1], strideOf(s));
    const auto view = paddedView(s);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->texels() + view->stride() + 1, pixelsOf(s)) << "no copy";
    const std::vector<std::uint32_t> seen(view->texels(), view->texels() + copy.data.size());
    EXPECT_EQ(seen, copy.data);
    cairo_surface_destroy(s);
  }
  EXPECT_FALSE(borderedSurface(0, 5));
}

TEST(SurfacePool, SurfacesOutliveThePool) {
  cairo_surface_t* s = nullptr;
  std::shared_ptr<const PaddedPixels> view;
  {
    SurfacePool pool;
    s = pool.surface(6, 6);
    fill(s, 0, 1, 0, 1);
    view = paddedView(s);
  }
  fill(s, 1, 1, 1, 1);  // still drawable; its buffer is freed with it
  EXPECT_EQ(view->texels()[view->stride() + 1], 0xffffffffu);
  cairo_surface_destroy(s);
  view.reset();
}

}  // namespace
}  // namespace platform
