// The sprite blitter against cairo drawing the same texture through the same transform.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "render/sprite_blit.hpp"

namespace platform {
namespace {

constexpr int kTex = 16;
constexpr int kCanvas = 64;

std::vector<std::uint32_t> checkerTexture() {
  std::vector<std::uint32_t> px(kTex * kTex);
  for (int y = 0; y < kTex; ++y) {
    for (int x = 0; x < kTex; ++x) {
      const bool on = ((x / 4) + (y / 4)) % 2 == 0;
      // Premultiplied: opaque orange or half-transparent blue.
      px[y * kTex + x] = on ? 0xffe08020u : 0x80000060u;
    }
  }
  return px;
}

struct Surface {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kCanvas * kCanvas, 0xff102030u);
  BlitTarget target() {
    return BlitTarget{pixels.data(), kCanvas * 4, kCanvas, kCanvas, 0, 0, kCanvas, kCanvas};
  }
};

void drawWithCairo(Surface& s, std::vector<std::uint32_t>& tex, const Affine& m, double alpha,
                   BlendMode mode) {
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(s.pixels.data()), CAIRO_FORMAT_ARGB32, kCanvas, kCanvas,
      kCanvas * 4);
  cairo_surface_t* src = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(tex.data()), CAIRO_FORMAT_ARGB32, kTex, kTex, kTex * 4);
  cairo_t* cr = cairo_create(dst);
  const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
  // What an image does on cairo's path: the edge texels extended, filling the texture's box.
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  const cairo_operator_t op = mode == BlendMode::Add        ? CAIRO_OPERATOR_ADD
                             : mode == BlendMode::Screen   ? CAIRO_OPERATOR_SCREEN
                             : mode == BlendMode::Multiply ? CAIRO_OPERATOR_MULTIPLY
                                                           : CAIRO_OPERATOR_OVER;
  cairo_set_operator(cr, op);
  cairo_rectangle(cr, 0, 0, kTex, kTex);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_destroy(cr);
  cairo_surface_destroy(src);
  cairo_surface_destroy(dst);
}

double channel(std::uint32_t p, int shift) { return (p >> shift) & 0xff; }

struct Case {
  const char* what;
  Affine transform;
  double alpha;
  BlendMode mode;
};

TEST(SpriteBlit, AgreesWithCairo) {
  const Case cases[] = {
      {"integer translation", Affine::translation(10, 12), 1, BlendMode::Normal},
      {"scaled up", Affine::translation(5, 5) * Affine::scaling(2.5, 2), 1, BlendMode::Normal},
      {"scaled down", Affine::translation(5, 5) * Affine::scaling(0.6, 0.6), 1, BlendMode::Normal},
      {"rotated", Affine::translation(32, 20) * Affine::rotationDegrees(33) * Affine::scaling(2, 2),
       1, BlendMode::Normal},
      {"mirrored", Affine::translation(50, 10) * Affine::scaling(-2, 2), 1, BlendMode::Normal},
      {"half alpha", Affine::translation(8, 8) * Affine::scaling(2, 2), 0.5, BlendMode::Normal},
      {"additive", Affine::translation(8, 8) * Affine::rotationDegrees(-20) * Affine::scaling(2, 2),
       0.8, BlendMode::Add},
      {"screen", Affine::translation(8, 8) * Affine::scaling(2, 2), 0.7, BlendMode::Screen},
      {"multiply", Affine::translation(8, 8) * Affine::rotationDegrees(15) * Affine::scaling(2, 2),
       0.9, BlendMode::Multiply},
      {"screen, whole pixels", Affine::translation(4, 4), 1, BlendMode::Screen},
  };
  auto tex = checkerTexture();
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kTex, kTex, kTex * 4);
  for (const Case& c : cases) {
    Surface ours, theirs;
    ASSERT_TRUE(blitSprite(ours.target(), padded, c.transform, c.alpha, c.mode));
    drawWithCairo(theirs, tex, c.transform, c.alpha, c.mode);
    double total = 0, worstInside = 0;
    for (int i = 0; i < kCanvas * kCanvas; ++i) {
      for (int shift : {0, 8, 16, 24}) {
        const double d = std::abs(channel(ours.pixels[i], shift) - channel(theirs.pixels[i], shift));
        total += d;
        worstInside = std::max(worstInside, d);
      }
    }
    const double mean = total / (kCanvas * kCanvas * 4);
    EXPECT_LT(mean, 1.5) << c.what;
    // Anti-aliased edges may differ a little: cairo measures coverage, we estimate it.
    EXPECT_LT(worstInside, 100) << c.what;
  }
}

