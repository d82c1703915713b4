#pragma once
// The end of a battle: the player's escape (two prompts, nothing kept), a failure or a
// completion (the result figures written, the record committed, stories and banners played),
// and the hand-over (gotoRewards): the "user" "endMission" request, the heroes' experience and
// skill points booked, the achievements and challenges counted, the progress recorded, the
// result overlay, and the scene that follows. The figures are end_of_mission_rules'; this
// module runs the flow over the scene (MissionEndingHost), its display and its dialogs.
//
// Every operation calls its completion (may be empty) once, when the game has been sent to the
// next scene or the prompts have ended; each is also the place a restarted battle with a
// committed record re-enters (gotoRewards). The object must outlive the flows it starts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/control/battle_overlays.hpp"
#include "battle/control/battle_presenter.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/end_of_mission_rules.hpp"
#include "battle/control/mission_ending_game.hpp"
#include "battle/control/mission_ending_host.hpp"
#include "model/character_base.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

struct MissionEndingUses {
  MissionEndingHost& host;
  MissionEndingGame& game;
  BattlePresenter& presenter;
  Dialogs& dialogs;
  BattleOverlays& overlays;
};

// The record's `team`: four entries, each hero's {charId, id, name, level, xp, sp, isGuest,
// locked, _isKO}, then {} for the empty slots.
platform::Json heroTeamJson(const HeroTeam& team);

class MissionEnding {
 public:
  static constexpr int kSecondPromptMs = 500;
  static constexpr int kEscapeFlashMs = 2000;  // the flash's fade-in; the scene changes midway
  static constexpr int kFailureBannerDelayMs = 1500;
  static constexpr int kCompletionDelayMs = 500;
  static constexpr int kEffectEndMs = 200;
  static constexpr std::uint32_t kFlashColour = 0xFFFFFF;

  static constexpr const char* kMenuScene = "menu";
  static constexpr const char* kRetryScene = "missionRetry";
  static constexpr const char* kEscapeQuestion =
      "Are you sure you want to escape? All rewards will be lost";
  static constexpr const char* kLastChanceQuestion =
      "Last chance, are sure you want to escape? You will lose all rewards";
  static constexpr const char* kEscape = "Escape";
  static constexpr const char* kStay = "Stay";
  static constexpr const char* kCannotGiveUp = "We can't give up now!";
  static constexpr const char* kNextMissionQuestion = "What's next boss?";
  static constexpr const char* kConnectionError = "Connection Error";
  static constexpr const char* kRetry = "Retry";
  static constexpr const char* kQuit = "Quit";
  static constexpr const char* kOnlyRetry = "retry";
  static constexpr const char* kClearTime = "CLEAR TIME:%.2f [SEC]";
  static constexpr const char* kRetryQuestion = "Do you want to retry?";
  static constexpr const char* kGiveUp = "Give up";
  static constexpr const char* kBannerFailed = "phaseBannerFailed";
  static constexpr const char* kBannerComplete = "phaseBannerComplete";
  static constexpr const char* kBannerPerfect = "phaseBannerPerfect";

  explicit MissionEnding(MissionEndingUses uses) : uses_(uses) {}
  MissionEnding(const MissionEnding&) = delete;
  MissionEnding& operator=(const MissionEnding&) = delete;
  ~MissionEnding();

  // Nothing happens unless the player may quit; nothing is committed or sent either way.
  void retireMission(Completion done = {});
  void failMission(Completion done = {});
  void completeMission(Completion done = {});
  void gotoRewards(Completion done = {});

  bool isNewMission() const { return battle::isNewMission(uses_.host.endState()); }
  const platform::Json& getFirstClearReward() const {
    return battle::getFirstClearReward(uses_.host.endState());
  }
  const platform::Json& getPerfectClearReward() const {
    return battle::getPerfectClearReward(uses_.host.endState());
  }
  // Unlocks every "characterLevel" achievement the hero's level has reached; none in tutorial
  // mode.
  void unlockCharacterLevelAchievement(const CharacterBase& hero);

 private:
  void escapeForGood(Completion done);
  void afterFailureBanner(Completion done);
  void giveClearRewards(std::shared_ptr<std::vector<ClearRewardGift>> gifts, std::size_t at,
                        Completion done);
  void onNextMissionChosen(int picked, Completion done);
  void sendEnding(Completion done);
  void onConnectionError(Completion done);
  void onEndingBooked(const platform::Json& result, Completion done);
  void bookHeroes(const platform::Json& replyRewards);
  void countAchievements();
  void showResult(Completion done);
  void afterResult(Completion done);
  // Drops the committed record (after a success, a quit or a give-up nothing stays).
  void commitNoRecord();
  void after(double ms, std::function<void()> task);

  MissionEndingUses uses_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vostrel::battle
