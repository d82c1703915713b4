#pragma once
// What the server hands out from its data folder and reads of the game's tables, loaded once at
// start: the game-data bundles, the image lists, the top banner picture, the place
// list and a fixed forecast, and the reward rows of
// the achievement and daily-challenge tables. A file that is missing leaves its default; one
// that does not read is reported and left out.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

inline constexpr std::string_view kSpecBundleFile = "specs.json";
inline constexpr std::string_view kMissionBundleFile = "missions.json";
inline constexpr std::string_view kImageListFile = "images.json";
inline constexpr std::string_view kTopBannerFile = "topBanner.png";
inline constexpr std::string_view kPlacesFile = "places.json";
inline constexpr std::string_view kWeatherFile = "weather.json";
inline constexpr std::string_view kCouponsFile = "coupons.json";

struct GameData {
  std::optional<platform::Json> specBundle;     // {tables..., lang, hash}
  std::optional<platform::Json> missionBundle;  // {missions, hash}
  std::string imageList = "[]";                 // a JSON array, as text
  std::optional<std::string> topBanner;         // PNG bytes
  std::optional<platform::Json> places;         // a list of places with their addresses
  std::optional<platform::Json> weather;        // a fixed forecast {detail, summary}
  std::optional<platform::Json> coupons;        // code -> {reward} or {rewards}
  std::map<std::string, platform::Json> achievementRewards;  // id text -> reward list
  std::map<std::string, platform::Json> dailyChallengeRewards;
  // The tables the rules of the agency, agents and items read, by name.
  std::map<std::string, platform::Json, std::less<>> ruleTables;

  const platform::Json* rewardsOf(RewardTable table, std::string_view id) const;
  const platform::Json* ruleTable(std::string_view name) const;
};

// `warn` hears about every file that was there but could not be used.
GameData loadGameData(const std::filesystem::path& dataFolder,
                      const std::filesystem::path& tablesFolder,
                      const std::function<void(std::string_view)>& warn);

}  // namespace vostrel::server
