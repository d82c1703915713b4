// Each action checks what the client's screens check before they send, books exactly what the
// client books after the reply (the note's section 12), and answers nothing (a refusal) when
// a check fails, leaving the record as it was.
#include "agency_actions.hpp"

#include <array>
#include <cmath>
#include <string>

#include "protocol/wire.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

// These names are also the keys under the player's "agency" object. Checking against the list
// keeps an upgrade from writing to another key there, such as the "head" that setAgencyHead
// stores.
constexpr std::array<std::string_view, 6> kSections{"trainer", "shed",   "allies",
                                                    "lounge",  "garage", "radar"};
constexpr int kMaxSectionRank = 100;
constexpr std::size_t kSkillCount = 5;
constexpr int kBuyableSkills = 3;  // only the first three skills are bought with SP and cash
constexpr int kTopSkillRank = 5;
// Indexed by the slots an agent already has: the first costs 10 and the second 20. The length of
// the list is also the limit on slots.
constexpr std::array<std::int64_t, 2> kSlotSpPrices{10, 20};
constexpr std::size_t kLocationTextMax = 200;

bool isSection(std::string_view name) {
  for (const std::string_view section : kSections)
    if (section == name) return true;
  return false;
}

// The entry of a table by a number counted from 1: a list, or an object keyed by the number's
// decimal text (as "skillCashCost" ships). Nothing for an entry that is no count.
std::optional<std::int64_t> listEntry(const Json* table, std::int64_t index) {
  if (!table || index < 1) return std::nullopt;
  const Json* entry = nullptr;
  // Index 2 reads element 1 of a list, but the key "2" of an object. An index past the end, or a
  // key that is not there, leaves `entry` null.
  if (table->is_array() && index <= static_cast<std::int64_t>(table->size())) {
    entry = &(*table)[static_cast<std::size_t>(index - 1)];
  } else if (table->is_object()) {
    const auto it = table->find(std::to_string(index));
    if (it != table->end()) entry = &*it;
  }
  if (!entry) return std::nullopt;
  const std::optional<std::int64_t> value = protocol::wholeId(*entry);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

// Raises one section by a rank and takes the cash for it. The price is the "agencyRank" entry of
// the rank being reached, so a missing entry refuses the upgrade.
std::optional<Json> agencyUpgrade(ActionContext& c) {
  const auto section = c.payload.find("section");
  if (section == c.payload.end() || !section->is_string() ||
      !isSection(section->get<std::string>()))
    return std::nullopt;
  const std::string name = section->get<std::string>();
  Json& agency = objectAt(c.player, "agency");
  // A section not stored yet, or stored as something other than a whole number, counts as rank 1.
  // Its first upgrade therefore pays entry 2 and stores 2. The last one goes from 99 to 100.
  const std::int64_t rank = agency.contains(name) ? wholeField(agency, name).value_or(1) : 1;
  if (rank < 1 || rank >= kMaxSectionRank) return std::nullopt;
  const std::optional<std::int64_t> cost = listEntry(c.services.ruleTable("agencyRank"), rank + 1);
  if (!cost || cashOf(c.player) < *cost) return std::nullopt;
  agency[name] = rank + 1;
  setCash(c.player, cashOf(c.player) - *cost);
  return Json{{"rank", rank + 1}, {"cost", *cost}};
}

// Nothing here means that the one detail is left out. relocate still goes through without it.
std::optional<std::string> shortText(const Json& position, std::string_view key) {
  const auto it = position.find(key);
  if (it == position.end() || !it->is_string()) return std::nullopt;
  std::string text = it->get<std::string>();
  if (text.size() > kLocationTextMax) return std::nullopt;
  return text;
}

std::optional<Json> relocate(ActionContext& c) {
  const auto position = c.payload.find("location");
  if (position == c.payload.end() || !position->is_object()) return std::nullopt;
  const auto lat = position->find("lat");
  const auto lng = position->find("lng");
  if (lat == position->end() || lng == position->end() || !lat->is_number() ||
      !lng->is_number())
    return std::nullopt;
  const double latitude = lat->get<double>();
  const double longitude = lng->get<double>();
  // The finite test is needed besides the ranges because every comparison with NaN is false, so
  // NaN would pass them. The limits themselves, 90 and 180, are allowed.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 ||
      std::abs(longitude) > 180)
    return std::nullopt;
  // Built from nothing and stored over the old location as a whole, so a city or region that is
  // not sent does not linger from the previous place. The coordinates are kept as the JSON numbers
  // received.
  Json location{{"lat", *lat}, {"lng", *lng}};
  // Each pair is the stored key, then the key in the payload. They differ only for "countryCode",
  // which is stored as "code".
  for (const auto& [stored, sent] : std::array<std::pair<const char*, const char*>, 4>{
           {{"city", "city"}, {"region", "region"}, {"country", "country"},
            {"code", "countryCode"}}}) {
    if (const auto text = shortText(*position, sent)) location[stored] = *text;
  }
  c.player["location"] = location;
  return location;
}

