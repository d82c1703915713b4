// Each action checks what the client checks, books what the client books after the reply (the
// note's section 12) and answers nothing (a refusal) when a check fails, leaving the record as
// it was. Battle figures are trusted as sent: the server does not replay battles.
#include "mission_actions.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "json_fields.hpp"
#include "mission_rules.hpp"
#include "payload_checks.hpp"
#include "protocol/wire.hpp"
#include "record_parts.hpp"
#include "reward_grants.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr std::size_t kTeamSlots = 4;
constexpr int kSkillCount = 5;
constexpr int kLockedSkill = -1;

// --- startMission ---

std::optional<Json> startMission(ActionContext& c) {
  const Json& sent = fieldOf(c.payload, "mission");
  if (!sent.is_object()) return std::nullopt;
  const std::optional<std::string> sid = idText(fieldOf(sent, "sid"));
  if (!sid || sid->empty()) return std::nullopt;
  const std::optional<std::int64_t> cost = entryFee(sent);
  // The fee is only compared here and taken at the end, because a ghost that cannot be found still
  // refuses the start.
  if (!cost || !missionOpen(c.player, sent, c.now, c.services) || *cost > cashOf(c.player))
    return std::nullopt;
  // The ghosts go into this copy, which is sent back; in the player's record a start changes the
  // cash alone.
  Json mission = sent;
  if (const Json& ghostId = fieldOf(c.payload, "ghostId"); !ghostId.is_null()) {
    const std::optional<std::int64_t> rival = protocol::wholeId(ghostId);
    const std::optional<Json> other = rival ? c.services.otherPlayer(*rival) : std::nullopt;
    // A null or missing ghostId starts without ghosts, but one that is no whole id or names no
    // player refuses the whole start.
    if (!other) return std::nullopt;
    objectAt(objectAt(mission, "mission"), "tokens")["ghosts"] =
        ghostTokens(*other, c.services.ruleTable("xpTable"));
  }
  setCash(c.player, cashOf(c.player) - *cost);
  return Json{{"mission", std::move(mission)}};
}

// --- endMission ---

// The battle's per-hero table entry of an agent, keyed by its id as text.
const Json& perHero(const Json& rewards, std::string_view table, int charId) {
  // Agent 12 is looked up as rewards[table]["12"]; a gap at either level gives null.
  return fieldOf(fieldOf(rewards, table), std::to_string(charId));
}

// A hero's earned experience: a number of bounded size, else none.
double experienceOf(const Json& value) {
  constexpr double kLargest = 1.0e12;
  if (!value.is_number()) return 0;
  const double earned = value.get<double>();
  // NaN, infinities and figures beyond the limit in either direction count as 0, so they never
  // reach the cast to a whole number in bookHeroes.
  return std::isfinite(earned) && std::abs(earned) <= kLargest ? earned : 0;
}

// Experience and skill points of each hero the player owns; guests travel as {}. Answers the
// stored skill-use tables of the heroes that have one.
Json bookHeroes(ActionContext& c, const Json& rewards, const Json& team) {
  Json skillUse = Json::object();
  // Without a team list no hero is booked, yet the rest of the mission still is.
  if (!team.is_array()) return skillUse;
  const std::optional<std::int64_t> cap = topLevelXp(c.services.ruleTable("xpTable"));
  for (const Json& member : team) {
    const std::optional<int> charId = member.is_object() ? intField(member, "charId") : std::nullopt;
    Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
    if (!agent || truthy(fieldOf(member, "isGuest"))) continue;
    const double earned = experienceOf(perHero(rewards, "finalXp", *charId));
    const std::int64_t before = wholeField(*agent, "xp").value_or(0);
    // Fractions round up: 100 stored and 2.3 earned make 103. The cap from the xp table, when
    // there is one, is applied afterwards.
    std::int64_t xp = static_cast<std::int64_t>(std::ceil(static_cast<double>(before) + earned));
    if (cap) xp = std::min(xp, *cap);
    (*agent)["xp"] = xp;
    const std::optional<std::int64_t> points = wholeCount(perHero(rewards, "skillPoints", *charId));
    if (points) (*agent)["sp"] = wholeField(*agent, "sp").value_or(0) + *points;
    if (const Json& table = perHero(rewards, "skillUseTable", *charId); !table.is_null())
      (*agent)["skillUseTable"] = table;
    // Read after the overwrite above, so the reply carries the battle's new table, or the older
    // stored one when the battle sent none.
    if (const Json& stored = fieldOf(*agent, "skillUseTable"); !stored.is_null())
      skillUse[std::to_string(*charId)] = stored;
  }
  return skillUse;
}

// Locked skills the battle unlocked become unlearnt ({charId, skill counted from 1}).
void bookSkillUnlocks(Json& player, const Json& unlocks) {
  if (!unlocks.is_array()) return;
  for (const Json& unlock : unlocks) {
    if (!unlock.is_object()) continue;
    const std::optional<int> charId = intField(unlock, "charId");
    const int skill = intField(unlock, "skill").value_or(0);  // 0: none, refused below
    Json* agent = charId ? ownedAgent(player, *charId) : nullptr;
    if (!agent || skill < 1 || skill > kSkillCount) continue;
    Json& ranks = (*agent)["skillRanks"];
    const auto index = static_cast<std::size_t>(skill - 1);
    // Skill 3 is ranks[2]. Only a rank of -1 is turned to 0, so an unlock that is sent again
    // cannot reset a skill already learnt.
    if (ranks.is_array() && index < ranks.size() && ranks[index] == Json(kLockedSkill))
      ranks[index] = 0;
  }
}

