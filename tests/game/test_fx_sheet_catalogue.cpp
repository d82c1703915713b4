// Every sheet the game can ask for exists, keeps the descriptor rules, and comes with atlases
// of its content size; sheets that share a frame list share it exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "fx/sheets/sheet_catalogue.hpp"
#include "fx/sheets/sheet_id.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx_sheets {
namespace {

using testing::sheet;

// A PNG's size from its header.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
  // A file that is absent or shorter than 24 bytes fails this read and gives nullopt, which
  // differs from the expected pair, so a missing atlas shows up as a failed expectation.
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  // PNG stores integers with the most significant byte first: bytes 0, 0, 7, 136 give 7 * 256 +
  // 136 = 1928. The signature, chunk length and chunk type take the first 16 bytes, which puts the
  // width at 16 and the height at 20.
  auto word = [&](std::size_t at) {
    return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
           int(header[at + 3]);
  };
  return std::make_pair(word(16), word(20));
}

TEST(FxSheetCatalogue, EverySheetKeepsTheDescriptorRulesAndHasBothAtlases) {
  for (std::string_view name : catalogueSheets()) {
    SCOPED_TRACE(std::string(name));
    const auto info = sheet(std::string(name));
    // Problems are added as separate failures, so a sheet reports its whole list and the loop
    // still goes on to the next sheet.
    for (const std::string& problem : descriptorProblems(info->descriptor()))
      ADD_FAILURE() << problem;

    const int w = info->getSheet().sheetContentWidth, h = info->getSheet().sheetContentHeight;
    const auto root = generatedFxRoot() / "assets";
    EXPECT_EQ(pngSize(root / "fx" / (std::string(name) + ".png")), std::make_pair(w, h));
    // Halves are rounded up, and taken in floating point for that: elec1 at 97 by 1643 needs an
    // atlas of 49 by 822, where integer division would give 48 by 821.
    EXPECT_EQ(pngSize(root / "fx_ld" / (std::string(name) + ".png")),
              std::make_pair(int(std::ceil(w / 2.0)), int(std::ceil(h / 2.0))));
  }
}

TEST(FxSheetCatalogue, EveryNumberTheGameAsksForNamesACataloguedSheet) {
  // Numbers up to 55 become fx names and higher ones elec names with 55 taken off, so 67, 70 and
  // 74 ask for elec12, elec15 and elec19.
  for (int id : {1,  2,  3,  7,  8,  11, 12, 14, 18, 19, 22, 24, 27, 29, 31, 33,
                 35, 36, 37, 38, 39, 40, 46, 47, 48, 49, 50, 51, 55, 67, 70, 74}) {
    EXPECT_TRUE(isCatalogued(SheetId(id).sheetName())) << id;
  }
  for (const char* name : {"fire", "muzzle", "elec19", "film"}) EXPECT_TRUE(isCatalogued(name));
  EXPECT_FALSE(isCatalogued("fx4"));
}

TEST(FxSheetCatalogue, TheSheetsOfOneFileSetHoldTheirPicturesAndFrames) {
  int pictures = 0, frames = 0;
  for (const char* name : {"fx5", "fx6", "fx7", "fx9", "fx41", "fx42", "fx43", "fx45", "fx47",
                           "fx48", "fx51", "fx52", "fx55", "muzzle"}) {
    const auto& layout = sheet(name)->getSheet();
    // Made anew for each sheet: a picture held for several entries counts once, but the rectangles
    // that fx43 and fx48 have in common count for both.
    std::set<std::tuple<int, int, int, int>> distinct;
    for (const auto& f : layout.frames) distinct.insert({f.x, f.y, f.width, f.height});
    pictures += int(distinct.size());
    frames += int(layout.frames.size());
  }
  EXPECT_EQ(pictures, 310);
  EXPECT_EQ(frames, 611);
}

bool sameFrame(const platform::SheetFrame& a, const platform::SheetFrame& b) {
  return std::tie(a.x, a.y, a.width, a.height, a.trimmed, a.sourceX, a.sourceY, a.sourceWidth,
                  a.sourceHeight) == std::tie(b.x, b.y, b.width, b.height, b.trimmed, b.sourceX,
                                              b.sourceY, b.sourceWidth, b.sourceHeight);
}

class FxSharedFrameLists : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(FxSharedFrameLists, AreEqualInEveryFieldWithNamesOfTheirOwn) {
  const auto [a, b] = GetParam();
  const auto& la = sheet(a)->getSheet();
  const auto& lb = sheet(b)->getSheet();
  // Stops the test on a mismatch, because the loop indexes both lists by the length of the first.
  ASSERT_EQ(la.frames.size(), lb.frames.size());
  for (std::size_t i = 0; i < la.frames.size(); ++i) {
    EXPECT_TRUE(sameFrame(la.frames[i], lb.frames[i])) << "entry " << i + 1;
  }
  EXPECT_EQ(std::tie(la.sheetContentWidth, la.sheetContentHeight),
            std::tie(lb.sheetContentWidth, lb.sheetContentHeight));
  // Equal rectangles must not bring equal names: frame-000004 is entry 1 of fx43 but unknown to
  // fx48.
  EXPECT_NE(sheet(a)->descriptor().frameIndex, sheet(b)->descriptor().frameIndex);
}

// Pairing fx11 with three others makes the frame lists of all four sheets equal, since equality
// carries over.
INSTANTIATE_TEST_SUITE_P(FxCatalogue, FxSharedFrameLists,
                         ::testing::Values(std::pair{"fx2", "fx9"}, std::pair{"fx11", "fx12"},
                                           std::pair{"fx11", "fx15"}, std::pair{"fx11", "fx19"},
                                           std::pair{"fx26", "fx30"}, std::pair{"fx27", "fx28"},
                                           std::pair{"fx43", "fx48"}));

// Sheets made without a given layout still play: the film needs 150 frames for its overlay.
TEST(FxSheetCatalogue, SheetsWithoutAGivenLayoutHaveFramesToPlay) {
  for (const char* name :
       {"fx8", "fx18", "fx22", "fx29", "fx33", "fx35", "fx36", "fx46", "fx49", "fx50"}) {
    EXPECT_GT(sheet(name)->frameCount(), 0) << name;
  }
  EXPECT_GE(sheet("film")->frameCount(), 150);
}

TEST(FxSheetStore, LoadsEachSheetOnceAndRefusesNamesThatAreNoSheet) {
  SheetStore store;
  // Compares shared pointers, so the second load must return the same object; an equal copy would
  // fail.
  EXPECT_EQ(store.load("fx1"), store.load("fx1"));
  for (const char* name : {"fx4", "47", "", "../fx/fx1", "fx1.json", "assets/fx/fx1"}) {
    EXPECT_THROW(store.load(name), MissingSheet) << name;
  }
}

}  // namespace
}  // namespace vostrel::fx_sheets
