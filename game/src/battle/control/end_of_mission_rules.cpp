/*
 * Works out what a finished mission pays and where the game goes next, mostly by filling one
 * rewards record in place. writeCompletion or writeFailure comes first and turns the record's base
 * "xp" into finalXp per hero. clearRewardsToGive, the next-mission helpers and bookHeroEnding then
 * read what was written. Fields may be absent, false or of the wrong type, so readers check the
 * shape before using a value.
 */
#include "battle/control/end_of_mission_rules.hpp"

#include <cmath>

#include "battle/control/mission_rewards.hpp"
#include "battle/control/team_power.hpp"
#include "model/character_base.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

using platform::Json;

namespace {

// Products like 1900 × 1.07 land a hair above the whole figure; a millionth is far below any
// real fraction of experience.
constexpr double kXpGrain = 1e6;

// A field the mission file or a trigger set: neither absent nor false.
bool isSet(const Json& value) { return !value.is_null() && !(value.is_boolean() && !value); }

// A missing map, a missing hero or a value that is no number all yield 0, so a hero without an
// entry simply earns nothing.
double numberAt(const Json& record, const char* field, const std::string& key) {
  const auto map = record.find(field);
  if (map == record.end() || !map->is_object()) return 0;
  const auto value = map->find(key);
  return value != map->end() && value->is_number() ? value->get<double>() : 0;
}

void writeHealth(Json& rewards, const HeroHealth& health) {
  rewards["hpRatio"] = health.ratio;
  rewards["hpCurrent"] = health.current;
  rewards["hpMax"] = health.maximum;
}

// Writes xpBefore, xpBoosts and finalXp for every hero of the team that is no guest.
template <typename Multiplier>
void writeHeroXp(Json& rewards, const HeroTeam& team, Multiplier multiplierOf,
                 std::optional<double> shownMultiplier) {
  Json& xpBefore = rewards["xpBefore"];
  Json& xpBoosts = rewards["xpBoosts"];
  Json& finalXp = rewards["finalXp"];
  for (Json* map : {&xpBefore, &xpBoosts, &finalXp}) {
    // Maps already there are kept and only the team's keys overwritten; anything else is replaced,
    // because the loop below writes by key.
    if (!map->is_object()) *map = Json::object();
  }
  for (const std::optional<UnitCharacterInfo>& entry : team) {
    // Skips empty team slots as well as guests.
    if (!entry || entry->isGuest) continue;
    const std::string key = std::to_string(entry->record.charId);
    const double multiplier = multiplierOf(*entry);
    finalXp[key] = multipliedXp(numberAt(rewards, "xp", key), multiplier);
    xpBefore[key] = entry->record.xp;
    // A shown multiplier changes only what xpBoosts reports; finalXp above has already used the
    // computed one.
    xpBoosts[key] = shownMultiplier.value_or(multiplier);
  }
}

// The record's value when set, else the mission spec's (when it has one).
void keepElseSpec(Json& rewards, const Json& missionSpec, const char* field) {
  // An explicit false counts as unset here, so the mission spec can still replace it.
  if (rewards.contains(field) && isSet(rewards[field])) return;
  if (missionSpec.is_object() && missionSpec.contains(field)) rewards[field] = missionSpec[field];
}

}  // namespace

double hpRatioXPBonus(double hpRatio) {
  // Returns the constant itself rather than a computed value, because writeCompletion tests for a
  // perfect clear by exact equality.
  if (hpRatio >= 1) return kPerfectXpBonus;
  // Rounds down to a whole step, so a hero team just short of the next step gets the lower bonus.
  return std::floor((1 + hpRatio) * kXpBonusSteps) / kXpBonusSteps;
}

double completionXpMultiplier(double hpBonus, int trainingXpBonus) {
  // The training bonus is added to the health bonus, not multiplied with it, so it weighs the same
  // at any health.
  return hpBonus + trainingXpBonus / kTrainingBonusPercent;
}

