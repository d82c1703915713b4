// Bitmap texts drawn headless in the font the build renders: what the player would see.
#include <gtest/gtest.h>

#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "support/capture.hpp"
#include "text/kit.hpp"
#include "text/new_bitmap_text.hpp"

namespace vostrel::typeloom {
namespace {

// Draws with the default runtime options instead of the logic-only ones, so that a stepped frame
// leaves pixels on the canvas to read back.
class TypeloomRender : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, not of this list, so the textures
  // are ready before the kit takes them. Both folder roots are the temporary directory, where
  // these tests put no font.
  TypeloomRender()
      : runtime(platform::RuntimeOptions{}),
        folders(platform::Folders::underRoot(std::filesystem::temp_directory_path(),
                                             std::filesystem::temp_directory_path())),
        kit(runtime, folders, textures) {}

  // The most covered pixel of the canvas.
  platform::Color strongestPixel() {
    const auto& canvas = runtime.canvas();
    platform::Color best = platform::Color::clear();
    // Starting below zero lets the first pixel win even if it is black, whose weight is 0. On a
    // tie the earlier pixel is kept.
    double bestWeight = -1;
    for (int py = 0; py < canvas.pixelHeight(); ++py) {
      for (int px = 0; px < canvas.pixelWidth(); ++px) {
        const platform::Color c = canvas.pixel(px, py);
        const double weight = c.r + c.g + c.b;
        if (weight > bestWeight) {
          bestWeight = weight;
          best = c;
        }
      }
    }
    return best;
  }

  // Places the text at 240, 160 and steps one frame, because the canvas shows the text only after
  // a frame has been drawn. Callers can read pixels straight away.
  BitmapString& show(const std::string& text) {
    BitmapTextOptions options;
    options.text = text;
    options.font = "digital-7";
    options.fontSize = BitmapString::DEFAULT_SIZE;
    options.x = 240;
    options.y = 160;
    options.align = "center";
    BitmapString& made = newBitmapText(kit, runtime.stage(), options);
    runtime.stepFrames(1);
    return made;
  }

  // The kit is built from the three members above it, so it must stay last: it is then made after
  // them and destroyed before them.
  platform::Runtime runtime;
  platform::TextureCache textures;
  platform::Folders folders;
  BitmapTextKit kit;
};

TEST_F(TypeloomRender, TintCommandColoursTheGlyphs) {
  // The braces hold a command and only the two digits are drawn. The limits of 0.9 and 0.1 leave
  // some room for blending at the edges.
  show("{red}88");
  const platform::Color c = strongestPixel();
  EXPECT_GT(c.r, 0.9);
  EXPECT_LT(c.g, 0.1);
  EXPECT_LT(c.b, 0.1);
}

TEST_F(TypeloomRender, UnknownTintDrawsWhiteAndTheLoopGoesOn) {
  // Both captures must exist before the text is made, since the unknown name is met while the text
  // is built or drawn.
  platform::testing::LogCapture log("WARN");
  platform::testing::ErrorCapture errors;
  show("{pink}88");
  const platform::Color c = strongestPixel();
  EXPECT_GT(c.r, 0.9);
  EXPECT_GT(c.g, 0.9);
  EXPECT_GT(c.b, 0.9);
  EXPECT_TRUE(errors.errors.empty());
  runtime.stepFrames(2);
  // One frame comes from show() and two from here, which proves that the loop kept running.
  EXPECT_EQ(runtime.frameCount(), 3);
}

TEST_F(TypeloomRender, GlyphsLandAroundTheTextsPosition) {
  show("8");
  const auto& canvas = runtime.canvas();
  // The box starts inside out, so the first bright pixel sets all four sides. If none is found,
  // maxX stays -1 and the assertion below stops the test.
  int minX = canvas.pixelWidth(), maxX = -1, minY = canvas.pixelHeight(), maxY = -1;
  for (int py = 0; py < canvas.pixelHeight(); ++py) {
    for (int px = 0; px < canvas.pixelWidth(); ++px) {
      // The glyph is white, so one channel is enough to tell it from the background; pixels under
      // half strength do not count.
      if (canvas.pixel(px, py).r < 0.5) continue;
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
  ASSERT_GE(maxX, 0) << "nothing drawn";
  // Centred and anchored at its middle: the glyph spans the text's origin both ways.
  EXPECT_LT(minX, 240);
  // Pixel positions are compared directly with the text's x and y, which holds as long as one
  // canvas pixel is one unit.
  EXPECT_GT(maxX, 240);
  EXPECT_LT(minY, 160);
  EXPECT_GT(maxY, 160);
  EXPECT_GT(maxY - minY, 25);  // about the font's 40-pixel height
}

}  // namespace
}  // namespace vostrel::typeloom
