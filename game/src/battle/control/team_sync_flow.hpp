#pragma once
// The team-sync side of an action: the sparks that carry a hero's gain into the bar, the
// V-Skill offer when the gain fills it (or the player taps the full bar), its dialog and
// cut-in, and the boosts a battle can win. Every operation ends with one call of its
// completion; the reply says what the caller goes on with. Its timers are the scene's, so they
// end with the scene; once the flow itself has gone, nothing it started runs any more.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/control/battle_overlays.hpp"
#include "battle/control/battle_presenter.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/team_sync_host.hpp"
#include "battle/units/unit_presenter.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// What the offer hands on: at most one of the two. Empty: nothing happens.
struct TeamSyncReply {
  // The unit's leader-skill reference, as getLeaderSkill gives it, chosen for use.
  std::optional<platform::Json> leaderSkill{};
  // A boost kind (C::BOOSTS::KINDS) won in the boost roulette.
  std::optional<int> boost{};
  bool empty() const { return !leaderSkill && !boost; }
};
using TeamSyncDone = BasicCompletion<TeamSyncReply>;
using LeaderSkillChosen = BasicCompletion<std::optional<platform::Json>>;

// A gain split into sparks worth 5 and sparks worth 1.
struct SparkSplit {
  int big = 0;
  int small = 0;
};
SparkSplit splitSparks(int increase);

// The leader's boost kind (team slot 1's `boost`) for the hero and friendly teams; nothing for
// any other team or when the slot names none.
std::optional<int> leaderBoost(int team, const platform::Json& teamSlots);

class TeamSyncFlow {
 public:
  static constexpr int kSparkWorthBig = 5;
  static constexpr int kSparkWorthSmall = 1;
  static constexpr int kSparkEveryMs = 50;
  static constexpr int kFirstBurstDelayMs = 200;
  static constexpr int kBigSparkLandsMs = 400;   // its burst and its 5 points, after it starts
  static constexpr double kHeadLift = 40;        // px above the unit, for a unit of height 1
  static constexpr double kHeightLowering = 50;  // px lower per unit of height under 1
  static constexpr int kGainEffect = 1;
  static constexpr const char* kGainColor = "yellowDark";
  static constexpr int kNotFullReplyMs = 100;
  static constexpr int kOfferDelayMs = 500;
  static constexpr int kCutInDelayMs = 250;
  // The arrow of the first offer points at the bar's label.
  static constexpr double kArrowRightOfAnchor = 240;
  static constexpr double kArrowAboveAnchor = 5;
  static constexpr const char* kTutorialKey = "mission:leaderSkill:01";
  static constexpr const char* kTutorialStory = "teamSync:10";
  static constexpr const char* kTutorialArrow = "teamSync:20";
  static constexpr const char* kLockedText = "%(name)s's V-Skill is LOCKED";
  static constexpr const char* kOfferText =
      "Use %(name)s's V-Skill \"%(skill)s\"?\n\n%(description)s";
  static constexpr const char* kNotNow = "Not now";
  static constexpr const char* kLetsDoIt = "Let's do it";
  static constexpr int kLetsDoItOption = 2;  // counted from 1

  TeamSyncFlow(TeamSyncHost& host, BattlePresenter& presenter, UnitPresenter& unitPresenter,
               Dialogs& dialogs, BattleOverlays& overlays);
  TeamSyncFlow(const TeamSyncFlow&) = delete;
  TeamSyncFlow& operator=(const TeamSyncFlow&) = delete;

  // The sparks of an action's gain (> 0), then the offer when they fill the bar; `done` gets
  // the offer's reply, or an empty one.
  void renderTeamSyncUp(Character& character, int increase, TeamSyncDone done);
  // A gain read from data: anything but a number is logged as "WARN" and ignored, with an
  // empty reply; a number is taken whole, at most a full gauge.
  void renderTeamSyncUp(Character& character, const platform::Json& increase, TeamSyncDone done);
  // Offers the unit its V-Skill when the gauge is full and the battle goes on; the gauge
  // empties and the achievement counts before `done` gets the skill.
  void askLeaderSkill(Character& character, TeamSyncDone done);
  // The dialog and the cut-in; `done` gets the skill when the player chose to use it.
  void renderLeaderSkill(Character& character, LeaderSkillChosen done);

  // Keeps a won good boost kind for the mission and pops its marker; the bad kinds are
  // ignored. `done` once the marker has popped (at once when nothing was kept).
  void addMissionBoost(int boost, Character* character, Completion done = {});
  std::optional<int> getLeaderBoost(int team) const { return leaderBoost(team, host_.team()); }
  // Opens the boost roulette; `done` gets {boost} with the kind picked, bad kinds included.
  void renderBoostRoulette(TeamSyncDone done);

 private:
  struct Sparks;
  void launchSpark(const std::shared_ptr<Sparks>& sparks, bool big);
  void sparksLanded(const std::shared_ptr<Sparks>& sparks);
  void useLeaderSkill(platform::Json skill, const TeamSyncDone& done);
  void offer(Character& character, const platform::Json& skill, LeaderSkillChosen done);
  void tutorial(Character& character, Completion done);
  // Runs `task` after `ms` on the scene's timers, unless the flow has gone by then.
  void after(double ms, std::function<void()> task);

  TeamSyncHost& host_;
  BattlePresenter& presenter_;
  UnitPresenter& unitPresenter_;
  Dialogs& dialogs_;
  BattleOverlays& overlays_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::battle
