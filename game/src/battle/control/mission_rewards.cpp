// The rewards record and its bookkeeping: what each reward books, and which kind a reward is.
#include "battle/control/mission_rewards.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

// Any value but null counts, even 0, false or an empty record.
bool present(const Json& reward, const char* key) {
  const auto it = reward.find(key);
  return it != reward.end() && !it->is_null();
}

// Whole numbers a double holds exactly; beyond them sums would be rounded anyway.
constexpr double kLargestWhole = 9007199254740992.0;  // 2^53

// Judged by value, not by JSON type, so 3.0 counts as whole. Infinities and NaN fail the isfinite
// test.
bool wholeNumber(const Json& value) {
  if (!value.is_number()) return false;
  const double v = value.get<double>();
  return std::isfinite(v) && v == std::trunc(v) && std::abs(v) <= kLargestWhole;
}

bool hasNumber(const Json& reward, const char* key) {
  const auto it = reward.find(key);
  return it != reward.end() && it->is_number();
}

// Goes through rewardId, so a reward is given one of these kinds just when its id can also be read
// as an int.
bool hasWholeNumber(const Json& reward, const char* key) {
  return rewardId(reward, key).has_value();
}

bool hasText(const Json& reward, const char* key) {
  const auto it = reward.find(key);
  return it != reward.end() && it->is_string();
}

bool hasRecord(const Json& reward, const char* key) {
  const auto it = reward.find(key);
  return it != reward.end() && it->is_object();
}

// The kinds in the order they are looked for, each with the form its value must have.
struct KindRule {
  RewardKind kind;
  bool (*holds)(const Json&);
};

// The first rule that holds decides, so the order is part of the behaviour: {"cash": 100,
// "itemId": 5} is Cash and its item is not looked at. A value of the wrong form does not match,
// and the search goes on with the next rule.
constexpr KindRule kKindRules[] = {
    {RewardKind::Cash, [](const Json& r) { return hasNumber(r, "cash"); }},
    {RewardKind::MissionKey, [](const Json& r) { return hasText(r, "missionKey"); }},
    {RewardKind::SkillPoint, [](const Json& r) { return present(r, "sp"); }},
    {RewardKind::Item, [](const Json& r) { return hasWholeNumber(r, "itemId"); }},
    {RewardKind::Recruit, [](const Json& r) { return hasWholeNumber(r, "characterId"); }},
    {RewardKind::SkillUnlock, [](const Json& r) { return hasWholeNumber(r, "skillUnlock"); }},
    {RewardKind::AlterUnlock, [](const Json& r) { return hasWholeNumber(r, "alterUnlock"); }},
    {RewardKind::XpBoost, [](const Json& r) { return present(r, "xpBoost"); }},
    {RewardKind::Booster, [](const Json& r) { return present(r, "booster"); }},
    {RewardKind::SecretTape, [](const Json& r) { return hasRecord(r, "secretTape"); }},
};

// The per-hero maps are JSON objects, whose keys must be text; the charId is used, not the unit's
// battle id.
std::string charKey(const Character& unit) { return std::to_string(unit.state().charId); }

// The sum, a whole number while both are.
Json sum(const Json& total, const Json& amount) {
  // 10 + 5 is stored as the integer 15, also when one of them came as 5.0, while 10 + 2.5 becomes
  // 12.5. Each operand is at most 2^53 in size, so the casts are exact and the sum cannot
  // overflow.
  if (wholeNumber(total) && wholeNumber(amount)) {
    return static_cast<long long>(total.get<double>()) +
           static_cast<long long>(amount.get<double>());
  }
  return total.get<double>() + amount.get<double>();
}

// Grows the map's entry by the amount, from 0.
void grow(Json& map, const std::string& key, const Json& amount) {
  // operator[] adds a null entry for a new key; that, or any other value that is no number, counts
  // as 0.
  Json& entry = map[key];
  entry = sum(entry.is_number() ? entry : Json(0), amount);
}

// A record's key that names a position: "1", "2"... (not "01" or "defaultAbility").
std::optional<int> positionOf(const std::string& key) {
  // Six digits at most keep std::stoi below from throwing on a value out of range.
  constexpr std::size_t kMaxDigits = 6;
  if (key.empty() || key.size() > kMaxDigits || key.front() == '0') return std::nullopt;
  if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(key);
}

// Number accepts whole numbers and fractions alike.
bool hasForm(const Json& value, FieldForm form) {
  switch (form) {
    case FieldForm::Number: return value.is_number();
    case FieldForm::Map: return value.is_object();
    case FieldForm::List: return value.is_array();
  }
  return false;
}

Json emptyOf(FieldForm form) {
  switch (form) {
    case FieldForm::Number: return 0;
    case FieldForm::Map: return Json::object();
    case FieldForm::List: return Json::array();
  }
  return Json();
}

}  // namespace