// Alternate forms the battle unlocked join the agent's list ({charId, alterId}).
void bookAlterUnlocks(Json& player, const Json& unlocks) {
  if (!unlocks.is_array()) return;
  for (const Json& unlock : unlocks) {
    const std::optional<int> charId = unlock.is_object() ? intField(unlock, "charId") : std::nullopt;
    const std::optional<int> alterId = unlock.is_object() ? intField(unlock, "alterId") : std::nullopt;
    Json* agent = charId ? ownedAgent(player, *charId) : nullptr;
    if (!agent || !alterId) continue;
    Json& list = listAt(*agent, "alterList");
    // An alterId already in the list is not added twice, so repeating an unlock changes nothing.
    if (std::find(list.begin(), list.end(), Json(*alterId)) == list.end()) list.push_back(*alterId);
  }
}

std::optional<Json> endMission(ActionContext& c) {
  const Json& rewards = fieldOf(c.payload, "rewards");
  const std::optional<std::string> sid = idText(fieldOf(c.payload, "missionId"));
  if (!rewards.is_object() || !sid || sid->empty()) return std::nullopt;
  const Json& cashField = fieldOf(rewards, "cash");
  // Missing cash counts as 0, while a value that is present but no valid count refuses the
  // mission.
  const std::optional<std::int64_t> cash =
      cashField.is_null() ? std::optional<std::int64_t>(0) : wholeCount(cashField);
  if (!cash) return std::nullopt;
  const Json& items = fieldOf(rewards, "items");
  // This is the last refusal. Everything below writes to the record, so a new check belongs above
  // this point.
  if (!items.is_null() && !listOf(items)) return std::nullopt;

  const bool tripled = truthy(fieldOf(fieldOf(c.player, "credits"), "featureCashTripler"));
  constexpr std::int64_t kTripler = 3;
  // With the tripler set, 200 earned adds 600.
  setCash(c.player, cashOf(c.player) + *cash * (tripled ? kTripler : 1));
  if (items.is_array()) {
    for (const Json& item : items) {
      // Only the id is copied, so other fields of a sent item do not reach the inventory, and an
      // entry without an id is skipped.
      if (const std::optional<int> id = item.is_object() ? intField(item, "id") : std::nullopt)
        listAt(objectAt(c.player, "items"), "inventory").push_back(Json{{"id", *id}});
    }
  }
  Json reply = Json::object();
  reply["skillUseTable"] = bookHeroes(c, rewards, fieldOf(c.payload, "team"));
  if (const auto key = idText(fieldOf(rewards, "missionKey")); key && !key->empty())
    objectAt(objectAt(c.player, "progress"), "keys")[*key] = 1;
  bookAlterUnlocks(c.player, fieldOf(rewards, "alterUnlock"));
  bookSkillUnlocks(c.player, fieldOf(rewards, "skillUnlock"));
  // The recruit joins after the heroes and unlocks are booked, so entries for an agent first
  // gained in this battle find no owner and are skipped. An agent already owned is kept as it is,
  // and the reply carries the stored one.
  if (const std::optional<int> recruit = intField(rewards, "characterId"); recruit && *recruit > 0) {
    if (!ownedAgent(c.player, *recruit))
      objectAt(c.player, "characters")[std::to_string(*recruit)] = freshAgent(*recruit);
    reply["character"] = *ownedAgent(c.player, *recruit);
  }
  Json& progress = objectAt(objectAt(c.player, "progress"), "m")[*sid];
  // Failed battles are booked too. On the first attempt at a mission the entry has just been made
  // by the lookup, so nextProgress is given null.
  progress = nextProgress(progress, !truthy(fieldOf(c.payload, "failure")),
                          truthy(fieldOf(rewards, "isPerfect")), c.now);
  return Json{{"rewards", std::move(reply)}};
}

// --- retryMission ---

std::optional<Json> retryMission(ActionContext& c) {
  const std::optional<std::int64_t> price = wholeCount(fieldOf(c.payload, "cash"));
  // Refusing a price above the balance keeps the cash from falling below 0; a price equal to it
  // leaves exactly 0.
  if (!price || *price > cashOf(c.player)) return std::nullopt;
  setCash(c.player, cashOf(c.player) - *price);
  return Json(true);
}

// --- updateGhostTeam ---

std::optional<Json> updateGhostTeam(ActionContext& c) {
  const Json& sent = fieldOf(c.payload, "ghostTeam");
  if (!sent.is_array() || sent.size() != kTeamSlots) return std::nullopt;
  std::vector<int> team;
  for (const Json& id : sent) {
    // intField reads a member of an object, so the bare number is wrapped as {"id": id} to pass
    // through the same check.
    const std::optional<int> charId = id.is_number() ? intField(Json{{"id", id}}, "id")
                                                     : std::nullopt;
    // 0 is accepted without an agent behind it; any other id must be one the player owns. A single
    // bad slot refuses the whole team.
    if (!charId || *charId < 0 || (*charId != 0 && !ownedAgent(c.player, *charId)))
      return std::nullopt;
    team.push_back(*charId);
  }
  // The team is stored among the characters, beside the agents' entries keyed by id, so code that
  // walks them also meets this list.
  objectAt(c.player, "characters")["ghostTeam"] = team;
  return Json{{"team", team}};
}

}  // namespace

// The actions are local to this source, so the table is the only way to reach them.
void addMissionActions(ActionTable& table) {
  table.add("user", "startMission", startMission);
  table.add("user", "endMission", endMission);
  table.add("user", "retryMission", retryMission);
  table.add("user", "updateGhostTeam", updateGhostTeam);
}

}  // namespace vostrel::server
