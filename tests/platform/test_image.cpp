/*
 * Checks pictures from decoding to drawn pixels. Textures come from files, from pixel arrays or
 * through a cache, are placed on a Stage as images, and are rendered to a Canvas whose pixels are
 * compared with expected colours. Small helpers build one-colour textures, place images by their
 * top-left corner and render onto a transparent background, so that an untouched pixel reads as
 * clear. The later tests cover pictures squeezed to almost no width and images created by name
 * from a folder. Cases that expect a failure also count the warnings logged, so the capture must
 * be in place before the load.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/texture.hpp"
#include "platform/log.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/display/image_files.hpp"
#include "support/capture.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Canvas;
using platform::Color;
using platform::Image;
using platform::Stage;
using platform::Texture;
using platform::TextureCache;
using platform::testing::LogCapture;

// The build supplies the data folder as a macro. The tests rely on the exact sizes and colours of
// the pictures in it.
const fs::path kImages = fs::path(VOSTREL_TEST_DATA_DIR) / "images";


// Makes a texture of a single colour. The value is 0xAARRGGBB with premultiplied channels, so
// 0xff00ff00 is opaque green. Both sizes must be positive, as fromPixels gives null otherwise.
std::shared_ptr<Texture> solid(int w, int h, std::uint32_t argb) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), argb);
  return Texture::fromPixels(w, h, pixels.data());
}

// The default tolerance of 0.02 is about five steps of an 8-bit channel, enough for rounding when
// colours are premultiplied and converted back.
void expectColor(Color actual, Color expected, double tolerance = 0.02) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The width and height are in content units, while pixels are read back in device pixels: with
// scale 2, unit 6 begins at pixel 12.
Canvas render(const Stage& stage, int w, int h, int scale = 1) {
  Canvas canvas(w, h, scale);
  platform::Renderer().render(stage, canvas, Color::clear());
  return canvas;
}

// An image with its top-left corner at (x, y).
Image& placeImage(Stage& stage, std::shared_ptr<const Texture> texture, double x, double y) {
  // An image is otherwise centred on its position, so the anchors are set to 0 to let x and y name
  // the corner. The returned reference is to the stage's child and must not be used after the
  // stage is gone.
  Image& image = stage.add<Image>(std::move(texture));
  image.anchorX = 0;
  image.anchorY = 0;
  image.x = x;
  image.y = y;
  return image;
}

// --- Decoding ------------------------------------------------------------------------------

TEST(TextureDecode, APngKeepsItsSizeColoursAndTransparency) {
  const auto texture = Texture::fromFile(kImages / "quad_4x2.png");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->pixelWidth(), 4);
  EXPECT_EQ(texture->pixelHeight(), 2);
  expectColor(texture->pixel(0, 0), Color{1, 0, 0, 1});
  expectColor(texture->pixel(3, 0), Color{0, 0, 1, 1});
  expectColor(texture->pixel(1, 1), Color{0, 1, 0, 1});
  // The half-transparent texel reads back as full white with alpha 128/255, so pixel() returns
  // colours that are not premultiplied.
  expectColor(texture->pixel(2, 1), Color{1, 1, 1, 128 / 255.0});
  expectColor(texture->pixel(3, 1), Color::clear());
  expectColor(texture->pixel(4, 0), Color::clear());  // outside
}

TEST(TextureDecode, AJpegDecodes) {
  const auto texture = Texture::fromFile(kImages / "green_8x6.jpg");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->pixelWidth(), 8);
  EXPECT_EQ(texture->pixelHeight(), 6);
  // JPEG is lossy, hence the wider tolerance of about 13 steps in 255.
  expectColor(texture->pixel(4, 3), Color{0, 200 / 255.0, 0, 1}, 0.05);
}

TEST(TextureDecode, PixelsAreTakenPremultipliedRowByRow) {
  // In 0x80008000 alpha and green are both 0x80. Taken as premultiplied, green is 128/128 = 1 at
  // alpha 128/255; taken as plain colour it would read as half green. The second value lands at
  // (1, 0) and the third at (0, 1), which fixes the row order.
  const std::vector<std::uint32_t> pixels = {0xffff0000, 0x80008000,  //
                                             0x00000000, 0xff0000ff};
  const auto texture = Texture::fromPixels(2, 2, pixels.data());
  ASSERT_TRUE(texture);
  expectColor(texture->pixel(0, 0), Color{1, 0, 0, 1});
  expectColor(texture->pixel(1, 0), Color{0, 1, 0, 128 / 255.0});
  expectColor(texture->pixel(0, 1), Color::clear());
  expectColor(texture->pixel(1, 1), Color{0, 0, 1, 1});
  // A zero or negative size gives null instead of an empty texture.
  EXPECT_FALSE(Texture::fromPixels(0, 3, pixels.data()));
  EXPECT_FALSE(Texture::fromPixels(3, -1, pixels.data()));
}

// --- The cache -----------------------------------------------------------------------------

TEST(TextureCacheTest, TheSamePathGivesTheSameTextureUntilCleared) {
  TextureCache cache;
  const auto first = cache.load(kImages / "quad_4x2.png");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.load(kImages / "quad_4x2.png"), first);
  // A different spelling of the same path must find the same entry, which is why the count below
  // is 2 after four loads.
  EXPECT_EQ(cache.load(kImages / "." / "quad_4x2.png"), first);
  EXPECT_NE(cache.load(kImages / "green_8x6.jpg"), first);
  EXPECT_EQ(cache.size(), 2u);
  cache.clear();
  EXPECT_EQ(cache.size(), 0u);
  const auto again = cache.load(kImages / "quad_4x2.png");
  ASSERT_TRUE(again);
  // The old texture is still held by first, so its address cannot have been reused, and a
  // different pointer proves that the file was loaded again.
  EXPECT_NE(again, first);
}

TEST(TextureCacheTest, AFileThatCannotBeLoadedGivesNothingAndOneWarning) {
  // One file does not exist and the other exists but does not decode; both must end the same way.
  // The cache and the capture are new for each name, so the count starts from zero.
  for (const std::string name : {"missing.png", "not_an_image.png"}) {
    SCOPED_TRACE(name);
    LogCapture warnings("WARN");
    TextureCache cache;
    EXPECT_FALSE(cache.load(kImages / name));
    EXPECT_FALSE(cache.load(kImages / name));
    // Two failed loads give one warning, so a picture asked for repeatedly does not flood the log.
    // Failures do not count in size() either.
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("image not found"), std::string::npos);
    EXPECT_NE(warnings.lines[0].find(name), std::string::npos);
    EXPECT_EQ(cache.size(), 0u);
  }
}

TEST(TextureCacheTest, AFileThatAppearsLaterIsLoaded) {
  const fs::path file = fs::temp_directory_path() / "texture-cache-late.png";
  // A copy left by an interrupted run would make the first load succeed.
  fs::remove(file);
  LogCapture warnings("WARN");
  TextureCache cache;
  EXPECT_FALSE(cache.load(file));
  fs::copy_file(kImages / "quad_4x2.png", file);
  // The earlier failure must not be remembered as the answer for this path; the file is tried
  // again on each load until it succeeds.
  const auto texture = cache.load(file);
  // Removed before the ASSERT, which would leave the test and the file behind on failure.
  fs::remove(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->pixelWidth(), 4);
}

// --- Drawing -------------------------------------------------------------------------------

TEST(ImageDraw, ItShowsTheTextureAtItsPixelSize) {
  Stage stage;
  const auto texture = Texture::fromFile(kImages / "quad_4x2.png");
  // The 4 x 2 picture covers x 3 to 6 and y 2 to 3. The clear pixels checked below lie just left,
  // right and beneath it.
  Image& image = placeImage(stage, texture, 3, 2);
  EXPECT_DOUBLE_EQ(image.width(), 4);
  EXPECT_DOUBLE_EQ(image.height(), 2);
  const Canvas canvas = render(stage, 10, 6);
  expectColor(canvas.pixel(3, 2), Color{1, 0, 0, 1});
  expectColor(canvas.pixel(6, 2), Color{0, 0, 1, 1});
  expectColor(canvas.pixel(4, 3), Color{0, 1, 0, 1});
  expectColor(canvas.pixel(5, 3), Color{1, 1, 1, 128 / 255.0});
  expectColor(canvas.pixel(2, 2), Color::clear());
  expectColor(canvas.pixel(7, 2), Color::clear());
  expectColor(canvas.pixel(3, 4), Color::clear());
}

TEST(ImageDraw, AResizedImageFillsItsNewBoxWithoutFadedEdges) {
  Stage stage;
  Image& image = placeImage(stage, solid(2, 2, 0xff00ff00), 5, 5);
  image.setWidth(10);
  image.setHeight(6);
  const Canvas canvas = render(stage, 20, 16);
  // Every pixel is checked because smoothing a stretched 2 x 2 picture could blend its border with
  // the transparent surroundings. The box covers x 5 to 14 and y 5 to 10, and each pixel in it
  // must be fully opaque.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 5 && x < 15 && y >= 5 && y < 11;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      expectColor(canvas.pixel(x, y), inside ? Color{0, 1, 0, 1} : Color::clear());
    }
  }
}

TEST(ImageDraw, TheBoxFollowsTheRenderScaleAndTheAnchor) {
  Stage stage;
  // The size given here replaces the texture's own 4 x 2. Centred on (10, 5), the box runs from 6
  // to 14 across and from 3 to 7 down, in content units.
  Image& image = stage.add<Image>(solid(4, 2, 0xffffffff), 8.0, 4.0);
  image.x = 10;
  image.y = 5;  // centred there
  const Canvas canvas = render(stage, 20, 10, 2);
  // At two device pixels a unit the 8 x 4 box spans device pixels 12..27 and 6..13.
  expectColor(canvas.pixel(12, 6), Color::white());
  expectColor(canvas.pixel(27, 13), Color::white());
  expectColor(canvas.pixel(11, 6), Color::clear());
  expectColor(canvas.pixel(28, 13), Color::clear());
  expectColor(canvas.pixel(12, 5), Color::clear());
  expectColor(canvas.pixel(12, 14), Color::clear());
}

TEST(ImageDraw, TheTintMultipliesEveryChannel) {
  struct Case {
    std::uint32_t texel;  // opaque
    Color tint;
    Color expected;
  };
  // In the third row red 0x80 times 0.5 gives 0x40, while green and blue keep their values. In the
  // fourth a green texel under a magenta tint turns black but stays opaque, because alpha is
  // multiplied on its own.
  const std::vector<Case> cases = {
      {0xffffffff, Color{1, 0, 0, 1}, Color{1, 0, 0, 1}},
      {0xffffffff, Color{0.2, 0.4, 0.6, 1}, Color{0.2, 0.4, 0.6, 1}},
      {0xff80ff40, Color{0.5, 1, 1, 1}, Color{0x40 / 255.0, 1, 0x40 / 255.0, 1}},
      {0xff00ff00, Color{1, 0, 1, 1}, Color{0, 0, 0, 1}},
      {0xff00ff00, Color{1, 1, 1, 1}, Color{0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.texel << " tinted " << c.tint.r << ","
                                    << c.tint.g << "," << c.tint.b);
    Stage stage;
    Image& image = placeImage(stage, solid(4, 4, c.texel), 0, 0);
    image.setFillColor(c.tint);
    expectColor(render(stage, 4, 4).pixel(2, 2), c.expected);
  }
}

TEST(ImageDraw, ChangingTheTintRedrawsInTheNewTint) {
  Stage stage;
  // Both images share this texture, so a new tint on one must show without changing the other.
  const auto white = solid(4, 4, 0xffffffff);
  Image& red = placeImage(stage, white, 0, 0);
  Image& alsoRed = placeImage(stage, white, 4, 0);
  red.setFillColor(Color{1, 0, 0, 1});
  alsoRed.setFillColor(Color{1, 0, 0, 1});
  Canvas canvas = render(stage, 8, 4);
  expectColor(canvas.pixel(1, 1), Color{1, 0, 0, 1});
  expectColor(canvas.pixel(5, 1), Color{1, 0, 0, 1});

  red.setFillColor(Color{0, 0, 1, 1});
  canvas = render(stage, 8, 4);
  expectColor(canvas.pixel(1, 1), Color{0, 0, 1, 1});
  expectColor(canvas.pixel(5, 1), Color{1, 0, 0, 1});
  red.setFillColor(Color::white());
  expectColor(render(stage, 8, 4).pixel(1, 1), Color::white());
  // The texture itself is never tinted.
  expectColor(white->pixel(1, 1), Color::white());
}

TEST(ImageDraw, AlphaScalesTheCoverage) {
  struct Case {
    // The three alphas multiply: a group at 0.5 holding an image at 0.5 with an opaque tint gives
    // 0.25.
    double groupAlpha, alpha, tintAlpha, expected;
  };
  const std::vector<Case> cases = {
      {1, 0.5, 1, 0.5},
      {1, 1, 0.5, 0.5},
      {1, 0.5, 0.5, 0.25},
      {0.5, 0.5, 1, 0.25},
      {1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groupAlpha << " " << c.alpha << " " << c.tintAlpha);
    Stage stage;
    auto& group = stage.add<platform::Group>();
    group.alpha = c.groupAlpha;
    Image& image = group.add<Image>(solid(4, 4, 0xff0000ff));
    image.anchorX = image.anchorY = 0;
    image.alpha = c.alpha;
    image.setFillColor(Color{1, 1, 1, c.tintAlpha});
    const Canvas canvas = render(stage, 4, 4);
    EXPECT_NEAR(canvas.pixel(2, 2).a, c.expected, 0.01);
    // At zero coverage there is no colour left to read back. In the other cases blue must stay at
    // full strength, as only the alpha drops.
    if (c.expected > 0) {
      EXPECT_NEAR(canvas.pixel(2, 2).b, 1, 0.02);
    }
  }
}

TEST(ImageDraw, AnImageWithoutATextureDrawsNothing) {
  Stage stage;
  Image& image = placeImage(stage, nullptr, 0, 0);
  EXPECT_DOUBLE_EQ(image.width(), 0);
  image.setWidth(4);
  image.setHeight(4);
  image.setFillColor(Color{1, 0, 0, 1});
  expectColor(render(stage, 4, 4).pixel(1, 1), Color::clear());

  // The size and tint set while there was no texture carry over: the single white texel fills the
  // 4 x 4 box and is drawn red.
  image.setTexture(solid(1, 1, 0xffffffff));
  EXPECT_DOUBLE_EQ(image.width(), 4);  // the box stays
  expectColor(render(stage, 4, 4).pixel(3, 3), Color{1, 0, 0, 1});
}

}  // namespace

namespace {

// Squeezed until a pixel spans more texels than pixman's fixed point holds, a picture drawn by
// cairo once failed the drawing and left the canvas in an error state for good: nothing cairo
// drew afterwards showed, in that frame or any later one, and the canvas could not be saved.
TEST(ImageDraw, APictureSqueezedBeyondWhatCanBeSampledLeavesTheCanvasWorking) {
  // Pixman's 16.16 fixed point ends just below 32,768, so 51,200 texels a pixel is well past what
  // it can hold.
  constexpr double kSqueezed = 0.01;  // content units wide for a 512-texel picture: 51,200 a pixel
  const auto wide = solid(512, 16, 0xffffffff);
  struct Case {
    const char* what;
    std::function<void(Stage&)> add;
  };
  // The cases reach the picture by different routes: a mirrored image, one whose corners no longer
  // form a rectangle, and a shape that uses it as its fill.
  const std::vector<Case> cases{
      {"an image", [&](Stage& s) { s.add<Image>(wide, kSqueezed, 28).xScale = -1; }},
      {"an image with moved corners",
       [&](Stage& s) {
         Image& image = s.add<Image>(wide, kSqueezed, 28);
         image.corners.topRight = platform::Point{0, 1};
       }},
      {"a shape filled with the picture",
       [&](Stage& s) { s.add<platform::Rect>(kSqueezed, 28).setFill(platform::ImagePaint{wide}); }},
  };
  const fs::path saved = fs::path(::testing::TempDir()) / "squeezed.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage;
    c.add(stage);
    // Centred on (10, 10), this square covers pixels 8 to 11 both ways, clear of the sliver at x =
    // 0. It can show only if the canvas still works after the squeezed picture.
    platform::Rect& after = stage.add<platform::Rect>(4, 4);  // drawn by cairo, after it
    after.setFillColor(Color{1, 0, 0, 1});
    after.x = after.y = 10;
    Canvas canvas(20, 20, 1);
    platform::Renderer renderer;
    // The second frame uses the same canvas and renderer, since a cairo error stays with its
    // context and would spoil later frames too.
    for (int frame = 0; frame < 2; ++frame) {
      renderer.render(stage, canvas, Color::clear());
      expectColor(canvas.pixel(10, 10), Color{1, 0, 0, 1});
    }
    std::string error;
    // Saving is checked separately, because the canvas has to be usable for output as well as for
    // drawing.
    EXPECT_TRUE(canvas.writePng(saved, &error)) << error;
  }
}

TEST(ImageFromFolder, AFileInTheFolderMakesAnImageAndAMissingOneNothing) {
  platform::Stage stage;
  platform::TextureCache textures;
  const auto root = fs::temp_directory_path() / "vostrel_image_folder";
  // The resource folder is the parent of the images folder, so the names below start with
  // "images/".
  const auto folders = platform::Folders::underRoot(root, kImages.parent_path());
  platform::Image* found =
      platform::newImage(stage, textures, folders, "images/quad_4x2.png", platform::Folder::Resource);
  ASSERT_NE(found, nullptr);
  EXPECT_DOUBLE_EQ(found->width(), 4);
  // An explicit size takes the place of the texture's own, so the same file now gives a width of 8
  // instead of 4.
  platform::Image* sized = platform::newImage(stage, textures, folders, "images/quad_4x2.png",
                                              platform::Folder::Resource, platform::ImageSize{8, 2});
  ASSERT_NE(sized, nullptr);
  EXPECT_DOUBLE_EQ(sized->width(), 8);

  LogCapture warnings("WARN");
  EXPECT_EQ(platform::newImage(stage, textures, folders, "images/none.png", platform::Folder::Resource),
            nullptr);
  // A name that climbs out of the folder ends like a missing file: a null result and one warning.
  EXPECT_EQ(platform::newImage(stage, textures, folders, "../escape.png", platform::Folder::Resource),
            nullptr);
  EXPECT_EQ(warnings.lines.size(), 2u);
  // Just the two images that were found; a failed call must not leave an empty child on the stage.
  EXPECT_EQ(stage.numChildren(), 2u);
  fs::remove_all(root);
}

}  // namespace
