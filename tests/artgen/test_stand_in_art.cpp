// The stand-in art: every unit kind of the shipped tables has a figure that no kind of another
// side shares, the generator refuses a kind it cannot draw and a picture it cannot make, and
// the loader reads the generated pictures after the package, logging an id without a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "assets/asset_manager.hpp"
#include "assets/placeholder_looks.hpp"
#include "plan.hpp"
#include "signs.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"
#include "unit_kinds.hpp"

namespace vostrel::assets {
namespace {

using platform::Folder;
using testing::AssetTree;

// The first two tests read the real tables from here, so a change to that data alone can make them
// fail.
const std::filesystem::path kShippedTables = std::filesystem::path(VOSTREL_DATA_DIR) / "spec";

// Checks the look table against the shipped kinds in both directions, then compares the colours of
// each pair of kinds from different sides.
TEST(StandInArt, EveryShippedUnitKindHasAFigureNoOtherSideShares) {
  const artgen::UnitKinds shipped = artgen::readUnitKinds(kShippedTables);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(shipped.problems.empty()) << shipped.problems.front();
  ASSERT_FALSE(shipped.kinds.empty());
  // The loop below shows that each shipped kind has a look; equal counts then show that the look
  // table holds no extra ones.
  EXPECT_EQ(shipped.kinds.size(), looks::unitLooks().size())
      << "the look table names kinds the character table lacks";
  for (const artgen::UnitKind& a : shipped.kinds) {
    for (const looks::UnitPicture& format : looks::unitPictures()) {
      EXPECT_TRUE(looks::hasLook(format.cls, std::to_string(a.kind))) << a.kind;
    }
    const looks::FigureColours ca = looks::figureColours(a.side, a.kind);
    for (const artgen::UnitKind& b : shipped.kinds) {
      // Kinds of one side may share colours, and this also skips comparing a kind with itself.
      if (a.side == b.side) continue;
      const looks::FigureColours cb = looks::figureColours(b.side, b.kind);
      // Body and plate must each differ by themselves: two kinds with different bodies but the
      // same plate still fail.
      EXPECT_NE(ca.body, cb.body) << a.kind << " (" << looks::sideName(a.side) << ") and "
                                  << b.kind << " (" << looks::sideName(b.side) << ")";
      EXPECT_NE(ca.plate, cb.plate) << a.kind << " and " << b.kind;
    }
  }
}

// Pins side and family for a few sample kinds, so that a changed team number or look entry shows
// up here by kind.
TEST(StandInArt, TheSidesOfTheShippedKindsAreWhatTheyFight) {
  const artgen::UnitKinds shipped = artgen::readUnitKinds(kShippedTables);
  std::map<int, artgen::UnitKind> byKind;
  for (const artgen::UnitKind& u : shipped.kinds) byKind[u.kind] = u;
  struct Case {
    int kind;
    looks::Side side;
    looks::Family family;
  };
  const Case cases[] = {
      {10, looks::Side::Heroes, looks::Family::Humanoid},     // the first hero
      {10010, looks::Side::Enemies, looks::Family::Humanoid}, // a hacktivist
      {10160, looks::Side::Enemies, looks::Family::Flier},    // a skyfish
      {10190, looks::Side::Enemies, looks::Family::Swarm},    // a wisp
      {10680, looks::Side::Civilians, looks::Family::Civilian},  // a neutral bystander
      {20010, looks::Side::Objects, looks::Family::Object},   // a crate
      {20030, looks::Side::Objects, looks::Family::Wall},     // a barrier
  };
  for (const Case& c : cases) {
    // Has to come before the lookups: operator[] would insert a default entry for a missing kind,
    // and the checks after it would then judge that made-up entry.
    ASSERT_TRUE(byKind.contains(c.kind)) << c.kind;
    EXPECT_EQ(byKind[c.kind].side, c.side) << c.kind;
    EXPECT_EQ(byKind[c.kind].family, c.family) << c.kind;
    EXPECT_FALSE(byKind[c.kind].name.empty()) << c.kind;
  }
}

// Feeds the reader small tables with one fault each and expects exactly one problem, worded as
// given. The wording is part of the check, so changing a message means changing the case.
TEST(StandInArt, TheGeneratorRefusesAKindItCannotDraw) {
  // Chosen so that each case trips over one thing only: 12345 has a name and lacks just its
  // family, 20 has a name and lacks just its team, while 30 is left out and lacks just its name.
  const std::string names = R"({"Name:10": "Goicci", "Name:12345": "Nobody", "Name:20": "Adam"})";
  struct Case {
    const char* what;
    std::string characters;
    std::string problem;
  };
  // Where the sound kind 10 stands beside a faulty one, the single expected problem also shows
  // that a good row adds none.
  const Case cases[] = {
      {"a kind the look table lacks", R"({"10": {"team": 11}, "12345": {"team": 20}})",
       "kind 12345: no family in the look table"},
      {"a team without a side", R"({"10": {"team": 50}})", "kind 10: team 50 has no side"},
      {"a kind without a name", R"({"10": {"team": 11}, "30": {"team": 11}})",
       "kind 30: no name \"Name:30\""},
      {"a kind without a team", R"({"20": {"charId": 20}})", "kind 20: no team"},
      {"a key that is no number", R"({"ten": {"team": 11}})", "kind ten: the key is no number"},
      {"no table at all", "[1, 2]", "character table: not a JSON object"},
  };
  for (const Case& c : cases) {
    const artgen::UnitKinds read = artgen::readUnitKinds(c.characters, names);
    ASSERT_EQ(read.problems.size(), 1u) << c.what;
    EXPECT_EQ(read.problems.front(), c.problem) << c.what;
  }
  // The same names with a faultless table: the names of 12345 and 20, which no row uses here, are
  // not reported as problems.
  const artgen::UnitKinds good = artgen::readUnitKinds(R"({"10": {"team": 11}})", names);
  EXPECT_TRUE(good.problems.empty());
  ASSERT_EQ(good.kinds.size(), 1u);
  EXPECT_EQ(good.kinds.front().name, "Goicci");
}

// One picture that fails must not stop the others: the door comes first in the list and is
// reported, yet the gears after it are still written.
TEST(StandInArt, TheGeneratorFailsOnAPictureItCannotMake) {
  const AssetTree out("-art");
  const std::filesystem::path root = out.folders().base(Folder::Resource);
  // A door is no glyph of the symbol font.
  static constexpr looks::IconLook kDoor{"door", looks::Sign::Glyph, "\U0001F6AA", {1, 0, 0}};
  // Static, like the door above, so that the lambdas below can use them without a capture.
  static constexpr looks::IconLook kGear{"gears", looks::Sign::Glyph, "\u2699", {1, 0, 0}};
  const std::vector<artgen::Picture> pictures{
      {"assets/icons/door.png", 32, 32,
       [](cairo_t* cr) { return artgen::drawIcon(cr, kDoor, 32); }},
      {"assets/icons/gears.png", 32, 32,
       [](cairo_t* cr) { return artgen::drawIcon(cr, kGear, 32); }},
  };
  platform::testing::LogCapture quiet;  // fontconfig may talk
  const std::vector<std::string> problems = artgen::writePictures(pictures, root, 2);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front(), "assets/icons/door.png: the font lacks a glyph");
  EXPECT_TRUE(std::filesystem::is_regular_file(root / "assets/icons/gears.png"));
}

// Runs the whole way from table text to loaded texture: plan the pictures for one kind, write them
// under one root, then let the loader find them by class and id. A generator and a loader that
// disagree on a path or a size fail here.
TEST(StandInArt, GeneratedPicturesLieWhereTheLoaderLooks) {
  const artgen::UnitKinds read = artgen::readUnitKinds(R"({"10": {"team": 11}})",
                                                       R"({"Name:10": "Goicci"})");
  const AssetTree out("-art-paths");
  const std::filesystem::path root = out.folders().base(Folder::Resource);
  const AssetClasses classes;
  std::vector<std::string> refused;
  const artgen::PathOf pathOf = artgen::loaderPaths(classes, refused);
  std::vector<artgen::Picture> pictures = artgen::planPictures(read.kinds, pathOf);
  // Only the unit's own pictures: the icons and panels are the same for every run.
  std::erase_if(pictures,
                [](const artgen::Picture& p) { return p.path.find("/10") == std::string::npos; });
  EXPECT_TRUE(refused.empty());
  platform::testing::LogCapture quiet;
  ASSERT_TRUE(artgen::writePictures(pictures, root, 2).empty());

  // A second tree serves as the game's own folders, apart from the one the pictures were written
  // to; they reach the loader only through artRoot.
  const AssetTree tree("-art-game");
  assets::PictureCache pictureCache;
  AssetManager assets(tree.folders(), pictureCache, {.artRoot = root});
  struct Case {
    AssetClass cls;
    int pixelsWide, pixelsHigh;
  };
  // Sizes of the textures in pixels. Except for the square portrait they are close to 9 by 16: 450
  // / 800 and 360 / 640 are 0.5625, 151 / 269 is about 0.561.
  const Case cases[] = {{AssetClass::CharacterTokens, 151, 269},
                        {AssetClass::CharacterOutlines, 151, 269},
                        {AssetClass::Characters, 450, 800},
                        {AssetClass::Profiles, 360, 640},
                        {AssetClass::Portraits, 256, 256}};
  for (const Case& c : cases) {
    const Resolution r = assets.resolveImage(c.cls, 10);
    ASSERT_TRUE(r.found()) << assetClassName(c.cls);
    // Finding a picture is not enough: it has to come from the generated root.
    EXPECT_EQ(r.file->root, root);
    EXPECT_FALSE(r.fallback);
    EXPECT_EQ(r.texture->pixelWidth(), c.pixelsWide) << assetClassName(c.cls);
    EXPECT_EQ(r.texture->pixelHeight(), c.pixelsHigh) << assetClassName(c.cls);
  }
  // The outline is a silhouette a little larger than the figure: white where the token is.
  const Resolution token = assets.resolveImage(AssetClass::CharacterTokens, 10);
  const Resolution outline = assets.resolveImage(AssetClass::CharacterOutlines, 10);
  int covered = 0, outlineOnly = 0;
  // Every third pixel is enough: 80 rows of 51 make 4080 samples. The rows from 240 down to the
  // bottom edge at 269 are left out.
  for (int y = 0; y < 240; y += 3) {
    for (int x = 0; x < 151; x += 3) {
      const bool inToken = token.texture->pixel(x, y).a > 0.5;
      const bool inOutline = outline.texture->pixel(x, y).a > 0.5;
      // A token sample outside the outline takes 1000 off, so one miss outweighs many hits: 900
      // hits and one miss end at -100 and fail the check below.
      if (inToken) covered += inOutline ? 1 : -1000;
      if (inOutline && !inToken) ++outlineOnly;
    }
  }
  EXPECT_GT(covered, 0);
  // Without this an outline exactly the size of the token would pass.
  EXPECT_GT(outlineOnly, 0);
}

// Fixes the search order: the package, then the extra package roots, then the generated art. Real
// art therefore replaces a generated picture without the latter being removed.
TEST(StandInArt, TheLoaderTakesGeneratedArtAfterThePackageRoots) {
  const std::string pkg = "assets/portraits/10.png";
  struct Case {
    const char* what;
    bool packaged, inPackageRoot, inArtRoot;
    std::string want;
  };
  const Case cases[] = {
      {"only generated", false, false, true, "art"},
      {"real art in the package wins", true, false, true, "package"},
      {"an effect root before the art", false, true, true, "effects"},
      {"nothing anywhere", false, false, false, "none"},
  };
  platform::testing::LogCapture quiet;
  int scenario = 0;
  for (const Case& c : cases) {
    const AssetTree tree("-order-" + std::to_string(scenario));
    const AssetTree fx("-order-fx-" + std::to_string(scenario));
    // The counter moves on in the last of the three names, so the trees of one case share a number
    // and no case meets files left by another.
    const AssetTree art("-order-art-" + std::to_string(scenario++));
    // The same picture goes into each place, so only the root of the result can tell which one
    // won.
    if (c.packaged) tree.put(Folder::Resource, pkg, testing::kPackagedPicture);
    if (c.inPackageRoot) fx.put(Folder::Resource, pkg, testing::kPackagedPicture);
    if (c.inArtRoot) art.put(Folder::Resource, pkg, testing::kPackagedPicture);
    const auto fxRoot = fx.folders().base(Folder::Resource);
    const auto artRoot = art.folders().base(Folder::Resource);
    assets::PictureCache pictureCache;
    AssetManager assets(tree.folders(), pictureCache, {.packageRoots = {fxRoot}, .artRoot = artRoot});
    const Resolution r = assets.resolveImage(AssetClass::Portraits, 10);
    std::string got = "none";
    // An empty root stands for the package itself. The file is tested first, since the case with
    // nothing anywhere has none to ask.
    if (r.file) got = r.file->root.empty() ? "package" : r.file->root == fxRoot ? "effects" : "art";
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(StandInArt, AnIdWithoutALookKeepsItsBoxAndOneDebugLine) {
  const AssetTree tree;
  assets::PictureCache pictureCache;
  platform::Group parent;
  platform::testing::LogCapture log("DEBUG");
  AssetManager assets(tree.folders(), pictureCache, {.artRoot = {}});
  // Three rounds of the same four requests: an id without a look must be logged the first time and
  // stay silent in the next two.
  for (int k = 0; k < 3; ++k) {
    assets.newImage(parent, AssetClass::Icons, "no-such-sign", 16, 16);
    assets.newImage(parent, AssetClass::Icons, "gears", 16, 16);  // known, its file missing here
    assets.newImage(parent, AssetClass::Portraits, 99999, 64, 64);
    assets.newImage(parent, AssetClass::Portraits, 10, 64, 64);
  }
  // One line per id in the order first asked for, with a tab before the class and id. The gears
  // and portrait 10 have a look, so their missing files add no line here.
  const std::vector<std::string> want{"no stand-in look for\ticons:no-such-sign",
                                      "no stand-in look for\tportraits:99999"};
  EXPECT_EQ(log.lines, want);
  // Each request leaves a child in the group, with or without a look: 3 rounds of 4 make 12.
  EXPECT_EQ(parent.numChildren(), 12u);
}

}  // namespace
}  // namespace vostrel::assets