TEST(SpriteBlit, InteriorPixelsAreExactForAnIntegerTranslation) {
  auto tex = checkerTexture();
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kTex, kTex, kTex * 4);
  Surface s;
  blitSprite(s.target(), padded, Affine::translation(3, 4), 1, BlendMode::Normal);
  EXPECT_EQ(s.pixels[4 * kCanvas + 3], 0xffe08020u);        // an opaque texel as it is
  EXPECT_EQ(s.pixels[(4 + 15) * kCanvas + 3 + 15], 0xffe08020u);
  EXPECT_EQ(s.pixels[4 * kCanvas + 2], 0xff102030u);         // left of the sprite: untouched
}

TEST(SpriteBlit, AnUnscaledSpriteSnapsToTheNearestWholePixel) {
  auto tex = checkerTexture();
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kTex, kTex, kTex * 4);
  Surface snapped, whole;
  blitSprite(snapped.target(), padded, Affine::translation(10.3, 12.7), 1, BlendMode::Normal);
  blitSprite(whole.target(), padded, Affine::translation(10, 13), 1, BlendMode::Normal);
  EXPECT_EQ(snapped.pixels, whole.pixels);
}

TEST(SpriteBlit, StaysInsideTheClip) {
  auto tex = checkerTexture();
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kTex, kTex, kTex * 4);
  Surface s;
  BlitTarget t = s.target();
  t.clipX0 = 10;
  t.clipY0 = 10;
  t.clipX1 = 20;
  t.clipY1 = 20;
  blitSprite(t, padded, Affine::scaling(4, 4), 1, BlendMode::Normal);
  for (int y = 0; y < kCanvas; ++y) {
    for (int x = 0; x < kCanvas; ++x) {
      const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
      if (!inside) {
        ASSERT_EQ(s.pixels[y * kCanvas + x], 0xff102030u) << x << "," << y;
      }
    }
  }
  EXPECT_NE(s.pixels[15 * kCanvas + 15], 0xff102030u);
}

TEST(SpriteBlit, AnEnlargedTinyTextureFillsItsWholeBox) {
  std::vector<std::uint32_t> red(1, 0xffff0000u);
  const PaddedPixels padded = PaddedPixels::from(red.data(), 1, 1, 4);
  Surface s;
  blitSprite(s.target(), padded, Affine::translation(4, 4) * Affine::scaling(10, 10), 1,
             BlendMode::Normal);
  EXPECT_EQ(s.pixels[4 * kCanvas + 4], 0xffff0000u);
  EXPECT_EQ(s.pixels[13 * kCanvas + 13], 0xffff0000u);
  EXPECT_EQ(s.pixels[14 * kCanvas + 13], 0xff102030u);
  EXPECT_EQ(s.pixels[3 * kCanvas + 4], 0xff102030u);
}

TEST(SpriteBlit, AdditiveSaturatesScreenLightensMultiplyDarkens) {
  std::vector<std::uint32_t> white(4, 0xffffffffu), grey(4, 0xff808080u);
  const PaddedPixels whiteSprite = PaddedPixels::from(white.data(), 2, 2, 8);
  const PaddedPixels greySprite = PaddedPixels::from(grey.data(), 2, 2, 8);
  const Affine big = Affine::scaling(8, 8);
  Surface s;  // background 0xff102030
  blitSprite(s.target(), whiteSprite, big, 1, BlendMode::Add);
  EXPECT_EQ(s.pixels[8 * kCanvas + 8], 0xffffffffu);
  Surface screen, multiply;
  blitSprite(screen.target(), greySprite, big, 1, BlendMode::Screen);
  blitSprite(multiply.target(), greySprite, big, 1, BlendMode::Multiply);
  // Screen: 0x10 + 0x80 - 0x10 * 0x80 / 255 = 0x88; multiply: 0x10 * 0x80 / 255 = 0x08.
  EXPECT_EQ(screen.pixels[8 * kCanvas + 8] & 0xff0000u, 0x880000u);
  EXPECT_EQ(multiply.pixels[8 * kCanvas + 8] & 0xff0000u, 0x080000u);
}

