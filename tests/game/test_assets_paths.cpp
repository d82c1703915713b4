// Asset classes: the package path of every class and id, flattened names, refused ids.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "assets/asset_class.hpp"
#include "assets/image_download.hpp"

namespace vostrel::assets {
namespace {

// Checks how an asset class and an id become a package path, and how that path becomes the flat
// name of a downloaded copy. AssetClasses::path gives either a path or an error; pathOf folds both
// into one string, with errors behind "error: ", so one comparison serves both outcomes. Tests
// that walk the classes cast each index below kAssetClassCount to AssetClass, so the enumerators
// must run from 0 without gaps. Tests that need an AssetClasses build their own, which keeps the
// lasting effect of useLowHD out of the others.
std::string pathOf(const AssetClasses& classes, AssetClass cls, const AssetId& id) {
  auto path = classes.path(cls, id);
  if (const auto* error = std::get_if<AssetError>(&path)) return "error: " + error->message;
  return std::get<std::string>(path);
}

// The id converts from a number or a text, so a row can give 5 or "5" and expect the same padding.
struct PathCase {
  AssetClass cls;
  AssetId id;
  std::string path;
};

TEST(AssetsPaths, EveryClassFillsItsTemplate) {
  // Number places differ in padding: Arc fills two digits (3 gives arc03, 12 stays arc12), Items
  // six (2401 gives 002401), while Moon and Portraits print the number as it is. Default, Bg, Dl,
  // ShopBanner and MissionBanner have no place for the id, so it leaves no trace in their paths.
  const PathCase cases[] = {
      {AssetClass::Default, "anything", "assets/default.png"},
      {AssetClass::Bg, 3, "assets/menu/bg.png"},
      {AssetClass::Base, "grunge", "assets/grunge.png"},
      {AssetClass::Menu, "shade", "assets/menu/shade.png"},
      {AssetClass::Masks, "mask2", "assets/masks/mask2.png"},
      {AssetClass::Intro, "clipping1", "assets/NewsPaperClippings/clipping1.jpg"},
      {AssetClass::Tutorial, "shopMission3", "assets/tutorial/shopMission3.png"},
      {AssetClass::Icons, "boost-attack-white", "assets/icons/boost-attack-white.png"},
      {AssetClass::ItemFrames, 3, "assets/items/frame3.png"},
      {AssetClass::ItemFrames, -1, "assets/items/frame-1.png"},
      {AssetClass::Logo, "logo-off-256", "assets/logo/logo-off-256.png"},
      {AssetClass::Moon, 3, "assets/weather/moon3.png"},
      {AssetClass::Weather, "rain", "assets/weather/rain.png"},
      {AssetClass::Story, "balloon 1", "assets/story/balloon 1.png"},
      {AssetClass::Flags, "_unknown", "assets/flags/flat/_unknown.png"},
      {AssetClass::Dl, "x", "assets/dl.png"},
      {AssetClass::ShopBanner, 1, "assets/shopBanner.png"},
      {AssetClass::MissionBanner, "y", "assets/missionBanner.png"},
      {AssetClass::Fx, "zoom", "assets/fx/zoom.png"},
      {AssetClass::Stage, "ground2", "assets/stage/ground2.png"},
      {AssetClass::Arc, 3, "assets/stage/arc03.png"},
      {AssetClass::Arc, 12, "assets/stage/arc12.png"},
      {AssetClass::Profiles, 7, "assets/profiles/7.png"},
      {AssetClass::Characters, 12, "assets/characters/12.png"},
      {AssetClass::CharacterTokens, 12, "assets/characters/ld/12.png"},
      {AssetClass::CharacterOutlines, 12, "assets/characters/12w.png"},
      {AssetClass::Portraits, 0, "assets/portraits/0.png"},
      {AssetClass::Items, 2401, "assets/items/002401.png"},
      {AssetClass::Items, 5, "assets/items/000005.png"},
      // Server data may carry numbers as texts.
      {AssetClass::Items, "5", "assets/items/000005.png"},
      {AssetClass::Portraits, "-2", "assets/portraits/-2.png"},
      {AssetClass::BackgroundBack, 7, "assets/backgrounds/07b.jpg"},
      {AssetClass::BackgroundFront, 7, "assets/backgrounds/07f.png"},
      {AssetClass::BackgroundTop, 7, "assets/backgrounds/07t.png"},
      {AssetClass::BackgroundTop, 11, "assets/backgrounds/11t.png"},
  };
  const AssetClasses classes;
  std::set<AssetClass> covered;
  for (const PathCase& c : cases) {
    EXPECT_EQ(pathOf(classes, c.cls, c.id), c.path) << assetClassName(c.cls) << " " << c.id.text();
    covered.insert(c.cls);
  }
  // The set drops repeats, such as the three Items rows, so the sizes agree only when every class
  // has a row. A class added to the enum and the count without one fails here.
  EXPECT_EQ(covered.size(), kAssetClassCount);
}

TEST(AssetsPaths, Defaults) {
  const std::pair<AssetClass, const char*> withDefault[] = {
      {AssetClass::Tutorial, "assets/tutorial/tutorial.png"},
      {AssetClass::Icons, "assets/_.png"},
      {AssetClass::ItemFrames, "assets/items/frame1.png"},
      {AssetClass::Flags, "assets/flags/flat/_unknown.png"},
      {AssetClass::Arc, "assets/stage/arc-1.png"},
      {AssetClass::Profiles, "assets/_.png"},
      {AssetClass::Characters, "assets/characters/_.png"},
      {AssetClass::CharacterTokens, "assets/characters/ld/_.png"},
      {AssetClass::CharacterOutlines, "assets/_.png"},
      {AssetClass::Portraits, "assets/portraits/_.png"},
      {AssetClass::Items, "assets/_.png"},
      {AssetClass::BackgroundBack, "assets/backgrounds/01b.jpg"},
      {AssetClass::BackgroundFront, "assets/backgrounds/00t.png"},
      {AssetClass::BackgroundTop, "assets/backgrounds/00t.png"},
  };
  const AssetClasses classes;
  // Counted over all classes because the loop over the table sees only the classes it lists: a
  // class that gains a default picture without a row would otherwise go unnoticed.
  std::size_t defaults = 0;
  for (std::size_t i = 0; i < kAssetClassCount; ++i) {
    if (classes.defaultPicture(static_cast<AssetClass>(i))) ++defaults;
  }
  EXPECT_EQ(defaults, std::size(withDefault));
  for (const auto& [cls, picture] : withDefault) {
    EXPECT_EQ(classes.defaultPicture(cls).value_or("none"), picture) << assetClassName(cls);
  }
}

TEST(AssetsPaths, RefusedIds) {
  // Ids come from server data: none may name a file outside its class's folder, nor one whose
  // downloaded copy is another path's ("a+b" of fx would read the copy of assets/fx/a/b.png),
  // and a number place takes only numbers.
  const std::pair<AssetClass, AssetId> cases[] = {
      {AssetClass::Fx, "a+b"},
      {AssetClass::Menu, "+"},
      {AssetClass::CharacterOutlines, "1+2"},
      {AssetClass::Base, "../secret"},
      {AssetClass::Menu, "sub/shade"},
      {AssetClass::Icons, "..\\icons"},
      {AssetClass::Fx, "/etc/passwd"},
      {AssetClass::CharacterOutlines, "../12"},
      {AssetClass::Items, "abc"},
      {AssetClass::Items, "../../5"},
      {AssetClass::Portraits, ""},
      {AssetClass::Arc, "nan"},
      {AssetClass::Icons, AssetId{}},
  };
  const AssetClasses classes;
  for (const auto& [cls, id] : cases) {
    // For Menu and "+" this builds "error: No asset:menu:+@". Only that prefix is compared, so the
    // reason after the @ may be reworded without breaking the test, while a returned path starts
    // with "assets/" and fails.
    const std::string expected =
        "error: No asset:" + std::string(assetClassName(cls)) + ":" + id.text() + "@";
    EXPECT_EQ(pathOf(classes, cls, id).substr(0, expected.size()), expected) << id.text();
  }
  // Names with dots or blanks but no separator are plain file names in the folder.
  EXPECT_EQ(pathOf(classes, AssetClass::Base, ".."), "assets/...png");
  // This class has a text place with a w behind it, so letters pass here, whereas Items refuses
  // the same "abc".
  EXPECT_EQ(pathOf(classes, AssetClass::CharacterOutlines, "abc"), "assets/characters/abcw.png");
}

TEST(AssetsPaths, LowHDEffects) {
  AssetClasses classes;
  classes.useLowHD();
  EXPECT_EQ(pathOf(classes, AssetClass::Fx, "zoom"), "assets/fx_ld/zoom.png");
  // A second call must change nothing: adding the suffix again would give fx_ld_ld.
  classes.useLowHD();
  EXPECT_EQ(pathOf(classes, AssetClass::Fx, "zoom"), "assets/fx_ld/zoom.png");
  EXPECT_EQ(pathOf(classes, AssetClass::Stage, "ground2"), "assets/stage/ground2.png");
}

TEST(AssetsPaths, FlattenedNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"assets/characters/ld/12.png", "characters+ld+12.png"},
      {"assets/_.png", "_.png"},
      {"assets/items/000005.png", "items+000005.png"},
      {"assets/fx_ld/zoom.png", "fx_ld+zoom.png"},
      {"assets/story/balloon 1.png", "story+balloon 1.png"},
  };
  for (const auto& [path, name] : cases) {
    EXPECT_EQ(flattenedName(path), name);
    // The image download stores its files under the very names the loader looks for.
    EXPECT_EQ(storedImageName(std::string_view(path).substr(7)), name);
  }
}

TEST(AssetsPaths, ClassNames) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < kAssetClassCount; ++i) {
    const auto cls = static_cast<AssetClass>(i);
    names.insert(assetClassName(cls));
    // Turning the name back into its class catches a mismatch between the two directions; an empty
    // result also fails, as it equals no class.
    EXPECT_EQ(assetClassNamed(assetClassName(cls)), cls);
  }
  // Two classes sharing a name would shrink the set.
  EXPECT_EQ(names.size(), kAssetClassCount);
  EXPECT_EQ(assetClassName(AssetClass::ItemFrames), "itemFrames");
  EXPECT_EQ(assetClassName(AssetClass::BackgroundBack), "backgroundBack");
  // Lookup is exact in case: the class is named "items", so "Items" finds nothing, just like an
  // unknown word.
  EXPECT_FALSE(assetClassNamed("Items"));
  EXPECT_FALSE(assetClassNamed("sprites"));
}

}  // namespace
}  // namespace vostrel::assets
