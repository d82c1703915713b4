#pragma once
// What a battle earns: the `rewards` record the scene keeps from set-up to the end of the
// mission, and the one reward given at a time (`MissionReward`: a trigger's `reward`, an
// object's `drop`, a first-clear or perfect-clear reward).
//
// The record stays JSON, since it goes to the server and into the save unchanged; per-hero
// maps are keyed by the charId written as text ("10"), and guests never appear in them.
// giveReward presents and books one reward and calls its completion once on every path; the
// addReward* calls only book. The object must outlive the presentations it starts.
#include <optional>
#include <string>

#include "battle/control/battle_presenter.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/mission_rewards_host.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// One reward, as the mission file, a trigger or a drop gives it: a record with one kind's key.
using MissionReward = platform::Json;

// The kinds of a MissionReward, in the order they are looked for: the first present acts.
enum class RewardKind {
  Cash,
  MissionKey,
  SkillPoint,
  Item,
  Recruit,
  SkillUnlock,
  AlterUnlock,
  XpBoost,
  Booster,
  SecretTape,
};

// The first kind the reward holds; a field of the wrong type counts as absent, so the next
// kind is tried. None for a reward of no known kind (or no record at all).
std::optional<RewardKind> rewardKind(const MissionReward& reward);

// The whole number under the key, as ids are; none when absent, of another type, or no int.
std::optional<int> rewardId(const MissionReward& reward, const char* key);

// The record at set-up for a battle with nothing committed: the empty fields, then every field
// of the mission file's `rewards` copied over them (unknown ones travel to the server as they
// are). A mission `rewards` that is no record adds nothing.
platform::Json makeRewardsRecord(const platform::Json& missionRewards);

// The forms of the record's booked fields.
enum class FieldForm { Number, Map, List };

struct MissionRewardsUses {
  MissionRewardsHost& host;
  BattlePresenter& presenter;
  Dialogs& dialogs;
};

class MissionRewards {
 public:
  static constexpr int kCashCountMs = 100;
  static constexpr int kStampMs = 2000;
  static constexpr int kSkillIconMs = 500;
  static constexpr int kSkillPointsPerReward = 1;  // whatever the reward's `sp` says

  static constexpr const char* kMissionKeyPrefix = "MissionKey:";
  static constexpr const char* kMissionKeyNote = "\n* must clear this mission receive";
  static constexpr const char* kSkillPointText = "Agent %(name)s earned a Skill Point";
  static constexpr const char* kNamePrefix = "Name:";
  static constexpr const char* kRecruitText =
      "Agent %(name) wants to team up\n* must clear this mission join";
  static constexpr const char* kSkillUnlockText =
      "Agent %(name) unlocked a new skill\n* must clear this mission learn";
  static constexpr const char* kAlterUnlockText =
      "Congratulations!\nAgent %(name) unlocked a new mode!";
  static constexpr const char* kSecretTapeText =
      "Found a Secret Microfilm!\nmust return to H.Q. to determine value\n* Not lost when "
      "failing/retiring a mission";
  static constexpr const char* kMissingRewardText = "Missing Reward";

  explicit MissionRewards(MissionRewardsUses uses) : uses_(uses) {}
  MissionRewards(const MissionRewards&) = delete;
  MissionRewards& operator=(const MissionRewards&) = delete;

  // Presents and books one reward. `character` receives it (may be none); `onComplete` (may
  // be empty) runs once the presentation has ended and the reward banner has closed.
  void giveReward(Character* character, const MissionReward& reward, Completion onComplete);

  // Books `xp` for every hero of the team, fallen ones included; guests book nothing. Each
  // hero books the full amount: it is not shared out.
  void addRewardXp(int xp);
  // Books `xp` for the unit with the same token id, unless it is a guest.
  void addRewardXpToCharacter(const Character& character, int xp);
  void addRewardCash(double amount);
  // Keeps the new key in place of any earlier one; true when none was held before.
  bool addRewardMissionKey(const std::string& missionKey);
  // Books the points for the unit, unless it is a guest.
  void addRewardSkillPoints(const Character& character, int skillPoints);
  // Books the first locked attack skill of that id (1-based position in `skillInfo`); false
  // when the unit has none locked. A skill already booked is booked again.
  bool addRewardSkillUnlock(const Character& character, int skillId);
  // Books the alter form unless the unit's `alterList` holds it already.
  bool addRewardAlterUnlock(const Character& character, int alterId);
  // Appends a copy of the item record.
  void addRewardItem(const platform::Json& item);
  // Books the recruit (in place of an earlier one) unless the player owns that character.
  bool addRewardCharacter(int characterId);

 private:
  // The unit named by the reward's `charId`; none when it names none.
  Character* receiverByCharId(const MissionReward& reward) const;
  void giveSkillPoint(Character* receiver, Completion done);
  void giveUnlock(Character* receiver, bool booked, const char* text, Completion done);
  // The top-secret stamp, then the alert; `done` when the alert is dismissed.
  void stampThenAlert(const std::string& message, Completion done);
  // The record's field of that name, made the empty form when it holds another.
  platform::Json& field(const char* name, FieldForm form);

  MissionRewardsUses uses_;
};

}  // namespace vostrel::battle