TEST(SpriteBlit, HugeAndDegenerateTransformsAreSafe) {
  auto tex = checkerTexture();
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kTex, kTex, kTex * 4);
  Surface s;
  EXPECT_TRUE(blitSprite(s.target(), padded, Affine::scaling(1e6, 1e6), 1, BlendMode::Normal));
  EXPECT_TRUE(blitSprite(s.target(), padded, Affine::scaling(0, 1), 1, BlendMode::Normal));
  EXPECT_TRUE(blitSprite(s.target(), padded, Affine::translation(-1e12, 5), 1, BlendMode::Normal));
  // Shrunk to almost nothing it declines, and cairo's path draws it.
  EXPECT_FALSE(blitSprite(s.target(), padded, Affine::scaling(1e-4, 1e-4), 1, BlendMode::Normal));
}

namespace platform {
namespace {

// Random premultiplied texels of odd size, so rows end off the four-pixel step.
std::vector<std::uint32_t> randomTexture(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  const auto below = [&rng](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
  for (auto& p : px) {
    const std::uint32_t a = below(256);
    p = a << 24 | below(a + 1) << 16 | below(a + 1) << 8 | below(a + 1);
  }
  return px;
}

TEST(SpriteBlit, AWholePixelSpriteMatchesTheSampledOne) {
  constexpr int kW = 21, kH = 11;  // rows of two eight-pixel steps and a few pixels more
  struct Flip {
    double sx, sy;
  };
  const Flip flips[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  // Where the texture's origin lands: inside, and hanging over the left or top edge.
  const Point origins[] = {{20, 30}, {5, 30}, {20, 4}, {70, 70}};
  const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add, BlendMode::Screen,
                             BlendMode::Multiply};
  const auto tex = randomTexture(kW, kH, 9);
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kW, kH, kW * 4);
  const auto backdrop = randomTexture(kCanvas, kCanvas, 4);
  for (const Flip& f : flips) {
    for (const Point& o : origins) {
      for (const BlendMode mode : modes) {
        for (const auto& [alpha, vectors] : {std::pair{1.0, BlitVectors::Widest},
                                            std::pair{0.45, BlitVectors::Widest},
                                            std::pair{1.0, BlitVectors::Sse2},
                                            std::pair{0.45, BlitVectors::Sse2}}) {
          SCOPED_TRACE(testing::Message() << f.sx << "," << f.sy << " at " << o.x << "," << o.y
                                          << " mode " << static_cast<int>(mode) << " alpha "
                                          << alpha << " vectors " << static_cast<int>(vectors));
          Surface copied, sampled;
          copied.pixels = sampled.pixels = backdrop;
          ASSERT_TRUE(blitSprite(copied.target(), padded,
                                 Affine::translation(o.x, o.y) * Affine::scaling(f.sx, f.sy), alpha,
                                 mode, vectors));
          // A scale a hair off one takes the general sampling path, with the same fixed-point
          // steps: texel centres land on pixel centres there too.
          constexpr double kHair = 1 + 1e-7;
          ASSERT_TRUE(blitSprite(sampled.target(), padded,
                                 Affine::translation(o.x, o.y) * Affine::scaling(f.sx * kHair, f.sy * kHair),
                                 alpha, mode));
          ASSERT_EQ(copied.pixels, sampled.pixels);
        }
      }
    }
  }
}

// The blitter's shortcuts (upright images mixing each pair of texel rows once a column, two
// or four pixels blended at once, clear texels skipped) must give the plain per-pixel
// sampler's pixels bit for bit, in every blend mode and alpha, turned, mirrored or upright, on
// rows long enough to be mixed in several runs, with SSE2 alone and with the widest vectors.
TEST(SpriteBlit, TheShortcutsMatchThePlainSampler) {
  constexpr int kW = 37, kH = 9;
  constexpr int kWide = 600, kTall = 80;
  struct Placement {
    const char* what;
    Affine transform;
  };
  const Placement placements[] = {
      {"enlarged", Affine::translation(20.3, 7.6) * Affine::scaling(2.5, 2)},
      {"content at scale 2", Affine::translation(3, 2) * Affine::scaling(2, 2)},
      {"content at scale 1", Affine::translation(3.5, 2.25) * Affine::scaling(1.3, 1.3)},
      {"shrunk", Affine::translation(40.7, 10.1) * Affine::scaling(0.6, 0.7)},
      {"shrunk past two texels a pixel", Affine::translation(9, 9) * Affine::scaling(0.45, 1)},
      {"mirrored", Affine::translation(300.2, 5) * Affine::scaling(-1.7, 1.3)},
      {"upside down", Affine::translation(50, 70.5) * Affine::scaling(3, -5)},
      {"one long row of runs", Affine::translation(-12.4, 30.5) * Affine::scaling(16.9, 2)},
      {"long and mirrored", Affine::translation(590.6, 1) * Affine::scaling(-15.1, 8)},
      {"hanging off the left", Affine::translation(-20.5, 3) * Affine::scaling(1.9, 1.9)},
      {"turned a little", Affine::translation(100, 10) * Affine::rotationDegrees(2) *
                              Affine::scaling(9, 4)},
      {"turned", Affine::translation(200.5, 5.5) * Affine::rotationDegrees(33) *
                     Affine::scaling(1.6, 1.6)},
      {"turned and mirrored", Affine::translation(400, 40) * Affine::rotationDegrees(-120) *
                                  Affine::scaling(-2.2, 3)},
      {"tilted across the whole width", Affine::translation(-5.5, -3) * Affine::rotationDegrees(2) *
                                            Affine::scaling(16.5, 9.5)},
      {"turned and shrunk", Affine::translation(300, 20) * Affine::rotationDegrees(77) *
                                Affine::scaling(0.7, 0.55)},
  };
  const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add, BlendMode::Screen,
                             BlendMode::Multiply};
  auto tex = randomTexture(kW, kH, 21);
  // Clear patches, whose pixels are skipped.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if ((x / 6 + y / 3) % 3 == 0) tex[y * kW + x] = 0;
    }
  }
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kW, kH, kW * 4);
  const auto backdrop = randomTexture(kWide, kTall, 5);
  for (const Placement& p : placements) {
    for (const BlendMode mode : modes) {
      for (const double alpha : {1.0, 0.45}) {
        for (const BlitVectors vectors : {BlitVectors::Widest, BlitVectors::Sse2}) {
          SCOPED_TRACE(testing::Message() << p.what << " mode " << static_cast<int>(mode)
                                          << " alpha " << alpha << " vectors "
                                          << static_cast<int>(vectors));
          std::vector<std::uint32_t> fast = backdrop, plain = backdrop;
          const auto target = [](std::vector<std::uint32_t>& px) {
            return BlitTarget{px.data(), kWide * 4, kWide, kTall, 0, 0, kWide, kTall};
          };
          ASSERT_TRUE(blitSprite(target(fast), padded, p.transform, alpha, mode, vectors));
          ASSERT_TRUE(blitSpriteSampled(target(plain), padded, p.transform, alpha, mode));
          ASSERT_NE(fast, backdrop);
          ASSERT_EQ(fast, plain);
        }
      }
    }
  }
}