// 12 and 12.0 both give 12; 12.5, text and an absent field give none. The limits are tested before
// the cast, because casting a double outside int's range is undefined behaviour.
std::optional<int> rewardId(const MissionReward& reward, const char* key) {
  if (!reward.is_object()) return std::nullopt;
  const auto it = reward.find(key);
  if (it == reward.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(v);
}

// None means the reward is no record or no rule matched, so callers must handle a reward without a
// kind.
std::optional<RewardKind> rewardKind(const MissionReward& reward) {
  if (!reward.is_object()) return std::nullopt;
  for (const KindRule& rule : kKindRules) {
    if (rule.holds(reward)) return rule.kind;
  }
  return std::nullopt;
}

// The empty forms come first and the mission's fields then replace them by name; a field unknown
// here is kept as well. The forms of the values are not checked at this point;
// MissionRewards::field does that when something is booked.
Json makeRewardsRecord(const Json& missionRewards) {
  Json record = {
      {"cash", 0},
      {"items", Json::array()},
      {"skillPoints", Json::object()},
      {"skillUnlock", Json::array()},
      {"alterUnlock", Json::array()},
      {"xp", Json::object()},
      {"xpBefore", Json::object()},
      {"xpBoosts", Json::object()},
      {"finalXp", Json::object()},
  };
  if (missionRewards.is_object()) {
    for (const auto& [key, value] : missionRewards.items()) record[key] = value;
  }
  return record;
}

// Gives the booking methods a field they can add to without testing it. operator[] creates an
// absent field as null, which silently becomes the empty form; another wrong form is reported and
// its content dropped. The reference points into the host's record, so changes are booked
// directly; use it at once, before the record is changed elsewhere.
Json& MissionRewards::field(const char* name, FieldForm form) {
  Json& value = uses_.host.rewards()[name];
  if (!hasForm(value, form)) {
    // A mission file that put another form here: booking starts again from the empty form.
    if (!value.is_null()) platform::print("WARN", "rewards field of the wrong form", name);
    value = emptyOf(form);
  }
  return value;
}

void MissionRewards::addRewardXp(int xp) {
  // The full amount goes to each hero and is not shared out; guests in the list are turned away by
  // addRewardXpToCharacter.
  for (Character* hero : uses_.host.getHeroCharacters(false)) {
    if (hero) addRewardXpToCharacter(*hero, xp);
  }
}

void MissionRewards::addRewardXpToCharacter(const Character& character, int xp) {
  // The unit is looked up again by id, and the host's own copy decides on guest status and charId.
  // A unit the host no longer has books nothing.
  const Character* unit = uses_.host.getCharacter(character.getId());
  if (!unit) {
    platform::print("WARN", "reward xp for a missing unit", character.getId());
    return;
  }
  if (unit->state().isGuest) return;
  grow(field("xp", FieldForm::Map), charKey(*unit), xp);
}

void MissionRewards::addRewardCash(double amount) {
  Json& cash = field("cash", FieldForm::Number);
  cash = sum(cash, amount);
}

// The new key is stored in either case; the result tells whether the record held none before. A
// second key thus replaces the first and returns false.
bool MissionRewards::addRewardMissionKey(const std::string& missionKey) {
  Json& record = uses_.host.rewards();
  const bool held = record.contains("missionKey") && !record["missionKey"].is_null();
  record["missionKey"] = missionKey;
  return !held;
}

void MissionRewards::addRewardSkillPoints(const Character& character, int skillPoints) {
  if (character.state().isGuest) return;  // guests never appear in the per-hero maps
  grow(field("skillPoints", FieldForm::Map), charKey(character), skillPoints);
}

// Books the position of the skill, not its id: if skill 31 is second in the list with rank -1, the
// entry is {"skill": 2}. Returns false and books nothing when no locked match exists.
bool MissionRewards::addRewardSkillUnlock(const Character& character, int skillId) {
  const Json& info = character.state().skillInfo;
  platform::print("SKILLS", info.dump());
  // The skills by their 1-based position: a list in order, or a record's numbered slots.
  std::map<int, const Json*> byPosition;
  if (info.is_array()) {
    for (std::size_t n = 0; n < info.size(); ++n) byPosition[static_cast<int>(n) + 1] = &info[n];
  } else if (info.is_object()) {
    for (const auto& [slot, entry] : info.items()) {
      if (const auto position = positionOf(slot)) byPosition[*position] = &entry;
    }
  }
  // std::map walks positions by number, so slot 2 comes before slot 10 and the lowest matching
  // position wins.
  for (const auto& [position, entry] : byPosition) {
    if (!entry->is_object()) continue;
    const Json id = entry->value("id", Json());
    const Json rank = entry->value("rank", Json());
    if (!wholeNumber(id) || id.get<double>() != skillId) continue;
    // A negative rank marks a skill still locked; one with rank 0 or more, or without a numeric
    // rank, is passed over.
    if (!rank.is_number() || rank.get<double>() >= 0) continue;
    field("skillUnlock", FieldForm::List)
        .push_back({{"charId", character.state().charId}, {"skill", position}});
    return true;
  }
  return false;
}

bool MissionRewards::addRewardAlterUnlock(const Character& character, int alterId) {
  const Json& alters = character.state().alterList;
  platform::print("ALTER", alters.dump());
  // An alter the hero already has books nothing and returns false. A list of another form counts
  // as having none.
  if (alters.is_array() && std::any_of(alters.begin(), alters.end(), [alterId](const Json& a) {
        return a.is_number() && a.get<double>() == alterId;
      })) {
    return false;
  }
  field("alterUnlock", FieldForm::List)
      .push_back({{"charId", character.state().charId}, {"alterId", alterId}});
  return true;
}

void MissionRewards::addRewardItem(const Json& item) {
  field("items", FieldForm::List).push_back(item);
}

// A null or empty answer from the host means the player lacks the character. The record has room
// for one recruit, so a later one replaces the earlier.
bool MissionRewards::addRewardCharacter(int characterId) {
  const Json owned = uses_.host.getPlayerCharacter(characterId);
  if (!owned.is_null() && !owned.empty()) return false;
  uses_.host.rewards()["characterId"] = characterId;
  return true;
}

}  // namespace vostrel::battle
