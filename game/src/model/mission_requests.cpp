/*
 * Takes a mission through its server requests: start, retry and end, and also sends the ghost
 * team. A start asks the server first, then tests the returned mission against the local progress
 * rules, takes the fee and hands the mission to setup. An end sends rewards and team and, after a
 * usable reply, books the gains into roster, cash, inventory and progress. Failed requests leave
 * all of these untouched. The reply handlers that book something use this object, so it has to
 * live until the reply.
 */
#include "model/mission_requests.hpp"

#include <cmath>
#include <utility>

#include "model/characters.hpp"
#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::int64_t kCashTripler = 3;
constexpr double kLargestWhole = 9.0e15;  // below 2^53: every whole number in it is exact
constexpr std::int64_t kLargestItemId = 1'000'000'000;

bool isSet(const Json& value) { return !value.is_null() && value != false; }

// A whole number of at least 0 (3.0 counts as 3); nothing for anything else.
std::optional<std::int64_t> wholeCount(const Json& value) {
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    if (number < 0) return std::nullopt;
    return number;
  }
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // Tested before the cast, because converting a NaN or an out-of-range double to an integer is
  // undefined in C++.
  if (!std::isfinite(number) || number < 0 || number > kLargestWhole || number != std::floor(number))
    return std::nullopt;
  return static_cast<std::int64_t>(number);
}

// The returned mission's fee: 0 when it has none.
std::optional<std::int64_t> feeOf(const Json& mission) {
  // No cost means free, while a cost that is no whole count gives nothing, which makes
  // startMission refuse the reply: 50.0 is a fee of 50, 2.5 or -1 is unreadable.
  const Json& cost = util::member(mission, "cost");
  if (cost.is_null()) return 0;
  return wholeCount(cost);
}

// Each slot as the server takes it: the member's base, or {} for an empty slot or a guest.
Json teamWithoutGuests(const MissionTeam& team) {
  // Slots keep their places: a hero, a guest and an empty slot go out as the hero's base, {} and
  // {}.
  Json list = Json::array();
  for (const std::optional<CharacterBase>& member : team) {
    if (!member || member->charId <= 0 || member->isGuest) list.push_back(Json::object());
    else list.push_back(member->toJson());
  }
  return list;
}

// Empty slots stay as empty entries, so positions match the team the player chose.
MissionTeam basesOf(const std::vector<TeamSlot>& team) {
  MissionTeam bases;
  for (const TeamSlot& slot : team)
    bases.push_back(slot ? std::optional(characterToBase(*slot)) : std::nullopt);
  return bases;
}

const Json& perHero(const Json& rewards, std::string_view table, int charId) {
  // The reward tables are keyed by the hero's id as text: hero 120 is found under "120".
  return util::member(util::member(rewards, table), std::to_string(charId));
}

// A hero's earned experience: a number of bounded size, else none (the server reads it so).
double experienceOf(const Json& value) {
  // The bound also keeps the later conversion of the sum to a whole number within range for
  // ordinary xp values.
  constexpr double kLargest = 1.0e12;
  if (!value.is_number()) return 0;
  const double earned = value.get<double>();
  return std::isfinite(earned) && std::abs(earned) <= kLargest ? earned : 0;
}

}  // namespace

// The generator is held by reference until the reply arrives, so the caller has to keep `rules`
// alive that long; `start` is copied.
void MissionRequests::startMission(const MissionStart& start, Random& rules, Done onComplete) {
  Json payload{{"mission", start.mission},
               {"team", Roster::teamForServer(start.team)},
               {"boosts", Json(start.boosts)}};
  if (start.boosts.empty()) payload["boosts"] = Json::object();
  if (start.ghostId) payload["ghostId"] = *start.ghostId;
  uses_.request("user", "startMission", payload,
                [this, start, &rules, onComplete = std::move(onComplete)](const std::string& err,
                                                                         const Json& result) {
                  const Json& mission = util::member(result, "mission");
                  // The fee is checked for readability here because takeMission dereferences it
                  // without a test. A failed request and an unreadable mission both end in
                  // kNetworkError.
                  const bool readable = err.empty() && mission.is_object() &&
                                        !sidText(util::member(mission, "sid")).empty() &&
                                        feeOf(mission).has_value();
                  if (!readable) {
                    if (onComplete) onComplete(std::string(kNetworkError));
                    return;
                  }
                  takeMission(mission, start, rules, onComplete);
                });
}

void MissionRequests::takeMission(const Json& returned, const MissionStart& start, Random& rules,
                                  const Done& onComplete) {
  const auto finish = [&onComplete](std::string_view err) {
    if (onComplete) onComplete(std::string(err));
  };
  // Cool-down, weekday and event window are judged on the mission the server returned, and before
  // the fee is taken, so a refusal costs nothing.
  if (!uses_.progress.isMissionCooldown(returned)) return finish(kCooldownNotOver);
  if (!uses_.progress.isDayOk(returned) || !uses_.progress.isMissionTimeframeOk(returned))
    return finish(kNoLongerAvailable);
  const std::int64_t fee = *feeOf(returned);
  // A fee equal to the player's cash is accepted.
  if (fee > uses_.player.getCash()) return finish(kEntryFeeTooHigh);
  uses_.player.removeCash(fee);
  Json mission = returned;
  // The chosen boosts are added to a copy of the mission, so setup gets both in one record.
  mission["timeBoosts"] = start.boosts.empty() ? Json::object() : Json(start.boosts);
  const std::optional<std::string> err = uses_.setup(mission, basesOf(start.team), rules);
  finish(err ? *err : std::string());
}