std::optional<Json> setAgencyHead(ActionContext& c) {
  const std::optional<int> charId = intField(c.payload, "charId");
  if (!charId || !ownedAgent(c.player, *charId)) return std::nullopt;
  objectAt(c.player, "agency")["head"] = *charId;
  return Json(true);
}

// The agent's skill ranks, five of them, as stored.
std::array<int, kSkillCount> ranksOf(const Json& agent) {
  // Starts with five zeros, so a missing or short list reads as rank 0 for the rest, as does an
  // entry that is not a whole number. Entries after the fifth are ignored, and are gone once a
  // caller writes the array back.
  std::array<int, kSkillCount> ranks{};
  const auto it = agent.find("skillRanks");
  if (it == agent.end() || !it->is_array()) return ranks;
  for (std::size_t i = 0; i < kSkillCount && i < it->size(); ++i)
    ranks[i] = static_cast<int>(protocol::wholeId((*it)[i]).value_or(0));
  return ranks;
}

// The skill the payload names, counted from 1, within the first `count`.
std::optional<std::size_t> skillIndex(const Json& payload, int count) {
  const std::optional<int> skill = intField(payload, "skill");
  // The payload counts from 1 and the array from 0, so skill 1 gives index 0. The upper bound
  // keeps the callers inside the five ranks.
  if (!skill || *skill < 1 || *skill > count) return std::nullopt;
  return static_cast<std::size_t>(*skill - 1);
}

std::int64_t numberOf(const Json& agent, std::string_view key) {
  return wholeField(agent, key).value_or(0);
}

std::optional<Json> unlockSkill(ActionContext& c) {
  const std::optional<int> charId = intField(c.payload, "charId");
  Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
  const auto index = skillIndex(c.payload, static_cast<int>(kSkillCount));
  if (!agent || !index) return std::nullopt;
  std::array<int, kSkillCount> ranks = ranksOf(*agent);
  // A skill at rank 1 or more is left alone and the answer has the same form, so sending the
  // request again does no harm.
  if (ranks[*index] <= 0) {
    ranks[*index] = 1;
    (*agent)["skillRanks"] = ranks;
  }
  return Json{{"character", *agent}};
}

std::optional<Json> buySkillRank(ActionContext& c) {
  const std::optional<int> charId = intField(c.payload, "charId");
  Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
  const auto index = skillIndex(c.payload, kBuyableSkills);
  if (!agent || !index) return std::nullopt;
  std::array<int, kSkillCount> ranks = ranksOf(*agent);
  if (ranks[*index] < 0 || ranks[*index] >= kTopSkillRank) return std::nullopt;
  // The price grows with all ranks gained above 1, over all five skills and not just the one being
  // bought. Ranks 3, 2, 1, 0, 0 give 2 + 1 = 3, so the next rank costs 4 skill points and the cash
  // in entry 4 of "skillCashCost".
  int skillLevel = 0;
  for (const int rank : ranks)
    if (rank > 1) skillLevel += rank - 1;
  const std::int64_t spPrice = skillLevel + 1;
  const std::optional<std::int64_t> cashPrice =
      listEntry(c.services.ruleTable("skillCashCost"), spPrice);
  const std::int64_t sp = numberOf(*agent, "sp");
  if (!cashPrice || sp < spPrice || cashOf(c.player) < *cashPrice) return std::nullopt;
  // Nothing is changed until both prices have been found and can be paid, so a refusal leaves
  // ranks, points and cash alone.
  ++ranks[*index];
  (*agent)["skillRanks"] = ranks;
  (*agent)["sp"] = sp - spPrice;
  setCash(c.player, cashOf(c.player) - *cashPrice);
  // "cash" is the amount spent, not the balance left.
  return Json{{"character", *agent}, {"cash", *cashPrice}};
}

