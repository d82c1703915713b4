#pragma once
// Asset classes: a picture is named by its class and an id, never by a file. Each class has a
// path template inside the package (beginning "assets/") and may have a default picture, shown
// when no file for the id loads.
//
// Templates: "%(id)s" puts the id in as a name, "%(id)d" as a whole number, "%(id)02d" and
// "%(id)06d" padded with zeros; a letter after the placeholder stays in the path ("%(id)w" gives
// "12w"). Classes without a placeholder have one fixed file whatever the id.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "assets/asset_id.hpp"
#include "core/flattened_name.hpp"

namespace vostrel::assets {

enum class AssetClass {
  Default,
  Bg,
  Base,
  Menu,
  Masks,
  Intro,
  Tutorial,
  Icons,
  ItemFrames,
  Logo,
  Moon,
  Weather,
  Story,
  Flags,
  Dl,
  ShopBanner,
  MissionBanner,
  Fx,
  Stage,
  Arc,
  Profiles,
  Characters,
  CharacterTokens,
  CharacterOutlines,
  Portraits,
  Items,
  BackgroundBack,
  BackgroundFront,
  BackgroundTop,
};
inline constexpr std::size_t kAssetClassCount = 29;

// The last fallback of every class that has no default of its own.
inline constexpr std::string_view kDefaultPicture = "assets/default.png";

// The class's name as data and log lines write it: "itemFrames", "backgroundBack".
std::string_view assetClassName(AssetClass cls);
// The class of a name, or nothing for a name that is no class.
std::optional<AssetClass> assetClassNamed(std::string_view name);

// What a class's template does with the id.
enum class IdUse { None, Name, Number };

struct AssetError {
  // "No asset:" class ":" id "@" and what is wrong.
  std::string message;
};

// The class table. It lives as long as the loader that holds it; only useLowHD changes it.
class AssetClasses {
 public:
  AssetClasses();

  std::string_view pathTemplate(AssetClass cls) const;
  std::optional<std::string_view> defaultPicture(AssetClass cls) const;
  IdUse idUse(AssetClass cls) const;

  // The package path of an id: id 2401 of items is "assets/items/002401.png". An error for an
  // id the template cannot take: no id at all, a text that is no number where a number goes,
  // or a name holding a path separator or "+" (ids come from server data and must stay inside
  // their class's folder, and name one file in both places a picture is looked for).
  std::variant<std::string, AssetError> path(AssetClass cls, const AssetId& id) const;

  // Effect pictures come from "assets/fx_ld/" from now on, under the same ids.
  void useLowHD();

 private:
  std::array<std::string_view, kAssetClassCount> templates_;
};


// "No asset:" class ":" id "@" and the detail, the text every failed lookup reports.
std::string noAssetMessage(AssetClass cls, const AssetId& id, std::string_view detail);

}  // namespace vostrel::assets