void MissionRequests::endMission(const MissionEnd& end, EndDone onComplete) {
  const Json payload{{"rewards", end.rewards},
                     {"team", teamWithoutGuests(end.team)},
                     {"failure", end.failure},
                     {"missionKey", end.missionKey},
                     {"missionId", end.missionId},
                     {"isDebugTest", end.isDebugTest}};
  uses_.request("user", "endMission", payload,
                [this, end, onComplete = std::move(onComplete)](const std::string& err,
                                                               const Json& result) {
                  const Json& reply = util::member(result, "rewards");
                  // An empty record counts as a failed connection even without an error, and then
                  // nothing is booked.
                  if (!err.empty() || !result.is_object() || result.empty()) {
                    if (onComplete) onComplete(std::string(kConnectionError), Json());
                    return;
                  }
                  // The caller gets back this copy of its own rewards, to which bookEnd adds the
                  // recruit if the reply brought one. `reply` points into `result`, so it is used
                  // only inside this handler.
                  Json rewards = end.rewards;
                  bookEnd(end, reply, rewards);
                  if (onComplete) onComplete("", rewards);
                });
}

// Applies one finished mission locally. Experience, skill points, cash and items come from the
// rewards that were sent; the recruit and the skill use tables come from the reply.
void MissionRequests::bookEnd(const MissionEnd& end, const Json& reply, Json& rewards) {
  const Json& recruit = util::member(reply, "character");
  if (recruit.is_object()) {
    rewards["character"] = recruit;
    uses_.roster.updateCharacter(recruit);
  }
  const std::optional<std::int64_t> cap = uses_.topLevelXp ? uses_.topLevelXp() : std::nullopt;
  for (const std::optional<CharacterBase>& member : end.team) {
    if (!member || member->charId <= 0 || member->isGuest) continue;
    // The gains are added to the roster's current hero, not to the base held in `end`, which may
    // be older. A hero the roster does not have is skipped.
    std::optional<CharacterBase> hero = uses_.roster.getCharacter(member->charId);
    if (!hero) continue;
    const double earned = experienceOf(perHero(end.rewards, "finalXp", hero->charId));
    // Fractions round up: 100 xp plus 12.3 gives 113, and with a cap of 110 the hero ends at 110.
    hero->xp = static_cast<std::int64_t>(std::ceil(static_cast<double>(hero->xp) + earned));
    if (cap && hero->xp > *cap) hero->xp = *cap;
    const Json& points = perHero(end.rewards, "skillPoints", hero->charId);
    if (const auto sp = wholeCount(points)) hero->sp += *sp;
    const Json& shares = perHero(reply, "skillUseTable", hero->charId);
    // The server's table replaces the hero's old one whole; without one in the reply the old table
    // stays.
    if (shares.is_object() || shares.is_array()) hero->skillUseTable = shares;
    uses_.roster.updateCharacter(*hero);
  }
  const Json& cash = util::member(end.rewards, "cash");
  if (const auto earned = wholeCount(cash)) {
    const bool tripled =
        isSet(util::member(util::member(uses_.player.player(), "credits"), "featureCashTripler"));
    // With the tripler credit set, 50 earned cash adds 150. Cash that is no whole count adds
    // nothing.
    uses_.player.addCash(*earned * (tripled ? kCashTripler : 1));
  }
  const Json& items = util::member(end.rewards, "items");
  if (items.is_array()) {
    for (const Json& item : items) {
      const std::optional<std::int64_t> id = wholeCount(util::member(item, "id"));
      // The limit keeps the id within a 32-bit int for the cast below; items with larger or
      // unreadable ids are skipped.
      if (id && *id <= kLargestItemId)
        uses_.inventory.addItem(InventoryEntry{static_cast<int>(*id), std::nullopt});
    }
  }
  // Runs for failures too. It asks for a save, so it comes after the roster, cash and inventory
  // changes.
  uses_.progress.updateMissionsProgress(end.missionId, !end.failure,
                                        isSet(util::member(end.rewards, "isPerfect")));
  if (uses_.clearMissionState) uses_.clearMissionState();
}

// Only asks the server and reports the answer; no local state changes here. A null result counts
// as a failure even without an error.
void MissionRequests::retryMission(const std::string& missionId, std::int64_t price,
                                   const Json& danger, Done onComplete) {
  uses_.request("user", "retryMission",
                Json{{"missionId", missionId}, {"cash", price}, {"danger", danger}},
                [onComplete = std::move(onComplete)](const std::string& err, const Json& result) {
                  const bool answered = err.empty() && !result.is_null();
                  if (onComplete) onComplete(answered ? std::string() : std::string(kNetworkError));
                });
}

void MissionRequests::updateGhostTeam(const std::vector<int>& ghostTeam, Done onComplete) {
  uses_.request("user", "updateGhostTeam", Json{{"ghostTeam", ghostTeam}},
                [this, onComplete = std::move(onComplete)](const std::string& err,
                                                           const Json& result) {
                  const Json& team = util::member(result, "team");
                  std::vector<int> ids;
                  bool readable = err.empty() && team.is_array();
                  // All or nothing: the first id that is no integer ends the collecting, so a
                  // reply of [10, "x"] leaves the roster's ghost team as it was.
                  for (const Json& id : readable ? team : Json::array()) {
                    readable = readable && id.is_number_integer();
                    if (readable) ids.push_back(id.get<int>());
                  }
                  if (!readable) {
                    if (onComplete) onComplete(std::string(kNetworkError));
                    return;
                  }
                  // The roster takes the list the server returned, not the one that was sent.
                  uses_.roster.setGhostTeam(ids);
                  if (onComplete) onComplete("");
                });
}

}  // namespace vostrel