// Drawn normally, an opaque sample replaces the pixel below outright, and a sample a shade
// short of opaque must still keep a trace of it: an image of opaque texels and texels of
// alpha 250 to 253 over a bright backdrop, laid texel for texel, shrunk, enlarged, mirrored
// or turned, must give the plain sampler's pixels.
TEST(SpriteBlit, NearlyOpaqueSpritesKeepATraceOfWhatLiesBelow) {
  constexpr int kW = 45, kH = 13;
  constexpr int kWide = 200, kTall = 60;
  std::mt19937 rng(31);
  std::vector<std::uint32_t> tex(kW * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Bands of opaque texels between bands of nearly opaque ones.
      const std::uint32_t a = (x / 9) % 2 == 0 ? 255u : 250u + static_cast<std::uint32_t>(rng() % 4);
      const auto channel = [&] { return static_cast<std::uint32_t>(rng() % (a + 1)); };
      tex[y * kW + x] = a << 24 | channel() << 16 | channel() << 8 | channel();
    }
  }
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kW, kH, kW * 4);
  std::vector<std::uint32_t> backdrop(kWide * kTall);
  for (auto& p : backdrop) p = 0xff000000u | (0x808080u + static_cast<std::uint32_t>(rng() & 0x7f7f7fu));
  const struct {
    const char* what;
    Affine transform;
  } placements[] = {
      {"texel for texel", Affine::translation(20, 5)},
      {"mirrored texel for texel", Affine::translation(120, 40) * Affine::scaling(-1, -1)},
      {"enlarged twice", Affine::translation(3.25, 2.5) * Affine::scaling(2, 2)},
      {"shrunk a little", Affine::translation(10.5, 3) * Affine::scaling(0.95, 0.95)},
      {"mirrored", Affine::translation(150.5, 4) * Affine::scaling(-1.3, 1.2)},
      {"turned", Affine::translation(60, 2) * Affine::rotationDegrees(11) * Affine::scaling(1.5, 1.5)},
  };
  for (const auto& p : placements) {
    SCOPED_TRACE(p.what);
    std::vector<std::uint32_t> fast = backdrop, plain = backdrop;
    const auto target = [](std::vector<std::uint32_t>& px) {
      return BlitTarget{px.data(), kWide * 4, kWide, kTall, 0, 0, kWide, kTall};
    };
    ASSERT_TRUE(blitSprite(target(fast), padded, p.transform, 1, BlendMode::Normal));
    ASSERT_TRUE(blitSpriteSampled(target(plain), padded, p.transform, 1, BlendMode::Normal));
    ASSERT_EQ(fast, plain);
  }
}

