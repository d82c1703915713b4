/*
 * Cuts frames from generated atlases and checks their size, source pixels and sharing, then feeds
 * in faulty layouts and descriptor texts and compares the error messages. coordinateTexture paints
 * a pixel with its own position and originOf reads that position back from a cut texture, so a
 * test can name the atlas pixel a frame came from without an image file. Making a sheet or reading
 * a descriptor reports failure as a SheetError inside a variant; sheetOf and errorOf unpack the
 * variant that holds a sheet. Asking a finished sheet for a frame it lacks throws instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "support/capture.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Folder;
using platform::Folders;
using platform::ImageSheet;
using platform::SheetError;
using platform::SheetFrame;
using platform::SheetLayout;
using platform::Texture;

// The build has to define VOSTREL_TEST_DATA_DIR as a path string. The descriptor tests hand this
// path to Folders::underRoot and read sheets/burst.json as a resource.
const fs::path kData = fs::path(VOSTREL_TEST_DATA_DIR);

// Every pixel tells where it lies: red = x, green = y, opaque.
std::shared_ptr<Texture> coordinateTexture(int w, int h) {
  // x runs fastest, so pixel (x, y) sits at index y * w + x. A coordinate gets eight bits: (9, 5)
  // becomes 0xff090500. Beyond 255, y would spill into the red bits and x into the alpha bits, so
  // both sides must stay at 256 or less.
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      pixels.push_back(0xff000000u | (static_cast<std::uint32_t>(x) << 16) |
                       (static_cast<std::uint32_t>(y) << 8));
    }
  }
  return Texture::fromPixels(w, h, pixels.data());
}

// The atlas pixel a texture pixel was cut from.
struct Origin {
  int x, y;
};
Origin originOf(const Texture& texture, int px, int py) {
  const platform::Color c = texture.pixel(px, py);
  // Channels come back as fractions of 1, so 9 returns as about 9/255. Adding 0.5 before the
  // truncating cast rounds to the nearest integer; without it a product of 8.9999 would be read as
  // 8.
  return Origin{static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5)};
}

// Records a failure with the sheet's own error text but cannot end the calling test, since
// ADD_FAILURE is not fatal. It then returns null, which is why callers assert the pointer before
// using it.
std::shared_ptr<const ImageSheet> sheetOf(platform::SheetResult result) {
  if (const auto* error = std::get_if<SheetError>(&result)) ADD_FAILURE() << error->message;
  auto* sheet = std::get_if<std::shared_ptr<const ImageSheet>>(&result);
  return sheet ? *sheet : nullptr;
}

// A result that holds a sheet turns into a fixed text instead of a failed variant access, so a
// layout accepted by mistake shows up as a plain string mismatch.
std::string errorOf(const platform::SheetResult& result) {
  const auto* error = std::get_if<SheetError>(&result);
  return error ? error->message : "(no error)";
}

// --- Cutting frames ------------------------------------------------------------------------

TEST(ImageSheetFrames, ContentUnitsMapThroughThePixelRatio) {
  // A 2x atlas: 16 x 8 pixels for 8 x 4 content units.
  SheetLayout layout{{SheetFrame{.x = 2, .y = 1, .width = 3, .height = 2}}, 8, 4};
  // The ratio is 16 / 8 = 2 across and 8 / 4 = 2 down, so the rectangle (2, 1, 3 x 2) is cut at
  // pixel (4, 2) with 6 x 4 pixels.
  const auto sheet = sheetOf(ImageSheet::make(coordinateTexture(16, 8), layout));
  ASSERT_TRUE(sheet);
  const Texture& frame = *sheet->frameTexture(1);
  EXPECT_EQ(frame.pixelWidth(), 6);
  EXPECT_EQ(frame.pixelHeight(), 4);
  EXPECT_EQ(originOf(frame, 0, 0).x, 4);
  EXPECT_EQ(originOf(frame, 0, 0).y, 2);
  // The last pixel pins the far edge as well: 4 + 5 = 9 and 2 + 3 = 5. A cut with the right start
  // but the wrong scale would pass the checks above at (0, 0) and fail here.
  EXPECT_EQ(originOf(frame, 5, 3).x, 9);
  EXPECT_EQ(originOf(frame, 5, 3).y, 5);
  EXPECT_EQ(sheet->frame(1).width, 3);  // the frame itself stays in content units
}

TEST(ImageSheetFrames, WithoutAContentSizeRectanglesArePixels) {
  SheetLayout layout{{SheetFrame{.x = 3, .y = 1, .width = 2, .height = 3}}};
  // With no content size in the layout, the ratio is 1 and the numbers are used as they stand.
  // Frame pixel (1, 2) therefore comes from (3 + 1, 1 + 2) = (4, 3).
  const auto sheet = sheetOf(ImageSheet::make(coordinateTexture(8, 8), layout));
  ASSERT_TRUE(sheet);
  const Texture& frame = *sheet->frameTexture(1);
  EXPECT_EQ(frame.pixelWidth(), 2);
  EXPECT_EQ(frame.pixelHeight(), 3);
  EXPECT_EQ(originOf(frame, 1, 2).x, 4);
  EXPECT_EQ(originOf(frame, 1, 2).y, 3);
}

TEST(ImageSheetFrames, AOneUnitFrameOfASmallerAtlasKeepsAPixel) {
  SheetLayout layout{{SheetFrame{.x = 1, .y = 1, .width = 1, .height = 1}}, 8, 4};
  // Here the atlas has fewer pixels than content units: 4 / 8 = 0.5, so one unit covers half a
  // pixel. Cutting the size down to a whole number would leave an empty texture; a frame must keep
  // at least one pixel each way.
  const auto sheet = sheetOf(ImageSheet::make(coordinateTexture(4, 2), layout));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->frameTexture(1)->pixelWidth(), 1);
  EXPECT_EQ(sheet->frameTexture(1)->pixelHeight(), 1);
}

TEST(ImageSheetFrames, ARepeatedRectangleSharesOneTexture) {
  const SheetFrame a{.x = 0, .y = 0, .width = 2, .height = 2};
  const SheetFrame b{.x = 2, .y = 0, .width = 2, .height = 2};
  // Five frames use only two rectangles, in the order a, a, b, b, a. Frames stay separate entries
  // while equal rectangles share a texture.
  SheetLayout layout{{a, a, b, b, a}};
  const auto sheet = sheetOf(ImageSheet::make(coordinateTexture(4, 2), layout));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->frameCount(), 5);
  EXPECT_EQ(sheet->distinctTextures(), 2u);
  // These compare the texture handles, not the pixels. Frames 1 and 5 are both a although other
  // frames lie between them, so sharing must not depend on repeats being neighbours. Frame 2 is a
  // and frame 3 is b, so they must differ.
  EXPECT_EQ(sheet->frameTexture(1), sheet->frameTexture(5));
  EXPECT_NE(sheet->frameTexture(2), sheet->frameTexture(3));
}

TEST(ImageSheetFrames, FramesCountFromOne) {
  SheetLayout layout{{SheetFrame{.x = 0, .y = 0, .width = 1, .height = 1}}};
  const auto sheet = sheetOf(ImageSheet::make(coordinateTexture(2, 2), layout));
  ASSERT_TRUE(sheet);
  // With a single frame, 1 is the only valid number; 0 and 2 are the nearest wrong ones on either
  // side. hasFrame answers without throwing, while the two getters throw for the same numbers.
  EXPECT_TRUE(sheet->hasFrame(1));
  EXPECT_FALSE(sheet->hasFrame(0));
  EXPECT_FALSE(sheet->hasFrame(2));
  EXPECT_THROW(sheet->frame(0), std::out_of_range);
  EXPECT_THROW(sheet->frameTexture(2), std::out_of_range);
}

TEST(ImageSheetFrames, AFrameOfAPixelSheetIsAnImageOfItsRectangle) {
  SheetLayout layout{{SheetFrame{.x = 0, .y = 0, .width = 2, .height = 2},
                      SheetFrame{.x = 2, .y = 1, .width = 3, .height = 1}}};
  const auto sheet = sheetOf(ImageSheet::make(coordinateTexture(6, 3), layout));
  ASSERT_TRUE(sheet);
  platform::Group group;
  // The second frame is used so that an index taken as counting from zero would be noticed: there
  // it would run past the end. Its rectangle starts at (2, 1), which is what the image's first
  // pixel must report. In a pixel sheet the image's width and height equal the rectangle's 3 x 1.
  platform::Image& image = platform::addFrameImage(group, *sheet, 2);
  EXPECT_EQ(group.numChildren(), 1u);
  EXPECT_EQ(image.width(), 3);
  EXPECT_EQ(image.height(), 1);
  EXPECT_EQ(originOf(*image.texture(), 0, 0).x, 2);
  EXPECT_EQ(originOf(*image.texture(), 0, 0).y, 1);
  EXPECT_THROW(platform::addFrameImage(group, *sheet, 3), std::out_of_range);
}

// --- Bad layouts ---------------------------------------------------------------------------

struct LayoutCase {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Changes a layout that is otherwise valid, so the expected message can only come from this
  // change.
  std::function<void(SheetLayout&)> spoil;
  // Compared in full, so rewording an error in the library means changing its row here.
  const char* message;
};

class BadLayout : public ::testing::TestWithParam<LayoutCase> {};

// The starting layout is valid. Its content size of 4 x 2 over an 8 x 4 atlas gives a ratio of 2,
// and its two 2 x 2 frames fill the content side by side. The second is trimmed, sitting at (1, 1)
// in a 4 x 4 source box, so that the rules for source sizes can be broken too.
TEST_P(BadLayout, IsRefusedNamingTheFault) {
  SheetLayout layout{
      {SheetFrame{.x = 0, .y = 0, .width = 2, .height = 2}, SheetFrame{.x = 2,
                                                                       .y = 0,
                                                                       .width = 2,
                                                                       .height = 2,
                                                                       .trimmed = true,
                                                                       .sourceX = 1,
                                                                       .sourceY = 1,
                                                                       .sourceWidth = 4,
                                                                       .sourceHeight = 4}},
      4,
      2};
  GetParam().spoil(layout);
  // Messages number frames from zero, as the list does: frames[1] in a message is the frame that
  // frameTexture(2) would return.
  EXPECT_EQ(errorOf(ImageSheet::make(coordinateTexture(8, 4), layout)), GetParam().message);
}

// Limits are checked against the sum of offset and size: x = 3 with width 2 gives 5, past a
// content width of 4. The INT_MAX rows expect the true sum, 2147483647 + 2147483647 = 4294967294,
// in the message. That sum does not fit in an int, so the addition has to be done in a wider type;
// in int it would overflow and the frame could slip under the limit.
INSTANTIATE_TEST_SUITE_P(
    ImageSheetMake, BadLayout,
    ::testing::Values(
        LayoutCase{"NoFrames", [](SheetLayout& l) { l.frames.clear(); }, "frames: no frames"},
        LayoutCase{"ZeroWidth", [](SheetLayout& l) { l.frames[1].width = 0; },
                   "frames[1].width: must be positive"},
        LayoutCase{"NegativeY", [](SheetLayout& l) { l.frames[0].y = -1; },
                   "frames[0].y: must not be negative"},
        LayoutCase{"PastTheContentWidth", [](SheetLayout& l) { l.frames[1].x = 3; },
                   "frames[1]: x + width (5) exceeds sheetContentWidth (4)"},
        LayoutCase{"PastTheContentHeight", [](SheetLayout& l) { l.frames[0].height = 3; },
                   "frames[0]: y + height (3) exceeds sheetContentHeight (2)"},
        LayoutCase{"PastThePixelWidth",
                   [](SheetLayout& l) {
                     // Both sizes are cleared together, since clearing one alone is a different
                     // fault (HalfAContentSize). The frame is then measured in pixels, so 7 + 2 =
                     // 9 is held against the image width of 8 and the message names the image.
                     l.sheetContentWidth = l.sheetContentHeight = 0;
                     l.frames[1].x = 7;
                   },
                   "frames[1]: x + width (9) exceeds the image width (8)"},
        LayoutCase{"FarPastTheContentWidth",
                   [](SheetLayout& l) { l.frames[1].x = l.frames[1].width = INT_MAX; },
                   "frames[1]: x + width (4294967294) exceeds sheetContentWidth (4)"},
        LayoutCase{"FarPastThePixelHeight",
                   [](SheetLayout& l) {
                     // Same switch to pixel units, for the vertical sum: 2147483647 + 2 =
                     // 2147483649, one of the values an int cannot hold.
                     l.sheetContentWidth = l.sheetContentHeight = 0;
                     l.frames[0].y = INT_MAX;
                   },
                   "frames[0]: y + height (2147483649) exceeds the image height (4)"},
        LayoutCase{"HalfAContentSize", [](SheetLayout& l) { l.sheetContentHeight = 0; },
                   "sheetContentHeight: missing (sheetContentWidth is given)"},
        LayoutCase{"EmptySource", [](SheetLayout& l) { l.frames[1].sourceHeight = 0; },
                   "frames[1].sourceHeight: must be positive"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ImageSheetMake, NeedsAnAtlas) {
  SheetLayout layout{{SheetFrame{.x = 0, .y = 0, .width = 1, .height = 1}}};
  // The layout itself is valid, so the null atlas is the only thing to complain about. It must be
  // reported as an error, not dereferenced.
  EXPECT_EQ(errorOf(ImageSheet::make(nullptr, layout)), "no atlas image");
}

// --- The descriptor form -------------------------------------------------------------------

TEST(SheetDescriptor, ReadsTrimmedFramesContentSizeAndNames) {
  const Folders folders = Folders::underRoot(fs::temp_directory_path() / "sheet_tests", kData);
  auto read = platform::readSheetDescriptor(folders, "sheets/burst.json", Folder::Resource);
  // The text after << is evaluated only when the assertion fails. That matters, because
  // std::get<SheetError> would throw on a result that holds a descriptor.
  ASSERT_TRUE(std::holds_alternative<platform::SheetDescriptor>(read))
      << std::get<SheetError>(read).message;
  const auto& descriptor = std::get<platform::SheetDescriptor>(read);
  const SheetLayout& sheet = descriptor.sheet;
  ASSERT_EQ(sheet.frames.size(), 3u);
  EXPECT_EQ(sheet.sheetContentWidth, 8);
  EXPECT_EQ(sheet.sheetContentHeight, 4);
  const SheetFrame& second = sheet.frames[1];
  EXPECT_TRUE(second.trimmed);
  EXPECT_EQ(second.x, 4);
  EXPECT_EQ(second.width, 2);
  EXPECT_EQ(second.sourceX, 2);
  EXPECT_EQ(second.sourceY, 2);
  // For a trimmed frame the box is the untrimmed source size, 4 x 4 here, and not the cut width of
  // 2. The cut piece lies at (2, 2) inside that box.
  EXPECT_EQ(second.boxWidth(), 4);
  EXPECT_EQ(second.boxHeight(), 4);
  // Names map to frame numbers that count from one, ready for frameTexture. An unknown name gives
  // an empty optional rather than an error.
  EXPECT_EQ(descriptor.frameNumber("burst-1"), 1);
  EXPECT_EQ(descriptor.frameNumber("burst-4"), std::nullopt);
}

TEST(SheetDescriptor, PlainFramesAndPixelUnitsNeedNoExtraKeys) {
  // 4.0 is accepted as a height because its value is whole, though JSON stores it as a float; 2.5
  // is refused in the table below. The absent content size reads as 0, which stands for pixel
  // units.
  auto parsed = platform::parseSheetLayout(
      platform::Json::parse(R"({"frames": [{"x": 1, "y": 2, "width": 3, "height": 4.0}]})"));
  ASSERT_TRUE(std::holds_alternative<SheetLayout>(parsed)) << std::get<SheetError>(parsed).message;
  const SheetLayout& layout = std::get<SheetLayout>(parsed);
  EXPECT_FALSE(layout.frames[0].trimmed);
  EXPECT_EQ(layout.frames[0].height, 4);
  EXPECT_EQ(layout.sheetContentWidth, 0);
}

struct DescriptorCase {
  const char* name;
  const char* json;
  const char* message;
};

class BadDescriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(BadDescriptor, NamesTheKey) {
  // Starts from the raw text, so a row may fail in the shape of the JSON, in a value's type or in
  // the layout's rules, and in each case the message begins with the path to the key.
  auto result = platform::decodeSheetDescriptor(GetParam().json);
  ASSERT_TRUE(std::holds_alternative<SheetError>(result));
  EXPECT_EQ(std::get<SheetError>(result).message, GetParam().message);
}

// A macro and not a constant, because only string literals placed next to each other are joined by
// the compiler. It fits a valid frame between two raw strings, as in [ FRAME , 3].
#define FRAME R"({"x": 0, "y": 0, "width": 2, "height": 2})"

// Layout faults carry the same wording as in the table for ImageSheet::make, with "sheet." in
// front. Trimming is all or nothing: three of the four source keys are an error naming the fourth.
// A content width written as 0 is refused, though leaving out both sizes is allowed. frameIndex
// values count from one, so with a single frame "a": 1 passes and "b": 2 is the one reported.
INSTANTIATE_TEST_SUITE_P(
    SheetDescriptor, BadDescriptor,
    ::testing::Values(
        DescriptorCase{"NoSheet", R"({"frames": []})", "sheet: missing"},
        DescriptorCase{"NoFrames", R"({"sheet": {}})", "sheet.frames: missing"},
        DescriptorCase{"FramesNotAList", R"({"sheet": {"frames": {}}})",
                       "sheet.frames: must be a list"},
        DescriptorCase{"FrameNotAnObject", R"({"sheet": {"frames": [)" FRAME R"(, 3]}})",
                       "sheet.frames[1]: must be an object"},
        DescriptorCase{"MissingHeight", R"({"sheet": {"frames": [{"x": 0, "y": 0, "width": 2}]}})",
                       "sheet.frames[0].height: missing"},
        DescriptorCase{"FractionalWidth",
                       R"({"sheet": {"frames": [{"x": 0, "y": 0, "width": 2.5, "height": 2}]}})",
                       "sheet.frames[0].width: must be a whole number"},
        DescriptorCase{"TextForANumber",
                       R"({"sheet": {"frames": [{"x": "0", "y": 0, "width": 2, "height": 2}]}})",
                       "sheet.frames[0].x: must be a whole number"},
        DescriptorCase{"NegativeX",
                       R"({"sheet": {"frames": [{"x": -2, "y": 0, "width": 2, "height": 2}]}})",
                       "sheet.frames[0].x: must not be negative"},
        DescriptorCase{"PartlyTrimmed",
                       R"({"sheet": {"frames": [{"x": 0, "y": 0, "width": 2, "height": 2,
                           "sourceX": 1, "sourceY": 1, "sourceWidth": 4}]}})",
                       "sheet.frames[0].sourceHeight: missing (a trimmed frame gives sourceX, "
                       "sourceY, sourceWidth and sourceHeight)"},
        DescriptorCase{"ZeroContentWidth",
                       R"({"sheet": {"frames": [)" FRAME R"(], "sheetContentWidth": 0,
                           "sheetContentHeight": 4}})",
                       "sheet.sheetContentWidth: must be positive"},
        DescriptorCase{"HalfAContentSize",
                       R"({"sheet": {"frames": [)" FRAME R"(], "sheetContentWidth": 8}})",
                       "sheet.sheetContentHeight: missing (sheetContentWidth is given)"},
        DescriptorCase{"FrameOutsideTheContent",
                       R"({"sheet": {"frames": [)" FRAME R"(], "sheetContentWidth": 1,
                           "sheetContentHeight": 4}})",
                       "sheet.frames[0]: x + width (2) exceeds sheetContentWidth (1)"},
        DescriptorCase{"IndexPastTheFrames",
                       R"({"sheet": {"frames": [)" FRAME R"(]}, "frameIndex": {"a": 1, "b": 2}})",
                       "frameIndex.b: 2 is not a frame (the sheet has 1)"},
        DescriptorCase{"IndexNotAnObject",
                       R"({"sheet": {"frames": [)" FRAME R"(]}, "frameIndex": [1]})",
                       "frameIndex: must be an object"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

#undef FRAME

TEST(SheetDescriptor, ASyntaxErrorSaysWhere) {
  auto result = platform::decodeSheetDescriptor("{\"sheet\":\n  [}");
  ASSERT_TRUE(std::holds_alternative<SheetError>(result));
  // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
  // parser's own wording open. On the second line two spaces and '[' fill columns 1 to 3, which
  // puts the stray '}' at column 4.
  EXPECT_EQ(std::get<SheetError>(result).message.rfind("line 2, column 4: ", 0), 0u)
      << std::get<SheetError>(result).message;
}

TEST(SheetDescriptor, AFileErrorNamesTheFile) {
  const Folders folders = Folders::underRoot(fs::temp_directory_path() / "sheet_tests", kData);
  auto missing = platform::readSheetDescriptor(folders, "sheets/none.json", Folder::Resource);
  ASSERT_TRUE(std::holds_alternative<SheetError>(missing));
  EXPECT_EQ(std::get<SheetError>(missing).message, "sheets/none.json: cannot be read");
  // A name that climbs out of the folder with ".." must also end in an error. Only the kind of
  // result is checked here, not its text.
  auto unsafe = platform::readSheetDescriptor(folders, "../sheets/burst.json", Folder::Resource);
  ASSERT_TRUE(std::holds_alternative<SheetError>(unsafe));
}

TEST(SheetDescriptor, LoadingAnImageThatIsNotThereNamesIt) {
  const Folders folders = Folders::underRoot(fs::temp_directory_path() / "sheet_tests", kData);
  platform::TextureCache textures;
  platform::testing::LogCapture warnings("WARN");  // the cache reports the missing file
  SheetLayout layout{{SheetFrame{.x = 0, .y = 0, .width = 1, .height = 1}}};
  // A missing file and one that cannot be decoded share this message. An absolute path gets a
  // different one below, so a refused name can be told from a failed load.
  EXPECT_EQ(errorOf(platform::loadImageSheet(textures, folders, "sheets/none.png", Folder::Resource,
                                             layout)),
            "sheets/none.png: image missing or undecodable");
  EXPECT_EQ(
      errorOf(platform::loadImageSheet(textures, folders, "/etc/passwd", Folder::Resource, layout)),
      "/etc/passwd: not a safe image name");
}

}  // namespace
