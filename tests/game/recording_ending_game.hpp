/*
 * Stands in for the running game when a battle's ending asks it for state, bookings or a scene
 * change. Most calls that would change something append one line of text to a list shared with the
 * rest of the test, so the order of the lines is the order of the calls. Rewards and request
 * payloads are also kept whole, the latest replacing the one before. Hero lookups read the same
 * map that hero updates write, so a later lookup sees an earlier update.
 */
#pragma once
// The game's side of the end of a headless battle: every booking, request and scene change
// noted in the battle host's call list, the server's "endMission" answered at once with a
// reply the test may change, the player's heroes a map the test fills.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/battle_challenge.hpp"
#include "battle/control/mission_ending_game.hpp"
#include "model/character_base.hpp"
#include "platform/json.hpp"

namespace vostrel::testing {

class RecordingEndingGame final : public battle::MissionEndingGame {
 public:
  RecordingEndingGame(const platform::Json& state, std::vector<std::string>& calls,
                      battle::BattleChallenge& tracker)
      : state_(state), calls_(calls), tracker_(tracker) {}

  platform::Json missionState() const override { return state_; }
  int getTrainingXPBonus() const override { return 0; }
  std::optional<double> devXpBoost() const override { return std::nullopt; }
  int getTurfPointForDanger(int) const override { return 0; }
  std::optional<platform::Json> storedSkillUseTable(int charId) const override {
    const auto hero = heroes.find(charId);
    if (hero == heroes.end()) return std::nullopt;
    return hero->second.skillUseTable;
  }
  void commitMissionRewards(const platform::Json& rewards) override {
    committed = rewards;
    // A null record gets its own wording because `committed` also starts out null: only the list
    // tells "committed nothing" from "never called".
    calls_.push_back(rewards.is_null() ? "commitMissionRewards none" : "commitMissionRewards");
  }
  void clearMissionState() override { calls_.push_back("clearMissionState"); }
  platform::Json teamForServer(const platform::Json& team) const override { return team; }
  // Answers before it returns, so `reply` and `replyError` must be set beforehand. The call is
  // noted and the payload kept first, which puts anything `done` books after the request in the
  // list. The same answer serves any service and action.
  void requestServer(const std::string& service, const std::string& action,
                     const platform::Json& payload, battle::ServerReply done) override {
    calls_.push_back("requestServer " + service + " " + action);
    sent = payload;
    done(replyError, reply);
  }
  // Hands out a copy: changes to it reach `heroes` only through updateCharacter.
  std::optional<CharacterBase> getPlayerCharacter(int charId) const override {
    const auto hero = heroes.find(charId);
    if (hero == heroes.end()) return std::nullopt;
    return hero->second;
  }
  void updateCharacter(const CharacterBase& hero) override {
    heroes[hero.charId] = hero;
    calls_.push_back("updateCharacter " + std::to_string(hero.charId));
  }
  void commitTutorialsLocally() override {}
  void commitAchievementsLocally() override {}
  // The two flags are written independently: "beta.12" with both set gives "updateMissionsProgress
  // beta.12 successful perfect", with neither just "updateMissionsProgress beta.12".
  void updateMissionsProgress(const std::string& sid, bool successful, bool perfect) override {
    calls_.push_back("updateMissionsProgress " + sid + (successful ? " successful" : "") +
                     (perfect ? " perfect" : ""));
  }
  void setupMission(const platform::Json& entry, const platform::Json&,
                    const platform::Json&) override {
    calls_.push_back("setupMission " + entry.dump());
  }
  platform::Json agencyLocation() const override { return platform::Json(); }

  battle::BattleChallenge& challenge() override { return tracker_; }
  bool isTutorialMode() const override { return false; }
  platform::Json achievementRows() const override { return platform::Json::array(); }
  bool isAchievementUnlocked(const std::string&) override { return false; }
  void unlockAchievement(const std::string& id) override {
    calls_.push_back("unlockAchievement " + id);
  }
  int levelForXp(std::int64_t) const override { return 1; }

  double sendMissionEnd(const std::string&) override { return 0; }
  bool isDispMissionClearTime() const override { return false; }

  void gotoScene(const std::string& name, const platform::Json&) override {
    calls_.push_back("gotoScene " + name);
  }
  void showLoadingTips() override { calls_.push_back("showLoadingTips"); }

  // The server's answer to the ending: an error text, and the result record.
  std::string replyError;
  platform::Json reply = {{"rewards", platform::Json::object()}};
  platform::Json sent;       // the last request's payload
  platform::Json committed;  // the last record committed (null: none kept)
  // Keyed by charId. An entry filled in under another key would not be replaced by
  // updateCharacter, which would add a second one.
  std::map<int, CharacterBase> heroes;

 private:
  // These three are references, so their owners must outlive this object; a state changed between
  // calls shows in the next missionState().
  const platform::Json& state_;
  std::vector<std::string>& calls_;
  battle::BattleChallenge& tracker_;
};

}  // namespace vostrel::testing
