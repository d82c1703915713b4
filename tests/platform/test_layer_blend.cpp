// A filtered object's layer, laid onto the frame by the sprite workers (or by cairo under a
// fading parent), against cairo laying the same layer: over seeded random pixels, at both
// scales, in every blend mode and at several alphas, each channel within 1.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/apply.hpp"
#include "platform/render/renderer.hpp"

namespace platform {
namespace {

constexpr int kWidth = 64, kHeight = 48;  // content units

// Premultiplied random pixels; a quarter of them clear, a quarter opaque.
std::vector<std::uint32_t> randomPixels(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h));
  for (auto& p : px) {
    const auto kind = random() % 4;
    const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint32_t>(random() % 256);
    const auto channel = [&] { return static_cast<std::uint32_t>(random() % 256) * a / 255; };
    p = a << 24 | channel() << 16 | channel() << 8 | channel();
  }
  return px;
}

cairo_operator_t cairoOperator(BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: return CAIRO_OPERATOR_ADD;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Normal: break;
  }
  return CAIRO_OPERATOR_OVER;
}

int worstChannel(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  }
  return worst;
}

// The backdrop's pixels with the inverted sprite laid over them by cairo at (x0, y0).
std::vector<std::uint32_t> cairoReference(const std::vector<std::uint32_t>& backdrop, int w, int h,
                                          std::vector<std::uint32_t> sprite, int sw, int sh,
                                          int x0, int y0, double alpha, BlendMode mode) {
  PixelView view = PixelView::tight(sprite.data(), sw, sh);
  FilterScratch scratch;
  applyFilter(Filter(FilterKind::Invert), view, scratch);
  std::vector<std::uint32_t> out = backdrop;
  cairo_surface_t* target = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_surface_t* layer = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(sprite.data()), CAIRO_FORMAT_ARGB32, sw, sh, sw * 4);
  cairo_t* cr = cairo_create(target);
  cairo_set_operator(cr, cairoOperator(mode));
  cairo_set_source_surface(cr, layer, x0, y0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_destroy(cr);
  cairo_surface_destroy(layer);
  cairo_surface_finish(target);
  cairo_surface_destroy(target);
  return out;
}

TEST(LayerBlend, ALaidLayerMatchesCairoWithinOne) {
  struct Case {
    BlendMode mode;
    double alpha;
  };
  const std::vector<Case> cases = {
      {BlendMode::Normal, 1},   {BlendMode::Normal, 0.8}, {BlendMode::Normal, 0.33},
      {BlendMode::Add, 1},      {BlendMode::Add, 0.6},    {BlendMode::Multiply, 1},
      {BlendMode::Multiply, 0.5}, {BlendMode::Screen, 1}, {BlendMode::Screen, 0.7},
  };
  unsigned seed = 1;
  for (int scale : {1, 2}) {
    const int w = kWidth * scale, h = kHeight * scale;
    const int sw = 20 * scale, sh = 14 * scale;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", mode "
                                      << static_cast<int>(c.mode) << ", alpha " << c.alpha);
      const std::vector<std::uint32_t> backdrop = randomPixels(w, h, ++seed);
      const std::vector<std::uint32_t> sprite = randomPixels(sw, sh, ++seed);
      Stage stage;
      auto& back = stage.add<Image>(Texture::fromPixels(w, h, backdrop.data()), kWidth, kHeight);
      back.anchorX = back.anchorY = 0;
      // The alpha a layer is laid with is its parents'; its own is drawn into the layer.
      auto& faded = stage.add<Group>();
      faded.alpha = c.alpha;
      auto& layered = faded.add<Image>(Texture::fromPixels(sw, sh, sprite.data()), 20, 14);
      layered.anchorX = layered.anchorY = 0;
      layered.x = 7;
      layered.y = 5;
      layered.blendMode = c.mode;
      layered.setFilter(Filter(FilterKind::Invert));
      Canvas canvas(kWidth, kHeight, scale);
      Renderer(3).render(stage, canvas, Color::clear());

      const std::vector<std::uint32_t> expected =
          cairoReference(backdrop, w, h, sprite, sw, sh, 7 * scale, 5 * scale, c.alpha, c.mode);
      int worst = 0;
      const auto* row0 = reinterpret_cast<const unsigned char*>(canvas.pixels());
      for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(row0 + y * canvas.stride());
        for (int x = 0; x < w; ++x) worst = std::max(worst, worstChannel(row[x], expected[y * w + x]));
      }
      EXPECT_LE(worst, 1);
    }
  }
}

}  // namespace
}  // namespace platform