TEST(SpriteBlit, AMirroredOpaqueSpriteShowsItsTexelsReversed) {
  constexpr int kW = 7, kH = 5;
  std::vector<std::uint32_t> tex(kW * kH);
  for (int i = 0; i < kW * kH; ++i) tex[i] = 0xff000000u | static_cast<std::uint32_t>(i);
  const PaddedPixels padded = PaddedPixels::from(tex.data(), kW, kH, kW * 4);
  Surface s;
  // Flipped about x = 30: texel column 0 lands on pixel 29.
  blitSprite(s.target(), padded, Affine::translation(30, 10) * Affine::scaling(-1, -1), 1,
             BlendMode::Normal);
  for (int ty = 0; ty < kH; ++ty) {
    for (int tx = 0; tx < kW; ++tx) {
      EXPECT_EQ(s.pixels[(9 - ty) * kCanvas + 29 - tx], tex[ty * kW + tx]) << tx << "," << ty;
    }
  }
  EXPECT_EQ(s.pixels[10 * kCanvas + 29], 0xff102030u);  // below the flipped sprite: untouched
  EXPECT_EQ(s.pixels[9 * kCanvas + 30], 0xff102030u);   // right of it
}

// The box of the texels that are not clear, border included: a texel on the edge is repeated
// into the border beside it.
TEST(SpriteBlit, TheInkBoxHoldsTheTexelsThatAreNotClear) {
  constexpr int kW = 6, kH = 5;
  struct Ink {
    const char* what;
    std::vector<std::pair<int, int>> texels;
    TexelBox box;
  };
  const Ink cases[] = {
      {"one texel inside", {{3, 2}}, {4, 3, 5, 4}},
      {"the top left corner", {{0, 0}}, {0, 0, 2, 2}},
      {"the bottom right corner", {{kW - 1, kH - 1}}, {kW, kH, kW + 2, kH + 2}},
      {"a column and a row apart", {{1, 4}, {4, 1}}, {2, 2, 6, kH + 2}},
      {"none", {}, {}},
  };
  for (const Ink& c : cases) {
    std::vector<std::uint32_t> tex(kW * kH, 0);
    for (const auto& [x, y] : c.texels) tex[y * kW + x] = 0x01000000u;
    const PaddedPixels padded = PaddedPixels::from(tex.data(), kW, kH, kW * 4);
    ASSERT_TRUE(padded.ink.has_value()) << c.what;
    EXPECT_EQ(padded.ink->x0, c.box.x0) << c.what;
    EXPECT_EQ(padded.ink->y0, c.box.y0) << c.what;
    EXPECT_EQ(padded.ink->x1, c.box.x1) << c.what;
    EXPECT_EQ(padded.ink->y1, c.box.y1) << c.what;
    EXPECT_EQ(padded.ink->empty(), c.texels.empty()) << c.what;
  }
}