std::optional<Json> buyItemSlot(ActionContext& c) {
  const std::optional<int> charId = intField(c.payload, "charId");
  Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
  if (!agent) return std::nullopt;
  const std::int64_t slots = numberOf(*agent, "slots");
  // This range check also makes the index on the next line valid. A missing "slots" reads as 0, so
  // such an agent pays 10, an agent with one slot pays 20, and one with two is refused.
  if (slots < 0 || slots >= static_cast<std::int64_t>(kSlotSpPrices.size())) return std::nullopt;
  const std::int64_t price = kSlotSpPrices[static_cast<std::size_t>(slots)];
  const std::int64_t sp = numberOf(*agent, "sp");
  if (sp < price) return std::nullopt;
  (*agent)["slots"] = slots + 1;
  (*agent)["sp"] = sp - price;
  return Json{{"character", *agent}};
}

std::optional<Json> setAlterMode(ActionContext& c) {
  const std::optional<int> charId = intField(c.payload, "charId");
  const std::optional<int> alterId = intField(c.payload, "alterId");
  Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
  if (!agent || !alterId) return std::nullopt;
  // Id 0 may be set without being listed. Any other id must appear in the agent's alterList, and a
  // missing list leaves only 0.
  bool unlocked = *alterId == 0;
  if (const auto list = agent->find("alterList"); list != agent->end() && list->is_array()) {
    for (const Json& offset : *list) unlocked = unlocked || offset == Json(*alterId);
  }
  if (!unlocked) return std::nullopt;
  (*agent)["alterSet"] = *alterId;
  return Json{{"character", *agent}};
}

// The developer grants: a signed change of xp (not below 0) or sp.
std::optional<Json> devGrant(ActionContext& c, std::string_view key, bool floorAtZero) {
  // Without developer services the action gives the same empty answer as a failed check.
  if (!c.services.developer()) return std::nullopt;
  const std::optional<int> charId = intField(c.payload, "charId");
  const std::optional<std::int64_t> delta = wholeField(c.payload, key);
  Json* agent = charId ? ownedAgent(c.player, *charId) : nullptr;
  if (!agent || !delta) return std::nullopt;
  std::int64_t value = numberOf(*agent, key) + *delta;
  // With xp at 30, a change of -50 stores 0. The sp grant passes false and may go below zero, and
  // the agent then cannot pay for skills or slots until it is made up.
  if (floorAtZero && value < 0) value = 0;
  (*agent)[std::string(key)] = value;
  return Json{{"character", *agent}};
}

}  // namespace

void addAgencyActions(ActionTable& table) {
  table.add("user", "agencyUpgrade", agencyUpgrade);
  table.add("user", "relocate", relocate);
  table.add("user", "setAgencyHead", setAgencyHead);
  table.add("user", "unlockSkill", unlockSkill);
  table.add("user", "buySkillRank", buySkillRank);
  table.add("user", "buyItemSlot", buyItemSlot);
  table.add("user", "setAlterMode", setAlterMode);
  table.add("user", "devGetExperiencePoints",
            [](ActionContext& c) { return devGrant(c, "xp", true); });
  table.add("user", "devGetSkillPoints",
            [](ActionContext& c) { return devGrant(c, "sp", false); });
}

}  // namespace vostrel::server
