// The asset loader's lookup over a folder tree: downloaded copy, packaged file, class default,
// "assets/default.png"; the local-asset switch, masks, fills and refused ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "util/patches_tags.hpp"
#include "platform/display/group.hpp"
#include "support/capture.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::assets {
namespace {

using platform::Folder;
using testing::AssetTree;
using testing::kDownloadedPicture;
using testing::kPackagedPicture;
using testing::kUndecodable;

// Expected files are written with these two helpers. A name in the documents folder is flat, such
// as "portraits+7.png", while a packaged name keeps its whole path, such as
// "assets/portraits/7.png".
AssetFile downloaded(std::string name) { return {Folder::Documents, std::move(name)}; }
AssetFile packaged(std::string name) { return {Folder::Resource, std::move(name)}; }

// Turns a result into text such as "documents/fx+zoom.png", so a failed comparison prints both
// files readably. A missing file becomes "nothing", which lets two empty results compare equal.
// The file's root is left out, so a test that uses further package roots has to check it
// separately.
std::string describe(const std::optional<AssetFile>& file) {
  if (!file) return "nothing";
  return std::string(platform::folderName(file->folder)) + "/" + file->name;
}

// One id of every class, its package path and the picture shown when the id has none.
struct ClassCase {
  AssetClass cls;
  AssetId id;
  // The lookup must report this path whatever it finds, even when it shows the default or nothing
  // at all. The downloaded name is derived from it with flattenedName.
  std::string path;
  std::string fallback;
};

// Number formats differ by class: arc 2 becomes "arc02", item 2401 becomes "002401" and background
// 3 becomes "03", but moon 5 stays "moon5". Bg, Dl and the banners name one fixed file whatever
// the id. Apart from the Default row, a row's path must not equal another row's fallback: the
// fallback layouts would then lay that row's own file, and it would be found where a default is
// expected.
const ClassCase kEveryClass[] = {
    {AssetClass::Default, "x", "assets/default.png", "assets/default.png"},
    {AssetClass::Bg, "x", "assets/menu/bg.png", "assets/default.png"},
    {AssetClass::Base, "grunge", "assets/grunge.png", "assets/default.png"},
    {AssetClass::Menu, "shade", "assets/menu/shade.png", "assets/default.png"},
    {AssetClass::Masks, "mask2", "assets/masks/mask2.png", "assets/default.png"},
    {AssetClass::Intro, "clipping1", "assets/NewsPaperClippings/clipping1.jpg",
     "assets/default.png"},
    {AssetClass::Tutorial, "shop2", "assets/tutorial/shop2.png", "assets/tutorial/tutorial.png"},
    {AssetClass::Icons, "lock", "assets/icons/lock.png", "assets/_.png"},
    {AssetClass::ItemFrames, 4, "assets/items/frame4.png", "assets/items/frame1.png"},
    {AssetClass::Logo, "title", "assets/logo/title.png", "assets/default.png"},
    {AssetClass::Moon, 5, "assets/weather/moon5.png", "assets/default.png"},
    {AssetClass::Weather, "snow", "assets/weather/snow.png", "assets/default.png"},
    {AssetClass::Story, "balloon 1", "assets/story/balloon 1.png", "assets/default.png"},
    {AssetClass::Flags, "JP", "assets/flags/flat/JP.png", "assets/flags/flat/_unknown.png"},
    {AssetClass::Dl, "x", "assets/dl.png", "assets/default.png"},
    {AssetClass::ShopBanner, "x", "assets/shopBanner.png", "assets/default.png"},
    {AssetClass::MissionBanner, "x", "assets/missionBanner.png", "assets/default.png"},
    {AssetClass::Fx, "light", "assets/fx/light.png", "assets/default.png"},
    {AssetClass::Stage, "marker", "assets/stage/marker.png", "assets/default.png"},
    {AssetClass::Arc, 2, "assets/stage/arc02.png", "assets/stage/arc-1.png"},
    {AssetClass::Profiles, 31, "assets/profiles/31.png", "assets/_.png"},
    {AssetClass::Characters, 31, "assets/characters/31.png", "assets/characters/_.png"},
    {AssetClass::CharacterTokens, 31, "assets/characters/ld/31.png", "assets/characters/ld/_.png"},
    {AssetClass::CharacterOutlines, 31, "assets/characters/31w.png", "assets/_.png"},
    {AssetClass::Portraits, 31, "assets/portraits/31.png", "assets/portraits/_.png"},
    {AssetClass::Items, 2401, "assets/items/002401.png", "assets/_.png"},
    {AssetClass::BackgroundBack, 3, "assets/backgrounds/03b.jpg", "assets/backgrounds/01b.jpg"},
    {AssetClass::BackgroundFront, 3, "assets/backgrounds/03f.png", "assets/backgrounds/00t.png"},
    {AssetClass::BackgroundTop, 3, "assets/backgrounds/03t.png", "assets/backgrounds/00t.png"},
};

// Which files a scenario lays out, and what the lookup should take.
enum class Layout {
  Both,
  PackagedOnly,
  DownloadedOnly,
  // From here on the class's own picture is in neither place; the next two layouts lay only its
  // default.
  FallbackBoth,
  FallbackPackagedOnly,
  Nothing
};

// The flag is true only when the file taken is a default standing in for the picture asked for. It
// stays false when nothing is found.
struct Expected {
  std::optional<AssetFile> file;
  bool fallback;
};

// Each folder gets a different fixture, so the picture that was loaded tells which copy was used.
// Classes that share a default write the same fixture to the same name again, which changes
// nothing.
void lay(const AssetTree& tree, const ClassCase& c, Layout layout) {
  const std::string& fallback = c.fallback;
  switch (layout) {
    case Layout::Both:
      tree.put(Folder::Documents, flattenedName(c.path), kDownloadedPicture);
      tree.put(Folder::Resource, c.path, kPackagedPicture);
      break;
    case Layout::PackagedOnly:
      tree.put(Folder::Resource, c.path, kPackagedPicture);
      break;
    case Layout::DownloadedOnly:
      tree.put(Folder::Documents, flattenedName(c.path), kDownloadedPicture);
      break;
    case Layout::FallbackBoth:
      tree.put(Folder::Documents, flattenedName(fallback), kDownloadedPicture);
      tree.put(Folder::Resource, fallback, kPackagedPicture);
      break;
    case Layout::FallbackPackagedOnly:
      tree.put(Folder::Resource, fallback, kPackagedPicture);
      break;
    case Layout::Nothing:
      break;
  }
}

// Restates the lookup order independently of the loader, one result for each layout that lay can
// write. The documents folder comes first, so a packaged copy beside a download makes no
// difference and Both shares its result with DownloadedOnly.
Expected expectedFor(const ClassCase& c, Layout layout) {
  const bool own = c.fallback == c.path;  // the class `default` is its own fallback
  switch (layout) {
    case Layout::Both:
    case Layout::DownloadedOnly:
      return {downloaded(flattenedName(c.path)), false};
    case Layout::PackagedOnly:
      return {packaged(c.path), false};
    case Layout::FallbackBoth:
      // For portrait 31 this is "portraits+_.png" with the flag set. For the class Default the
      // same file is its own picture, so the flag stays false.
      return {downloaded(flattenedName(c.fallback)), !own};
    case Layout::FallbackPackagedOnly:
      return {packaged(c.fallback), !own};
    case Layout::Nothing:
      return {std::nullopt, false};
  }
  // Each enumerator has returned by now; this only gives a value for a Layout outside the enum.
  return {};
}

TEST(AssetsLoader, EveryClassTakesTheDownloadedCopyThenThePackageThenItsDefault) {
  platform::testing::LogCapture quiet;
  const Layout layouts[] = {
      Layout::Both,         Layout::PackagedOnly,         Layout::DownloadedOnly,
      Layout::FallbackBoth, Layout::FallbackPackagedOnly, Layout::Nothing};
  for (Layout layout : layouts) {
    // One tree holds the layout for every class at once: no class's files are another's.
    const AssetTree tree("-" + std::to_string(static_cast<int>(layout)));
    // All classes are laid before any is resolved, so a lookup that strays into another class's
    // files shows up as a wrong name.
    for (const ClassCase& c : kEveryClass) lay(tree, c, layout);
    // A new cache for each layout keeps a picture loaded in one from answering in the next. It is
    // declared before the manager that is given it, and so outlives it.
    assets::PictureCache pictureCache;
    // The tree is the whole package: no generated art stands in.
    AssetManager assets(tree.folders(), pictureCache, {.artRoot = {}});
    for (const ClassCase& c : kEveryClass) {
      const Resolution r = assets.resolveImage(c.cls, c.id);
      const Expected want = expectedFor(c, layout);
      const std::string context = std::string(assetClassName(c.cls)) + " " + c.id.text() +
                                  " layout " + std::to_string(static_cast<int>(layout));
      EXPECT_EQ(r.path, c.path) << context;
      EXPECT_EQ(describe(r.file), describe(want.file)) << context;
      EXPECT_EQ(r.fallback, want.fallback) << context;
      if (want.file) {
        // The texture is that very file's.
        ASSERT_TRUE(r.texture) << context;
        // The downloaded fixture is 2 pixels wide and the packaged one 3. The width therefore
        // proves which file was decoded, not just which name was reported.
        EXPECT_EQ(r.texture->pixelWidth(), want.file->folder == Folder::Documents ? 2 : 3)
            << context;
        // Showing a default is not a problem in this sense: the text stays empty whenever some
        // picture was loaded, and the fallback flag alone tells the two apart.
        EXPECT_TRUE(r.problem.empty()) << context;
      } else {
        EXPECT_FALSE(r.texture) << context;
        EXPECT_EQ(r.problem, noAssetMessage(c.cls, c.id, c.path)) << context;
      }
    }
  }
}

// The fixture is a view and owns nothing, so it must point at data that outlives the case, as the
// fixture constants do.
struct FilePlacement {
  Folder folder;
  std::string name;
  std::string_view fixture;
};

// Selects resolveImage, resolveMask or resolvePaint. They differ in order and in defaults: masks
// look in the package first even with the switch off, and paints never fall back to a default.
enum class Use { Image, Mask, Paint };

// The defaults carry meaning: a case without .file expects nothing to be found, and one without
// .id asks with no id. Designated initializers must follow the order of declaration, so moving a
// field here means reordering the cases too.
struct LookupCase {
  const char* what = "";
  std::vector<FilePlacement> files{};
  AssetClass cls = AssetClass::Default;
  AssetId id{};
  Use use = Use::Image;
  bool preferPackaged = false;
  std::optional<AssetFile> file{};
  bool fallback = false;
};

TEST(AssetsLoader, Lookups) {
  // Both names are spelled out instead of calling flattenedName, so these cases also pin the
  // naming rule: "assets/" is dropped and the remaining slash becomes "+".
  const std::string pkgPortrait = "assets/portraits/7.png";
  const std::string dlPortrait = "portraits+7.png";
  // A file that can't be decoded counts as absent. With both copies of portrait 7 undecodable, the
  // lookup passes over each and takes "portraits+_.png" with the flag set. A class with a default
  // of its own stops there, so portraits find nothing when only "assets/default.png" exists. A
  // missing id differs by class: Bg skips its fixed file and reports a fallback, while portraits
  // go straight to "_.png" with the flag left false.
  const LookupCase cases[] = {
      {.what = "the local-asset switch prefers the package",
       .files = {{Folder::Documents, dlPortrait, kDownloadedPicture},
                 {Folder::Resource, pkgPortrait, kPackagedPicture}},
       .cls = AssetClass::Portraits, .id = 7, .preferPackaged = true,
       .file = packaged(pkgPortrait)},
      {.what = "the switch still takes a download the package lacks",
       .files = {{Folder::Documents, dlPortrait, kDownloadedPicture}},
       .cls = AssetClass::Portraits, .id = 7, .preferPackaged = true,
       .file = downloaded(dlPortrait)},
      {.what = "the switch orders the default's places too",
       .files = {{Folder::Documents, "portraits+_.png", kDownloadedPicture},
                 {Folder::Resource, "assets/portraits/_.png", kPackagedPicture}},
       .cls = AssetClass::Portraits, .id = 7, .preferPackaged = true,
       .file = packaged("assets/portraits/_.png"), .fallback = true},
      {.what = "masks take the package first in every build",
       .files = {{Folder::Documents, "masks+mask2.png", kDownloadedPicture},
                 {Folder::Resource, "assets/masks/mask2.png", kPackagedPicture}},
       .cls = AssetClass::Masks, .id = "mask2", .use = Use::Mask,
       .file = packaged("assets/masks/mask2.png")},
      {.what = "a mask found only downloaded",
       .files = {{Folder::Documents, "masks+mask2.png", kDownloadedPicture}},
       .cls = AssetClass::Masks, .id = "mask2", .use = Use::Mask,
       .file = downloaded("masks+mask2.png")},
      {.what = "a mask falls back to assets/default.png, packaged first",
       .files = {{Folder::Documents, "default.png", kDownloadedPicture},
                 {Folder::Resource, "assets/default.png", kPackagedPicture}},
       .cls = AssetClass::Masks, .id = "none", .use = Use::Mask,
       .file = packaged("assets/default.png"), .fallback = true},
      {.what = "an undecodable download gives way to the package",
       .files = {{Folder::Documents, dlPortrait, kUndecodable},
                 {Folder::Resource, pkgPortrait, kPackagedPicture}},
       .cls = AssetClass::Portraits, .id = 7, .file = packaged(pkgPortrait)},
      {.what = "nothing decodable for the id: the default",
       .files = {{Folder::Documents, dlPortrait, kUndecodable},
                 {Folder::Resource, pkgPortrait, kUndecodable},
                 {Folder::Documents, "portraits+_.png", kDownloadedPicture}},
       .cls = AssetClass::Portraits, .id = 7, .file = downloaded("portraits+_.png"),
       .fallback = true},
      {.what = "a class default wins over assets/default.png",
       .files = {{Folder::Resource, "assets/portraits/_.png", kPackagedPicture},
                 {Folder::Documents, "default.png", kDownloadedPicture}},
       .cls = AssetClass::Portraits, .id = 7, .file = packaged("assets/portraits/_.png"),
       .fallback = true},
      {.what = "a class without default falls back to assets/default.png",
       .files = {{Folder::Resource, "assets/default.png", kPackagedPicture}},
       .cls = AssetClass::Logo, .id = "title", .file = packaged("assets/default.png"),
       .fallback = true},
      {.what = "a class with a default never shows assets/default.png",
       .files = {{Folder::Resource, "assets/default.png", kPackagedPicture}},
       .cls = AssetClass::Portraits, .id = 7},
      {.what = "a text id that is a number",
       .files = {{Folder::Documents, "items+000005.png", kDownloadedPicture}},
       .cls = AssetClass::Items, .id = "5", .file = downloaded("items+000005.png")},
      {.what = "a fill takes the download",
       .files = {{Folder::Documents, "warning_repeater.png", kDownloadedPicture},
                 {Folder::Resource, "assets/warning_repeater.png", kPackagedPicture}},
       .cls = AssetClass::Base, .id = "warning_repeater", .use = Use::Paint,
       .file = downloaded("warning_repeater.png")},
      {.what = "a fill with the switch on takes the package",
       .files = {{Folder::Documents, "warning_repeater.png", kDownloadedPicture},
                 {Folder::Resource, "assets/warning_repeater.png", kPackagedPicture}},
       .cls = AssetClass::Base, .id = "warning_repeater", .use = Use::Paint,
       .preferPackaged = true, .file = packaged("assets/warning_repeater.png")},
      {.what = "a fill has no default",
       .files = {{Folder::Resource, "assets/default.png", kPackagedPicture}},
       .cls = AssetClass::Base, .id = "warning_repeater", .use = Use::Paint},
      {.what = "an id that climbs out of its folder finds nothing, fallbacks included",
       .files = {{Folder::Resource, "assets/secret.png", kPackagedPicture},
                 {Folder::Documents, "secret.png", kDownloadedPicture},
                 {Folder::Resource, "assets/default.png", kPackagedPicture}},
       .cls = AssetClass::Menu, .id = "../secret"},
      {.what = "no id for a class of one fixed file: assets/default.png, not its file",
       .files = {{Folder::Resource, "assets/menu/bg.png", kPackagedPicture},
                 {Folder::Resource, "assets/default.png", kPackagedPicture}},
       .cls = AssetClass::Bg, .file = packaged("assets/default.png"), .fallback = true},
      {.what = "no id: the class default",
       .files = {{Folder::Resource, "assets/portraits/7.png", kPackagedPicture},
                 {Folder::Resource, "assets/portraits/_.png", kPackagedPicture}},
       .cls = AssetClass::Portraits, .file = packaged("assets/portraits/_.png")},
  };
  platform::testing::LogCapture quiet;
  // The number becomes the tree's suffix, which gives each case a folder of its own and keeps one
  // case's files out of the next.
  int scenario = 0;
  for (const LookupCase& c : cases) {
    const AssetTree tree("-" + std::to_string(scenario++));
    for (const FilePlacement& f : c.files) tree.put(f.folder, f.name, f.fixture);
    assets::PictureCache pictureCache;
    AssetManager assets(tree.folders(), pictureCache,
                        {.preferPackaged = c.preferPackaged, .artRoot = {}});
    const Resolution r = c.use == Use::Mask    ? assets.resolveMask(c.cls, c.id)
                         : c.use == Use::Paint ? assets.resolvePaint(c.cls, c.id)
                                               : assets.resolveImage(c.cls, c.id);
    EXPECT_EQ(describe(r.file), describe(c.file)) << c.what;
    EXPECT_EQ(r.fallback, c.fallback) << c.what;
    // found() and the problem text must always agree: a picture, even a default, comes with no
    // problem, and an empty result comes with a reason.
    EXPECT_EQ(r.found(), r.problem.empty()) << c.what;
  }
}

// A further package root (the generated effect atlases) stands in where neither the documents
// folder nor the package has the picture, and before any default, whatever the switch.
TEST(AssetsLoader, FurtherPackageRootsComeAfterBothPlacesAndBeforeTheDefault) {
  struct Case {
    const char* what;
    std::vector<FilePlacement> files;
    // Whether the further root holds the picture. The files above go only into the ordinary two
    // places.
    bool inRoot;
    bool preferPackaged;
    Use use;
    // The expected source as text: "documents/" or "resource/" as describe writes them, or "root/"
    // for a file from the further root.
    std::string want;
  };
  const std::string pkg = "assets/fx/fx5.png", dl = "fx+fx5.png";
  // The switch only swaps the documents folder and the package. The root stays behind both, so a
  // download still wins over it with the switch on. An undecodable download is passed over, and
  // the root's copy is taken before any default.
  const Case cases[] = {
      {"only the root has it", {}, true, false, Use::Image, "root/" + pkg},
      {"only the root has it, switch on", {}, true, true, Use::Image, "root/" + pkg},
      {"a mask from the root", {}, true, false, Use::Mask, "root/" + pkg},
      {"a fill from the root", {}, true, false, Use::Paint, "root/" + pkg},
      {"the download wins", {{Folder::Documents, dl, kDownloadedPicture}}, true, false,
       Use::Image, "documents/" + dl},
      {"the download wins with the switch on", {{Folder::Documents, dl, kDownloadedPicture}},
       true, true, Use::Image, "documents/" + dl},
      {"the package wins", {{Folder::Resource, pkg, kPackagedPicture}}, true, false, Use::Image,
       "resource/" + pkg},
      {"an undecodable download gives way to the root", {{Folder::Documents, dl, kUndecodable}},
       true, false, Use::Image, "root/" + pkg},
      {"the root before assets/default.png",
       {{Folder::Resource, "assets/default.png", kPackagedPicture}}, true, false, Use::Image,
       "root/" + pkg},
      {"without the file in the root, the default",
       {{Folder::Resource, "assets/default.png", kPackagedPicture}}, false, false, Use::Image,
       "resource/assets/default.png"},
  };
  platform::testing::LogCapture quiet;
  int scenario = 0;
  for (const Case& c : cases) {
    const AssetTree tree("-" + std::to_string(scenario));
    // The second tree plays the further root and shares the case's number; the counter moves on
    // only here, after both names are made.
    const AssetTree generated("-root-" + std::to_string(scenario++));
    for (const FilePlacement& f : c.files) tree.put(f.folder, f.name, f.fixture);
    // The root is the folder that contains "assets", because the loader appends the whole package
    // path to it, as in "assets/fx/fx5.png".
    const std::filesystem::path root = generated.folders().base(Folder::Resource);
    if (c.inRoot) generated.put(Folder::Resource, pkg, kPackagedPicture);
    assets::PictureCache pictureCache;
    AssetManager assets(tree.folders(), pictureCache,
                        {.preferPackaged = c.preferPackaged, .packageRoots = {root}});
    const Resolution r = c.use == Use::Mask    ? assets.resolveMask(AssetClass::Fx, "fx5")
                         : c.use == Use::Paint ? assets.resolvePaint(AssetClass::Fx, "fx5")
                                               : assets.resolveImage(AssetClass::Fx, "fx5");
    std::string got = describe(r.file);
    // A file from the ordinary places has an empty root, and one from a further root carries that
    // root's path. describe doesn't show the difference, so the text is rebuilt here with "root/"
    // in front.
    if (r.file && !r.file->root.empty()) {
      EXPECT_EQ(r.file->root, root) << c.what;
      got = "root/" + r.file->name;
    }
    EXPECT_EQ(got, c.want) << c.what;
    EXPECT_TRUE(r.texture) << c.what;
  }
}

TEST(AssetsLoader, FurtherPackageRootsRefuseIdsThatLeaveTheirFolder) {
  const AssetTree tree;
  const AssetTree generated("-root");
  generated.put(Folder::Resource, "secret.png", kPackagedPicture);
  assets::PictureCache pictureCache;
  platform::testing::LogCapture quiet;
  // The root is the "assets" folder inside the generated tree, so the picture lies one level above
  // it, outside the root.
  AssetManager assets(tree.folders(), pictureCache,
                      {.packageRoots = {generated.folders().base(Folder::Resource) / "assets"}});
  EXPECT_FALSE(assets.resolveImage(AssetClass::Menu, "../secret").found());
  // Base puts its id straight after "assets/", so this id would give "assets/../../secret.png".
  // Joined to the root, that leads exactly to the picture laid above, so only a refusal keeps it
  // from being found.
  EXPECT_FALSE(assets.resolveImage(AssetClass::Base, "../../secret").found());
}

// useLowHD changes the path itself from "assets/fx" to "assets/fx_ld", and the downloaded name
// changes with it to "fx_ld+zoom.png".
TEST(AssetsLoader, LowHDEffectsComeFromTheirOwnFolder) {
  const AssetTree tree;
  tree.put(Folder::Documents, "fx+zoom.png", kDownloadedPicture);
  tree.put(Folder::Resource, "assets/fx_ld/zoom.png", kPackagedPicture);
  assets::PictureCache pictureCache;
  AssetManager assets(tree.folders(), pictureCache);
  EXPECT_EQ(describe(assets.resolveImage(AssetClass::Fx, "zoom").file), "documents/fx+zoom.png");
  assets.useLowHD();
  // The full-size download is still in place but no longer counts, because its flat name belongs
  // to the other path. The packaged low copy is taken, and not as a fallback.
  const Resolution r = assets.resolveImage(AssetClass::Fx, "zoom");
  EXPECT_EQ(r.path, "assets/fx_ld/zoom.png");
  EXPECT_EQ(describe(r.file), "resource/assets/fx_ld/zoom.png");
  // This file arrives after the same id has already been resolved from the package. The next
  // lookup must find it, so an earlier answer can't simply be repeated.
  tree.put(Folder::Documents, "fx_ld+zoom.png", kDownloadedPicture);
  EXPECT_EQ(describe(assets.resolveImage(AssetClass::Fx, "zoom").file), "documents/fx_ld+zoom.png");
}

TEST(AssetsLoader, ImagesAreTaggedWithTheirPathAndTheCallersLine) {
  const AssetTree tree;
  tree.put(Folder::Resource, "assets/icons/lock.png", kPackagedPicture);
  assets::PictureCache pictureCache;
  AssetManager assets(tree.folders(), pictureCache);
  platform::Group parent;
  // This must stay directly above the newImage call, since the expected line is counted from here.
  // A line put between the two makes the check below fail.
  const unsigned line = __LINE__ + 1;
  platform::Image& image = assets.newImage(parent, AssetClass::Icons, "lock", 10, 10);
  // No file for this id exists in the tree, default included, yet the call still returns an image
  // that can be used and tagged.
  platform::Image& missing = assets.newImageRect(parent, AssetClass::Icons, "gone", 10, 10);
  const CreationTag* tag = creationTag(image);
  ASSERT_NE(tag, nullptr);
  // The tag names the caller's file as the compiler gave it.
  const std::string file = __FILE__;
  // rfind with position 0 can match only at the start, so this is a prefix test. The tag begins
  // with "IMAGERECT" for newImage too, not only for newImageRect.
  EXPECT_EQ(tag->texture.rfind("[IMAGERECT:assets/icons/lock.png " + file, 0), 0u) << tag->texture;
  EXPECT_NE(tag->texture.find(":" + std::to_string(line) + ":"), std::string::npos)
      << tag->texture;
  // A placeholder still names the path that was asked for, so the meter shows what is missing.
  ASSERT_NE(creationTag(missing), nullptr);
  EXPECT_EQ(creationTag(missing)->texture.rfind("[IMAGERECT:assets/icons/gone.png " + file, 0), 0u)
      << creationTag(missing)->texture;
}

TEST(AssetsLoader, MissingIdIsReportedOnce) {
  const AssetTree tree;
  assets::PictureCache pictureCache;
  AssetManager assets(tree.folders(), pictureCache);
  platform::testing::LogCapture warnings("WARN");
  assets.resolveImage(AssetClass::Portraits, AssetId{});
  assets.resolveImage(AssetClass::Portraits, AssetId{});
  // front() on an empty vector is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(warnings.lines.empty());
  EXPECT_EQ(warnings.lines.front(), "no id for class\tportraits");
  // Counts this one message instead of all lines, because the tree is empty and the lookups may
  // warn about other things as well. Two lookups without an id for the same class must leave a
  // single such line.
  EXPECT_EQ(std::count(warnings.lines.begin(), warnings.lines.end(), "no id for class\tportraits"),
            1);
}

// The same icon lies in both places, and each use picks its own copy: the image and the fill take
// the 2 pixel download, the mask the 3 pixel package.
TEST(AssetsLoader, ImagesMasksAndFillsUseTheLoadedPicture) {
  const AssetTree tree;
  tree.put(Folder::Documents, "icons+lock.png", kDownloadedPicture);
  tree.put(Folder::Resource, "assets/icons/lock.png", kPackagedPicture);
  assets::PictureCache pictureCache;
  AssetManager assets(tree.folders(), pictureCache);
  platform::Group parent;
  platform::Image& image = assets.newImageRect(parent, AssetClass::Icons, "lock", 48, 24);
  ASSERT_EQ(parent.numChildren(), 1u);
  // The manager has already inserted the image, and the reference it returns is the parent's own
  // child. A caller must not insert it again.
  EXPECT_EQ(&parent.child(0), &image);
  // 48 by 24 is the size asked for on screen; it has nothing to do with the picture, which is 2
  // pixels wide.
  EXPECT_EQ(image.width(), 48);
  EXPECT_EQ(image.height(), 24);
  EXPECT_EQ(image.texture()->pixelWidth(), 2);
  // A later lookup of the same id must give the very texture the image already holds, not a second
  // load of the file.
  EXPECT_EQ(image.texture(), assets.resolveImage(AssetClass::Icons, "lock").texture);

  const auto mask = assets.newMask(AssetClass::Icons, "lock");
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->width(), 3);  // the packaged picture

  const platform::ImagePaint fill = assets.newPaint(AssetClass::Icons, "lock");
  ASSERT_TRUE(fill.texture);
  EXPECT_EQ(fill.texture->pixelWidth(), 2);
}

// The switch needs both "dev" and "devLocalAssets". A developer's set starts with the second one
// off, and turning "dev" off again disables it even though the other is still set. with() leaves
// the set it is called on unchanged and returns a new one, so each line here starts from a known
// state.
TEST(AssetsLoader, LocalAssetSwitchNeedsDev) {
  const DevSwitches developer = DevSwitches::developer();
  EXPECT_FALSE(localAssetSwitch(developer));
  const DevSwitches local = developer.with("devLocalAssets", true);
  EXPECT_TRUE(localAssetSwitch(local));
  EXPECT_FALSE(localAssetSwitch(local.with("dev", false)));
  EXPECT_FALSE(localAssetSwitch(DevSwitches::release()));
}

}  // namespace
}  // namespace vostrel::assets