// Passing by the pixels that sample only clear texels must leave the plain sampler's pixels
// bit for bit: textures whose ink is a thin streak, a patch at a corner (whose clamped samples
// reach past the box), a lone texel or nothing, laid texel for texel, sampled upright, turned,
// mirrored and on rows as long as a wide screen's, in every blend mode.
TEST(SpriteBlit, PassingByClearTexelsMatchesThePlainSampler) {
  constexpr int kW = 40, kH = 24;
  constexpr int kWide = 900, kTall = 90;
  struct Texture {
    const char* what;
    int x0, y0, x1, y1;  // the texels drawn on: [x0, x1) x [y0, y1)
  };
  const Texture textures[] = {
      {"a streak", 19, 1, 21, kH},
      {"the top left corner", 0, 0, 7, 5},
      {"the bottom right corner", 30, 15, kW, kH},
      {"a lone texel", 25, 11, 26, 12},
      {"nothing", 0, 0, 0, 0},
  };
  struct Placement {
    const char* what;
    Affine transform;
  };
  const Placement placements[] = {
      {"texel for texel", Affine::translation(30, 20)},
      {"texel for texel, mirrored", Affine::translation(130, 60) * Affine::scaling(-1, -1)},
      {"enlarged", Affine::translation(200.3, 7.6) * Affine::scaling(2.5, 2)},
      {"shrunk", Affine::translation(40.7, 10.1) * Affine::scaling(0.6, 0.7)},
      {"shrunk past two texels a pixel", Affine::translation(9, 9) * Affine::scaling(0.3, 1)},
      {"mirrored", Affine::translation(600.2, 5) * Affine::scaling(-1.7, 1.3)},
      {"turned a little", Affine::translation(300, 4) * Affine::rotationDegrees(-10) *
                              Affine::scaling(1.5, 2.5)},
      {"turned a quarter and more", Affine::translation(500, 10) * Affine::rotationDegrees(93) *
                                        Affine::scaling(3.1, 2.7)},
      {"turned and mirrored", Affine::translation(700, 40) * Affine::rotationDegrees(-120) *
                                  Affine::scaling(-2.2, 1.3)},
      // Eight pixels span up to seven texel columns, or up to eight: at the edge of what is
      // loaded at once.
      {"turned, a hair under a texel a pixel", Affine::translation(800, 2) * Affine::rotationDegrees(3) *
                                                   Affine::scaling(1.01, 1.2)},
      {"turned, a tenth over a texel a pixel", Affine::translation(820, 30) * Affine::rotationDegrees(-4) *
                                                   Affine::scaling(0.9, 1.1)},
      {"turned further, about a texel a pixel", Affine::translation(800, 2) * Affine::rotationDegrees(20) *
                                                    Affine::scaling(0.85, 1.1)},
      {"tilted across the whole width", Affine::translation(-15.5, -3) * Affine::rotationDegrees(1) *
                                            Affine::scaling(23.5, 4.5)},
  };
  const BlendMode modes[] = {BlendMode::Normal, BlendMode::Add, BlendMode::Screen,
                             BlendMode::Multiply};
  const auto backdrop = randomTexture(kWide, kTall, 6);
  const auto target = [](std::vector<std::uint32_t>& px) {
    return BlitTarget{px.data(), kWide * 4, kWide, kTall, 0, 0, kWide, kTall};
  };
  for (const Texture& t : textures) {
    const auto random = randomTexture(kW, kH, 12);
    std::vector<std::uint32_t> tex(kW * kH, 0);
    for (int y = t.y0; y < t.y1; ++y) {
      for (int x = t.x0; x < t.x1; ++x) tex[y * kW + x] = random[y * kW + x] | 0x10000000u;
    }
    const PaddedPixels padded = PaddedPixels::from(tex.data(), kW, kH, kW * 4);
    int drawn = 0;
    for (const Placement& p : placements) {
      for (const BlendMode mode : modes) {
        for (const double alpha : {1.0, 0.45}) {
          for (const BlitVectors vectors : {BlitVectors::Widest, BlitVectors::Sse2}) {
            SCOPED_TRACE(testing::Message() << t.what << ", " << p.what << " mode "
                                            << static_cast<int>(mode) << " alpha " << alpha
                                            << " vectors " << static_cast<int>(vectors));
            std::vector<std::uint32_t> fast = backdrop, plain = backdrop;
            ASSERT_TRUE(blitSprite(target(fast), padded, p.transform, alpha, mode, vectors));
            ASSERT_TRUE(blitSpriteSampled(target(plain), padded, p.transform, alpha, mode));
            ASSERT_EQ(fast, plain);
            drawn += fast != backdrop;
          }
        }
      }
    }
    // Shrunk past a texel a pixel, a streak may fall between the samples: the rest show it.
    EXPECT_EQ(drawn > 0, t.x0 < t.x1) << t.what;
  }
}

}  // namespace
}  // namespace platform

