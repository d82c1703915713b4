/*
 * Loads the data folder's files and the game's tables into one GameData value and answers lookups
 * in it. Each file passes through readFile and, except for the banner picture, readJson, then a
 * check of its shape; what fails is left at its default. The spec bundle is read first, because
 * tableOf prefers its tables to the files of the tables folder. The reward tables are then indexed
 * by id text and the rule tables kept by name, and the lookups return pointers into those maps, or
 * null when there is no entry.
 */
#include "game_data.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <variant>

#include "protocol/wire.hpp"

namespace vostrel::server {

namespace {

namespace fs = std::filesystem;
using platform::Json;
using Warn = std::function<void(std::string_view)>;

constexpr std::string_view kAchievementsTable = "achievements";
constexpr std::string_view kDailyChallengesTable = "dailyChallenges";
// Only the tables named here can be found through ruleTable, so a rule that needs another one
// needs its name in this list, with the array's size raised to match.
constexpr std::array<std::string_view, 9> kRuleTables{
    "agencyRank",        "characters",   "items",   "skillCashCost", "events",
    "characterEarnings", "loginBonuses", "xpTable", "missionShop"};

// An absent file or an empty path gives nothing without a warning, since every file is optional.
// The error_code overloads keep a file system error from throwing.
std::optional<std::string> readFile(const fs::path& file, const Warn& warn) {
  std::error_code error;
  if (file.empty() || !fs::is_regular_file(file, error)) return std::nullopt;
  // On an error file_size returns the largest possible value, so a file whose size cannot be told
  // is left out here too. The limit also holds for the banner picture, which is no JSON.
  if (fs::file_size(file, error) > platform::kJsonMaxBytes) {
    warn("left out, larger than the JSON limit: " + file.string());
    return std::nullopt;
  }
  // Binary mode keeps the bytes as they are on every platform, which the picture needs.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    warn("left out, could not be read: " + file.string());
    return std::nullopt;
  }
  return text.str();
}

std::optional<Json> readJson(const fs::path& file, const Warn& warn) {
  const auto text = readFile(file, warn);
  if (!text) return std::nullopt;
  auto decoded = platform::decodeJson(*text);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    warn("left out, does not decode: " + file.string() + ":" + std::to_string(error->line) + ":" +
         std::to_string(error->column) + ": " + error->message);
    return std::nullopt;
  }
  return std::get<Json>(std::move(decoded));
}

// A bundle is an object with a text `hash`.
std::optional<Json> readBundle(const fs::path& file, const Warn& warn) {
  auto bundle = readJson(file, warn);
  if (!bundle) return std::nullopt;
  // On a value that is not an object, find gives end(), so it can run before the is_object test.
  const auto hash = bundle->find("hash");
  if (!bundle->is_object() || hash == bundle->end() || !hash->is_string()) {
    warn("left out, not a bundle with a text hash: " + file.string());
    return std::nullopt;
  }
  return bundle;
}

// id text -> rewards, of the rows that have a number or text id and a reward list.
std::map<std::string, Json> rewardRows(const Json& table) {
  std::map<std::string, Json> rows;
  if (!table.is_array()) return rows;
  for (const Json& row : table) {
    if (!row.is_object()) continue;
    const auto id = row.find("id");
    const auto rewards = row.find("rewards");
    if (id == row.end() || rewards == row.end() || !rewards->is_array()) continue;
    if (!id->is_string() && !id->is_number()) continue;
    // Rows whose ids give the same text share one entry, and the last of them wins.
    if (const auto text = protocol::valueText(*id)) rows[*text] = *rewards;
  }
  return rows;
}

// The bundle's table when it has one, else the shipped file's.
Json tableOf(const GameData& data, const fs::path& tablesFolder, std::string_view name,
             const Warn& warn) {
  // A table in the bundle is taken whatever its shape, even empty; the file is read only when the
  // bundle lacks the name.
  if (data.specBundle) {
    const auto it = data.specBundle->find(name);
    if (it != data.specBundle->end()) return *it;
  }
  if (tablesFolder.empty()) return Json::array();
  return readJson(tablesFolder / (std::string(name) + ".json"), warn).value_or(Json::array());
}

}  // namespace

// The pointer leads into this GameData and is good only as long as it lives and the map entry
// stays.
const Json* GameData::rewardsOf(RewardTable table, std::string_view id) const {
  const auto& rows =
      table == RewardTable::Achievements ? achievementRewards : dailyChallengeRewards;
  const auto it = rows.find(std::string(id));
  return it == rows.end() ? nullptr : &it->second;
}

const Json* GameData::ruleTable(std::string_view name) const {
  const auto it = ruleTables.find(name);
  return it == ruleTables.end() ? nullptr : &it->second;
}

// An empty data folder skips the bundles and lists, but the tables can still come from the tables
// folder.
GameData loadGameData(const fs::path& dataFolder, const fs::path& tablesFolder, const Warn& warn) {
  GameData data;
  if (!dataFolder.empty()) {
    data.specBundle = readBundle(dataFolder / kSpecBundleFile, warn);
    data.missionBundle = readBundle(dataFolder / kMissionBundleFile, warn);
    if (auto list = readJson(dataFolder / kImageListFile, warn)) {
      if (list->is_array()) {
        // Encoded once here, so that a request for the list can be answered with the text as it
        // stands.
        data.imageList = platform::encodeJson(*list);
      } else {
        warn("left out, not a list: " + (dataFolder / kImageListFile).string());
      }
    }
    data.topBanner = readFile(dataFolder / kTopBannerFile, warn);
    if (auto places = readJson(dataFolder / kPlacesFile, warn)) {
      if (places->is_array()) {
        data.places = std::move(*places);
      } else {
        warn("left out, not a list: " + (dataFolder / kPlacesFile).string());
      }
    }
    if (auto coupons = readJson(dataFolder / kCouponsFile, warn)) {
      if (coupons->is_object()) {
        data.coupons = std::move(*coupons);
      } else {
        warn("left out, not a map of coupons: " + (dataFolder / kCouponsFile).string());
      }
    }
    if (auto weather = readJson(dataFolder / kWeatherFile, warn)) {
      // The game reads both parts of a forecast: the 3-hourly list and the daily record.
      const bool forecast = weather->is_object() && weather->contains("detail") &&
                            (*weather)["detail"].is_array() && weather->contains("summary") &&
                            (*weather)["summary"].is_object();
      if (forecast) {
        data.weather = std::move(*weather);
      } else {
        warn("left out, not a forecast: " + (dataFolder / kWeatherFile).string());
      }
    }
  }
  data.achievementRewards = rewardRows(tableOf(data, tablesFolder, kAchievementsTable, warn));
  data.dailyChallengeRewards = rewardRows(tableOf(data, tablesFolder, kDailyChallengesTable, warn));
  for (const std::string_view name : kRuleTables) {
    Json table = tableOf(data, tablesFolder, name, warn);
    // Empty tables are not kept, so ruleTable answers null for an empty table just as for a
    // missing one, and callers have one case to handle.
    if (!table.empty()) data.ruleTables.emplace(std::string(name), std::move(table));
  }
  return data;
}

}  // namespace vostrel::server
