/*
 * Builds the whole JSON record of a new account in one call, from constants and the caller's
 * account fields. The empty objects and lists give the record its shape from the start; the
 * mission rules look up "progress" and "characters" by these same keys.
 */
#include "new_player.hpp"

#include <array>
#include <string_view>

namespace vostrel::server {

namespace {

using platform::Json;

constexpr std::array<int, 2> kStartingAgents{10, 20};
constexpr int kHead = 10;
constexpr std::array<std::string_view, 6> kSections{"trainer", "shed",   "allies",
                                                    "lounge",  "garage", "radar"};
constexpr int kSkills = 5;

Json startingAgent(int charId) {
  return Json{{"charId", charId},
              {"xp", 0},
              {"sp", 0},
              {"skillRanks", Json(std::vector<int>(kSkills, 0))},
              {"slots", 0},
              {"items", Json::array()}};
}

}  // namespace

Json newPlayerRecord(const NewAccount& a) {
  Json account{{"id", a.id}, {"uuid", a.uuid}, {"country", a.country}};
  // An optional that is unset leaves its key out of the record; no null is written.
  if (a.name) account["name"] = *a.name;
  if (a.gameCenterId) account["gameCenterId"] = *a.gameCenterId;
  if (a.googlePlayId) account["googlePlayId"] = *a.googlePlayId;

  Json characters = Json::object();
  // Agents sit beside the two team lists in one object, keyed by id as decimal text, the form
  // ghostTokens looks up.
  for (int charId : kStartingAgents) characters[std::to_string(charId)] = startingAgent(charId);
  characters["team"] = {kStartingAgents[0], kStartingAgents[1], 0, 0};
  characters["ghostTeam"] = {kStartingAgents[0], kStartingAgents[1], 0, 0};

  Json agency = Json::object();
  for (std::string_view section : kSections) agency[std::string(section)] = 1;
  agency["head"] = kHead;

  // The doubled braces make one-member objects: {"cash", 0} alone would become an array of two.
  return Json{{"account", std::move(account)},
              {"credits", {{"cash", 0}}},
              {"stats", {{"tutorial", Json::object()}}},
              {"achievements", {{"isLoggedIn", false}, {"dailyChallenges", Json::object()}}},
              {"characters", std::move(characters)},
              {"items", {{"inventory", Json::array()}, {"entryBoosts", Json::object()}}},
              {"progress", {{"m", Json::object()}, {"keys", Json::object()}}},
              {"agency", std::move(agency)},
              {"allies", Json::object()},
              {"location", Json::object()}};
}

}  // namespace vostrel::server