// Which pixels a turned or scaled sprite touches, and how much: an opaque white sprite added
// onto black shows each pixel's coverage. The plain rule measures, at each pixel centre, the
// distance to the box's edges along both texture axes (half a pixel inside: whole; half a
// pixel outside: none); the blitter finds each row's span and its edge pixels by fixed steps
// along the row, which may round a coverage step the other way, no more.
std::uint32_t plainCoverageShade(const Affine& textureToDevice, int size, double px, double py) {
  const Affine toTexel = textureToDevice.inverse();
  const Point t = toTexel.apply(Point{px, py});
  const auto along = [size](double c, double gx, double gy) {
    const double pixelsPerTexel = 1 / std::hypot(gx, gy);
    const double inside = std::min(c, size - c) * pixelsPerTexel + 0.5;
    return static_cast<std::uint32_t>(std::clamp(inside, 0.0, 1.0) * 256 + 0.5);
  };
  const std::uint32_t cover =
      (256 * along(t.x, toTexel.a, toTexel.c) * along(t.y, toTexel.b, toTexel.d)) >> 16;
  return (255 * cover) >> 8;
}

TEST(SpriteBlit, TurnedSpritesCoverThePixelsThePlainRuleCovers) {
  std::vector<std::uint32_t> white(kTex * kTex, 0xffffffffu);
  const PaddedPixels padded = PaddedPixels::from(white.data(), kTex, kTex, kTex * 4);
  const double angles[] = {0, 7, 30, 45, 89.5, 90, 133, 180, -17.3};
  const double scales[] = {0.75, 1.5, 2.6};
  const Point centres[] = {{32.3, 31.7}, {31.5, 32}, {2.2, 60.9}};
  for (const double angle : angles) {
    for (const double scale : scales) {
      for (const Point& at : centres) {
        for (const BlitVectors vectors : {BlitVectors::Widest, BlitVectors::Sse2}) {
          SCOPED_TRACE(testing::Message() << angle << " degrees, scale " << scale << " at "
                                          << at.x << "," << at.y);
          const Affine m = Affine::translation(at.x, at.y) * Affine::rotationDegrees(angle) *
                           Affine::scaling(scale, scale) * Affine::translation(-kTex / 2.0, -kTex / 2.0);
          Surface s;
          s.pixels.assign(s.pixels.size(), 0);
          ASSERT_TRUE(blitSprite(s.target(), padded, m, 1, BlendMode::Add, vectors));
          int worst = 0;
          for (int y = 0; y < kCanvas; ++y) {
            for (int x = 0; x < kCanvas; ++x) {
              const auto want = static_cast<int>(plainCoverageShade(m, kTex, x + 0.5, y + 0.5));
              const auto got = static_cast<int>(s.pixels[y * kCanvas + x] & 0xff);
              worst = std::max(worst, std::abs(got - want));
            }
          }
          EXPECT_LE(worst, 2);
        }
      }
    }
  }
}

}  // namespace
}  // namespace platform
