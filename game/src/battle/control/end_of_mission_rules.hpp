#pragma once
// The figures a battle's ending writes into its `rewards` record: the experience multipliers
// of a completion and of a failure, the first-clear and perfect-clear rewards, and which
// mission or scene follows. Pure functions over the record and the team; the scene presents
// and sends (see MissionRewards for the record's form: per-hero maps keyed by charId as text).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/roster_queries.hpp"
#include "platform/json.hpp"

namespace vostrel {
struct CharacterBase;
}

namespace vostrel::battle {

// getHeroTeamAsData(): the heroes packed to the front, then empty entries.
using HeroTeam = std::array<std::optional<UnitCharacterInfo>, kTeamSlots>;

inline constexpr double kPerfectXpBonus = 2;
inline constexpr double kXpBonusSteps = 20;  // below full health the bonus moves in twentieths
inline constexpr double kFallenHeroXpMultiplier = 0.5;
inline constexpr double kFailureXpMultiplier = 0.5;
inline constexpr double kTrainingBonusPercent = 100;

// 2 at full health or more, else floor((1 + ratio) × 20) / 20: 0.5 gives 1.5, 0.999 gives 1.95.
double hpRatioXPBonus(double hpRatio);
// A standing hero's multiplier: the health bonus plus the trainer's bonus in percent.
double completionXpMultiplier(double hpBonus, int trainingXpBonus);
// ceil(xp × multiplier), with the product's floating-point noise dropped first, so that
// 1900 × 1.07 books 2033 and not 2034.
long long multipliedXp(double xp, double multiplier);

// What the ending reads of the scene besides the record and the team.
struct MissionEndState {
  bool cleared = false;  // the mission was cleared before
  platform::Json firstClearReward = false;    // a reward record, or false
  platform::Json perfectClearReward = false;  // a reward record, or false
};

bool isNewMission(const MissionEndState& state);
const platform::Json& getFirstClearReward(const MissionEndState& state);
const platform::Json& getPerfectClearReward(const MissionEndState& state);

struct CompletionInput {
  const HeroTeam& team;
  HeroHealth health;
  int trainingXpBonus = 0;            // getTrainingXPBonus: percent
  std::optional<double> devXpBoost;   // developer builds: shown in place of the multiplier
  const platform::Json& missionSpec;  // its forceNextMission and chooseNextMission
  std::optional<int> turfPoints;      // the scene's, when the battle has any
  platform::Json location;            // null without one
  platform::Json turfInfo;
  // getTurfPointForDanger for the scene's danger, asked only without the scene's own points.
  std::function<int()> turfPointsForDanger;
  platform::Json skillUseTable = platform::Json::object();  // getSmoothedSkillUseTable()
};

// Writes a completion's result fields; empties the state's clear rewards into the record.
// Gives isPerfect.
bool writeCompletion(platform::Json& rewards, const CompletionInput& input,
                     MissionEndState& state);

// Writes a failure's result fields: cash 0, no mission key nor recruit, the items, skill
// points, skill unlocks and boosts emptied; alterUnlock and xp stay as earned. Every hero books
// half its earned xp. The mission spec's next-mission fields are cleared.
void writeFailure(platform::Json& rewards, const HeroTeam& team, const HeroHealth& health,
                  platform::Json& missionSpec);

// A clear reward to give when the banner ends, in order: first-clear, then perfect-clear.
struct ClearRewardGift {
  std::string field;  // the record's field it is removed from once given
  platform::Json reward;
  std::optional<int> receiverCharId;  // the reward's charId, else the first hero's
};
std::vector<ClearRewardGift> clearRewardsToGive(const platform::Json& rewards,
                                                std::optional<int> firstHeroCharId);

// The labels of the record's next-mission choices; empty when it holds none.
std::vector<std::string> nextMissionLabels(const platform::Json& rewards);
// The chosen entry (from 0, of nextMissionLabels) becomes forceNextMission; the choices go.
// False, with the record unchanged, for an index outside the choices.
bool chooseNextMission(platform::Json& rewards, std::size_t index);
// The mission id of forceNextMission: the id itself, or a choice's second element.
std::optional<int> nextMissionSid(const platform::Json& forceNextMission);

// Where the game goes when the result overlay closes.
enum class AfterResult {
  AskRetry,     // "Do you want to retry?"
  NextMission,  // "missionRetry", with the next mission set up
  PvpMenu,      // "menu" with the ghost's agentId
  Menu,         // "menu"
};
struct AfterResultInput {
  bool failure = false;
  bool isPvP = false;
  bool hasLocation = false;
  double cost = 0;  // the mission state's; absent counts as 0
  bool hasNextMission = false;
};
AfterResult afterResult(const AfterResultInput& input);

// Books the ending on the stored hero: xp grows by finalXp (rounded up), sp by the earned
// skill points, and the reply's table replaces the stored one when valid.
void bookHeroEnding(CharacterBase& hero, const platform::Json& rewards,
                    const platform::Json& replyRewards);

}  // namespace vostrel::battle