long long multipliedXp(double xp, double multiplier) {
  // The order matters: noise is rounded off before the ceiling. 1900 × 1.07 gives 2033, where a
  // bare ceiling could give 2034, while a true fraction such as 10 × 1.25 = 12.5 still rises to
  // 13.
  const double product = std::round(xp * multiplier * kXpGrain) / kXpGrain;
  return static_cast<long long>(std::ceil(product));
}

bool isNewMission(const MissionEndState& state) { return !state.cleared; }
const Json& getFirstClearReward(const MissionEndState& state) { return state.firstClearReward; }
const Json& getPerfectClearReward(const MissionEndState& state) {
  return state.perfectClearReward;
}

bool writeCompletion(Json& rewards, const CompletionInput& input, MissionEndState& state) {
  writeHealth(rewards, input.health);
  const double bonus = hpRatioXPBonus(input.health.ratio);
  rewards["hpRatioXPBonus"] = bonus;
  platform::print("INFO", "hpRatioXPBonus", bonus);
  const double standing = completionXpMultiplier(bonus, input.trainingXpBonus);
  writeHeroXp(
      rewards, input.team,
      [standing](const UnitCharacterInfo& hero) {
        // A fallen hero gets the fixed multiplier in place of the team's, so neither remaining
        // health nor training raises it.
        return hero.isKO ? kFallenHeroXpMultiplier : standing;
      },
      input.devXpBoost);

  const bool isPerfect = bonus == kPerfectXpBonus;
  rewards["failure"] = false;
  rewards["isPerfect"] = isPerfect;
  keepElseSpec(rewards, input.missionSpec, "forceNextMission");
  keepElseSpec(rewards, input.missionSpec, "chooseNextMission");

  const Json& first = getFirstClearReward(state);
  const Json& perfect = getPerfectClearReward(state);
  // A first-clear reward needs an uncleared mission, a perfect one only a perfect result, so a
  // single mission can pay both. Unearned ones are written as false, which clearRewardsToGive
  // skips.
  rewards["firstClearReward"] = isNewMission(state) && isSet(first) ? first : Json(false);
  rewards["perfectClearReward"] = isPerfect && isSet(perfect) ? perfect : Json(false);
  // Cleared after the copies above, since `first` and `perfect` refer to these very fields. A
  // second completion with the same state therefore pays neither reward, even if the first one did
  // not earn it.
  state.firstClearReward = false;
  state.perfectClearReward = false;

  // Given points win, then the danger calculation, then 0. With neither points nor a location the
  // turf fields are left untouched.
  if (input.turfPoints || !input.location.is_null()) {
    rewards["turfPoints"] = input.turfPoints  ? *input.turfPoints
                            : input.turfPointsForDanger ? input.turfPointsForDanger()
                                                        : 0;
    rewards["turfInfo"] = input.turfInfo;
    rewards["location"] = input.location;
  }
  rewards["skillUseTable"] = input.skillUseTable;
  return isPerfect;
}

void writeFailure(Json& rewards, const HeroTeam& team, const HeroHealth& health,
                  Json& missionSpec) {
  if (missionSpec.is_object()) {
    // Changes the caller's spec as well as the record, so a lost mission's spec no longer leads on
    // to another.
    missionSpec["forceNextMission"] = false;
    missionSpec["chooseNextMission"] = false;
  }
  rewards["failure"] = true;
  rewards["cash"] = 0;
  rewards.erase("missionKey");
  rewards.erase("characterId");
  // Lists and maps are emptied rather than erased, so readers still find the expected type. The
  // base "xp" stays, because writeHeroXp needs it below.
  rewards["items"] = Json::array();
  rewards["skillPoints"] = Json::object();
  rewards["skillUnlock"] = Json::array();
  rewards["xpBoosts"] = Json::object();
  writeHealth(rewards, health);
  rewards["hpRatioXPBonus"] = 0;
  rewards["chooseNextMission"] = false;
  // Every hero who is no guest gets the same multiplier, fallen or standing. This refills the
  // xpBoosts emptied above, so it has to come after the reset.
  writeHeroXp(
      rewards, team, [](const UnitCharacterInfo&) { return kFailureXpMultiplier; },
      std::nullopt);
}

