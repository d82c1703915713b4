/*
 * Turns an asset class and an id into a path inside the package. A constant table holds one row
 * per class; each AssetClasses object starts with the table's templates and can swap the effects'
 * one for itself, while names and default pictures are read straight from the table. path() asks
 * idUse() what the current template takes, checks the id by that answer and only then fills the
 * template in.
 */
#include "assets/asset_class.hpp"

#include "util/xstring.hpp"

namespace vostrel::assets {
namespace {

// The views point at string literals, so a row owns nothing and copies of its views stay valid for
// the whole run.
struct ClassEntry {
  AssetClass cls;
  std::string_view name;
  std::string_view pathTemplate;
  std::string_view defaultPicture;  // "" when the class has none
};

// Rows stand in the order of AssetClass, because entry() uses the enum value as the index. A new
// class needs its enum value, its row at the same position and a higher kAssetClassCount.
constexpr std::array<ClassEntry, kAssetClassCount> kClasses{{
    {AssetClass::Default, "default", "assets/default.png", ""},
    {AssetClass::Bg, "bg", "assets/menu/bg.png", ""},
    {AssetClass::Base, "base", "assets/%(id)s.png", ""},
    {AssetClass::Menu, "menu", "assets/menu/%(id)s.png", ""},
    {AssetClass::Masks, "masks", "assets/masks/%(id)s.png", ""},
    {AssetClass::Intro, "intro", "assets/NewsPaperClippings/%(id)s.jpg", ""},
    {AssetClass::Tutorial, "tutorial", "assets/tutorial/%(id)s.png",
     "assets/tutorial/tutorial.png"},
    {AssetClass::Icons, "icons", "assets/icons/%(id)s.png", "assets/_.png"},
    {AssetClass::ItemFrames, "itemFrames", "assets/items/frame%(id)d.png",
     "assets/items/frame1.png"},
    {AssetClass::Logo, "logo", "assets/logo/%(id)s.png", ""},
    {AssetClass::Moon, "moon", "assets/weather/moon%(id)s.png", ""},
    {AssetClass::Weather, "weather", "assets/weather/%(id)s.png", ""},
    {AssetClass::Story, "story", "assets/story/%(id)s.png", ""},
    {AssetClass::Flags, "flags", "assets/flags/flat/%(id)s.png", "assets/flags/flat/_unknown.png"},
    {AssetClass::Dl, "dl", "assets/dl.png", ""},
    {AssetClass::ShopBanner, "shopBanner", "assets/shopBanner.png", ""},
    {AssetClass::MissionBanner, "missionBanner", "assets/missionBanner.png", ""},
    {AssetClass::Fx, "fx", "assets/fx/%(id)s.png", ""},
    {AssetClass::Stage, "stage", "assets/stage/%(id)s.png", ""},
    {AssetClass::Arc, "arc", "assets/stage/arc%(id)02d.png", "assets/stage/arc-1.png"},
    {AssetClass::Profiles, "profiles", "assets/profiles/%(id)d.png", "assets/_.png"},
    {AssetClass::Characters, "characters", "assets/characters/%(id)d.png",
     "assets/characters/_.png"},
    {AssetClass::CharacterTokens, "characterTokens", "assets/characters/ld/%(id)d.png",
     "assets/characters/ld/_.png"},
    {AssetClass::CharacterOutlines, "characterOutlines", "assets/characters/%(id)w.png",
     "assets/_.png"},
    {AssetClass::Portraits, "portraits", "assets/portraits/%(id)d.png", "assets/portraits/_.png"},
    {AssetClass::Items, "items", "assets/items/%(id)06d.png", "assets/_.png"},
    // The back layer's default is picture 01; front and top share the top layer's picture 00.
    {AssetClass::BackgroundBack, "backgroundBack", "assets/backgrounds/%(id)02db.jpg",
     "assets/backgrounds/01b.jpg"},
    {AssetClass::BackgroundFront, "backgroundFront", "assets/backgrounds/%(id)02df.png",
     "assets/backgrounds/00t.png"},
    {AssetClass::BackgroundTop, "backgroundTop", "assets/backgrounds/%(id)02dt.png",
     "assets/backgrounds/00t.png"},
}};

// Evaluated while compiling. A row left out is zero-filled, so its cls reads as Default at an
// index above 0 and the build stops, as it does for two rows swapped.
constexpr bool tableInEnumOrder() {
  for (std::size_t i = 0; i < kClasses.size(); ++i) {
    if (static_cast<std::size_t>(kClasses[i].cls) != i) return false;
  }
  return true;
}
static_assert(tableInEnumOrder());

const ClassEntry& entry(AssetClass cls) { return kClasses.at(static_cast<std::size_t>(cls)); }

// Takes the id as a name, like the template it replaces, so the same ids pass the same checks.
constexpr std::string_view kLowHDEffects = "assets/fx_ld/%(id)s.png";

// Both kinds of slash count, whatever the platform's own separator is.
bool holdsSeparator(std::string_view name) {
  return name.find_first_of("/\\") != std::string_view::npos;
}

}  // namespace

std::string_view assetClassName(AssetClass cls) { return entry(cls).name; }

// The match is exact, case included: "itemFrames" is found, "ItemFrames" is not.
std::optional<AssetClass> assetClassNamed(std::string_view name) {
  for (const ClassEntry& e : kClasses) {
    if (e.name == name) return e.cls;
  }
  return std::nullopt;
}

// An absent id leaves its place empty, as in "No asset:icons:@no id".
std::string noAssetMessage(AssetClass cls, const AssetId& id, std::string_view detail) {
  std::string message = "No asset:";
  message.append(assetClassName(cls)).append(":").append(id.text()).append("@").append(detail);
  return message;
}

AssetClasses::AssetClasses() {
  for (const ClassEntry& e : kClasses)
    templates_.at(static_cast<std::size_t>(e.cls)) = e.pathTemplate;
}

std::string_view AssetClasses::pathTemplate(AssetClass cls) const {
  return templates_.at(static_cast<std::size_t>(cls));
}

std::optional<std::string_view> AssetClasses::defaultPicture(AssetClass cls) const {
  const std::string_view picture = entry(cls).defaultPicture;
  // The table's "" becomes nullopt, so callers can put their own fallback in with value_or.
  if (picture.empty()) return std::nullopt;
  return picture;
}

IdUse AssetClasses::idUse(AssetClass cls) const {
  // The letter after the placeholder's flags converts; any other letter ("%(id)w") is plain
  // text after an id written as it is.
  constexpr std::string_view kPlaceholder = "%(id)";
  const std::string_view t = pathTemplate(cls);
  std::size_t at = t.find(kPlaceholder);
  if (at == std::string_view::npos) return IdUse::None;
  // Skips flags and width to reach the letter: "%(id)02db.jpg" passes over "02" and stops at "d",
  // so the id is a number and the "b" is part of the file name. "%(id)s" stops at "s", which is
  // not in the list below, so the id is a name.
  at = t.find_first_not_of("-+.0123456789", at + kPlaceholder.size());
  if (at != std::string_view::npos &&
      std::string_view("diouxXc").find(t[at]) != std::string_view::npos) {
    return IdUse::Number;
  }
  return IdUse::Name;
}

std::variant<std::string, AssetError> AssetClasses::path(AssetClass cls, const AssetId& id) const {
  const std::string_view t = pathTemplate(cls);
  platform::Json values = platform::Json::object();
  switch (idUse(cls)) {
    case IdUse::None:
      // The id is not looked at here, so even one that other classes refuse gives the fixed file.
      return std::string(t);
    case IdUse::Name:
      // A numeric id is accepted for a name template too; text() gives its digits, so 3 of moon is
      // "assets/weather/moon3.png".
      if (id.empty()) return AssetError{noAssetMessage(cls, id, "no id")};
      if (holdsSeparator(id.text())) {
        return AssetError{noAssetMessage(cls, id, "an id must not hold a path separator")};
      }
      // Its downloaded copy would be that of another path: "a+b" is looked for as the copy
      // of ".../a/b".
      if (id.text().find(kFlattenedSeparator) != std::string::npos) {
        return AssetError{noAssetMessage(cls, id, "an id must not hold \"+\"")};
      }
      values["id"] = id.text();
      break;
    case IdUse::Number: {
      const auto number = id.number();
      // A text that reads as a number passes, so "12" and 12 name the same item picture; "abc" and
      // an absent id end here.
      if (!number) return AssetError{noAssetMessage(cls, id, "a number is needed for the id")};
      values["id"] = *number;
      break;
    }
  }
  return xstring::interpolate(t, values);
}

void AssetClasses::useLowHD() {
  // Only paths built after this call change; a picture already resolved keeps the file it came
  // from.
  templates_.at(static_cast<std::size_t>(AssetClass::Fx)) = kLowHDEffects;
}

}  // namespace vostrel::assets