std::vector<ClearRewardGift> clearRewardsToGive(const Json& rewards,
                                                std::optional<int> firstHeroCharId) {
  std::vector<ClearRewardGift> gifts;
  for (const char* field : {"firstClearReward", "perfectClearReward"}) {
    const auto found = rewards.find(field);
    if (found == rewards.end() || !isSet(*found)) continue;
    const std::optional<int> named = rewardId(*found, "charId");
    // A hero named by the reward comes before the team's first. With neither, the gift is still
    // listed but has no hero.
    gifts.push_back({field, *found, named ? named : firstHeroCharId});
  }
  return gifts;
}

namespace {

// The choices the record offers: a list of [label, mission id] entries; null when none.
const Json* choicesOf(const Json& rewards) {
  const auto found = rewards.find("chooseNextMission");
  if (found == rewards.end() || !found->is_array() || found->empty()) return nullptr;
  return &*found;
}

}  // namespace

std::vector<std::string> nextMissionLabels(const Json& rewards) {
  std::vector<std::string> labels;
  const Json* choices = choicesOf(rewards);
  if (!choices) return labels;
  for (const Json& choice : *choices) {
    const bool labelled = choice.is_array() && !choice.empty() && choice[0].is_string();
    // A label the data got wrong still leaves an answer to pick, so the indices stay in step.
    labels.push_back(labelled ? choice[0].get<std::string>() : std::string{});
  }
  return labels;
}

bool chooseNextMission(Json& rewards, std::size_t index) {
  const Json* choices = choicesOf(rewards);
  // The index counts from 0, while a dialog's pick counts from 1. Out of range, or with no
  // choices, the record stays unchanged.
  if (!choices || index >= choices->size()) return false;
  // Has to be a copy: `choices` points into the record, and the erase below destroys the list it
  // came from.
  Json chosen = (*choices)[index];
  rewards["forceNextMission"] = std::move(chosen);
  rewards.erase("chooseNextMission");
  return true;
}

std::optional<int> nextMissionSid(const Json& forceNextMission) {
  // Accepts a bare id or a [label, id] entry as stored by chooseNextMission: 12 and ["Docks", 12]
  // both give 12, while false or a text id gives nothing.
  if (forceNextMission.is_number_integer()) return forceNextMission.get<int>();
  if (forceNextMission.is_array() && forceNextMission.size() >= 2 &&
      forceNextMission[1].is_number_integer()) {
    return forceNextMission[1].get<int>();
  }
  return std::nullopt;
}

AfterResult afterResult(const AfterResultInput& input) {
  // Retry is tested first and needs all four conditions. A failed mission that cost something
  // falls through to the next mission if there is one, else to the menu.
  if (input.failure && !input.isPvP && !input.hasLocation && input.cost <= 0) {
    return AfterResult::AskRetry;
  }
  if (input.hasNextMission) return AfterResult::NextMission;
  if (input.isPvP) return AfterResult::PvpMenu;
  return AfterResult::Menu;
}

void bookHeroEnding(CharacterBase& hero, const Json& rewards, const Json& replyRewards) {
  const std::string key = std::to_string(hero.charId);
  // Adds to the hero's totals, so it must run once per result; a second call would pay again.
  // After writeFailure skillPoints is empty and sp stays as it was.
  hero.xp = static_cast<std::int64_t>(
      std::ceil(static_cast<double>(hero.xp) + numberAt(rewards, "finalXp", key)));
  hero.sp += static_cast<std::int64_t>(numberAt(rewards, "skillPoints", key));
  if (std::optional<Json> table = replySkillUseTable(replyRewards, hero.charId)) {
    // The reply's table replaces the hero's whole table rather than merging with it; without one
    // the old table stays.
    hero.skillUseTable = std::move(*table);
  }
}

}  // namespace vostrel::battle
