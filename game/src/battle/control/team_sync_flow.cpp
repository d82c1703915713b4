/*
 * Carries a gain from a unit into the gauge as timed sparks and, when that gain crosses the full
 * mark, offers the unit's V-Skill. Control passes from renderTeamSyncUp through launchSpark and
 * sparksLanded to askLeaderSkill, then renderLeaderSkill and offer, mostly by timers and callbacks
 * that check the flow is alive before touching it. The sparks of one gain share a Sparks record
 * that their callbacks keep alive. The host's shield goes up in renderLeaderSkill, and while the
 * flow lives each way out of the dialogs must take it down.
 */
#include "battle/control/team_sync_flow.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/units/character.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"
#include "util/xstring.hpp"

namespace vostrel::battle {

// A gain of 13 gives 2 big sparks and 3 small ones; zero or less gives none.
SparkSplit splitSparks(int increase) {
  if (increase <= 0) return {};
  const int big = increase / TeamSyncFlow::kSparkWorthBig;
  return {big, increase - big * TeamSyncFlow::kSparkWorthBig};
}

// Only the first slot is read, and a boost that is not an integer counts as none.
std::optional<int> leaderBoost(int team, const platform::Json& teamSlots) {
  if (team != C::TEAM::HERO && team != C::TEAM::FRIENDLY) return std::nullopt;
  if (!teamSlots.is_array() || teamSlots.empty() || !teamSlots.front().is_object()) {
    return std::nullopt;
  }
  const auto it = teamSlots.front().find("boost");
  if (it == teamSlots.front().end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}

// One gain's sparks in flight. The completion test reads the values noted at the start: the
// gauge itself is moved by timers while sparks still fly, and is clamped.
struct TeamSyncFlow::Sparks {
  // The unit may vanish while sparks fly, so it is held by a Ref; the plain id beside it still
  // lets the outline and light be restored.
  platform::Ref<Character> unit;
  int unitId = 0;
  double headLift = 0;
  double initial = 0;
  // Not clamped, so it may pass 100: 90 with a gain of 13 gives 103.
  double final = 0;
  int inFlight = 0;  // launched or still to launch, not yet arrived
  TeamSyncDone done;
};

TeamSyncFlow::TeamSyncFlow(TeamSyncHost& host, BattlePresenter& presenter,
                           UnitPresenter& unitPresenter, Dialogs& dialogs, BattleOverlays& overlays)
    : host_(host),
      presenter_(presenter),
      unitPresenter_(unitPresenter),
      dialogs_(dialogs),
      overlays_(overlays) {}

// The timer belongs to the scene and can outlast the flow, hence the check before the task, which
// may use the flow's members.
void TeamSyncFlow::after(double ms, std::function<void()> task) {
  host_.startTimer(
      ms,
      [alive = lifetime_.watch(), task = std::move(task)] {
        if (alive.alive()) task();
      },
      1);
}

void TeamSyncFlow::renderTeamSyncUp(Character& character, const platform::Json& increase,
                                    TeamSyncDone done) {
  if (!increase.is_number()) {
    platform::log("WARN", "team sync gain is not a number: " + increase.dump());
    return done(TeamSyncReply{});
  }
  // More than a whole gauge fills any gauge; the cap also keeps the count of sparks sane.
  const double gain = std::clamp(increase.get<double>(), 0.0, TeamSync::kMax);
  // The cast drops the fraction, so 7.9 counts as 7; a negative gain was clamped to 0 and ends in
  // an empty reply.
  renderTeamSyncUp(character, static_cast<int>(gain), std::move(done));
}

void TeamSyncFlow::renderTeamSyncUp(Character& character, int increase, TeamSyncDone done) {
  const SparkSplit split = splitSparks(increase);
  // Without sparks nothing would ever arrive to call `done`, so the reply is given here.
  if (split.big + split.small == 0) return done(TeamSyncReply{});

  auto sparks = std::make_shared<Sparks>();
  sparks->unit = character;
  sparks->unitId = character.getId();
  // The raw figure: the stat's own value is rounded up, which would lift every short unit.
  const platform::Json height = character.getRawStat("height", 1);
  const double tall = height.is_number() ? height.get<double>() : 1;
  // A unit of height 0.8 gets 40 - 50 * 0.2 = 30 px, one of height 1.2 gets 50.
  sparks->headLift = kHeadLift - kHeightLowering * (1 - tall);
  sparks->initial = host_.teamSyncBar().getTeamSync();
  sparks->final = sparks->initial + increase;
  // The full count is set before the first launch. Counting sparks as they start could reach zero
  // between two of them and end the gain early.
  sparks->inFlight = split.big + split.small;
  sparks->done = std::move(done);

  unitPresenter_.displayEffect(sparks->unitId,
                               EffectCue{.effect = kGainEffect, .color = kGainColor}, {});
  unitPresenter_.tintOutline(sparks->unitId, kGainColor);
  presenter_.setUnitLight(sparks->unitId, std::string(kGainColor));
  presenter_.syncBurst(kFirstBurstDelayMs);

  const auto alive = lifetime_.watch();
  if (split.big > 0) {
    host_.startTimer(
        kSparkEveryMs,
        [this, alive, sparks] {
          if (alive.alive()) launchSpark(sparks, true);
        },
        split.big);
  }
  if (split.small > 0) {
    unitPresenter_.playSound("playBoostTouch", {});
    // The small sparks wait until the big ones have had their turns: after 2 big sparks their
    // timer starts at 100 ms.
    after(split.big * kSparkEveryMs, [this, alive, sparks, count = split.small] {
      host_.startTimer(
          kSparkEveryMs,
          [this, alive, sparks] {
            if (alive.alive()) launchSpark(sparks, false);
          },
          count);
    });
  }
}

// A big spark adds its 5 points by a timer 400 ms after launch, a small one adds its point at
// launch. Arrival, reported by the presenter, only counts down, and the last spark to arrive ends
// the gain whatever its size.
void TeamSyncFlow::launchSpark(const std::shared_ptr<Sparks>& sparks, bool big) {
  if (big) {
    presenter_.syncBurst(kBigSparkLandsMs);
    after(kBigSparkLandsMs, [this] { host_.teamSyncBar().addTeamSync(double(kSparkWorthBig)); });
  } else {
    host_.teamSyncBar().addTeamSync(double(kSparkWorthSmall));
  }
  presenter_.syncSpark(
      SyncSpark{.unitId = sparks->unitId, .big = big, .headLift = sparks->headLift},
      [this, alive = lifetime_.watch(), sparks] {
        if (!alive.alive()) return;
        if (--sparks->inFlight == 0) sparksLanded(sparks);
      });
}

void TeamSyncFlow::sparksLanded(const std::shared_ptr<Sparks>& sparks) {
  unitPresenter_.restoreOutline(sparks->unitId);
  presenter_.setUnitLight(sparks->unitId, std::nullopt);
  Character* unit = sparks->unit.get();
  // Only a gain that crosses the mark leads to the offer: from 90 to 103 does, while a gain
  // started at 100 does not, since the bar was already full.
  const bool filled = sparks->initial < TeamSync::kMax && sparks->final >= TeamSync::kMax;
  if (filled && unit) return askLeaderSkill(*unit, std::move(sparks->done));
  sparks->done(TeamSyncReply{});
}

// Reached both from a gain that filled the bar and from a touch on it, so fullness is tested here
// again.
void TeamSyncFlow::askLeaderSkill(Character& character, TeamSyncDone done) {
  if (!host_.teamSyncBar().isMax()) {
    return after(kNotFullReplyMs, [done] { done(TeamSyncReply{}); });
  }
  after(kOfferDelayMs, [this, unit = platform::Ref<Character>(character), done] {
    // During the delay the unit may have gone or the mission may have come to its end, so both are
    // checked when the timer fires.
    Character* live = unit.get();
    if (!live || host_.shouldMissionFinish()) return done(TeamSyncReply{});
    renderLeaderSkill(*live,
                      [this, alive = lifetime_.watch(), done](std::optional<platform::Json> skill) {
                        if (!alive.alive() || !skill) return done(TeamSyncReply{});
                        useLeaderSkill(std::move(*skill), done);
                      });
  });
}

// The gauge is emptied only here, once the player has accepted and the cut-in is over; a refusal
// leaves it full, and the skill can be asked for again.
void TeamSyncFlow::useLeaderSkill(platform::Json skill, const TeamSyncDone& done) {
  // Emptied and counted before the caller applies the skill in the same action.
  host_.teamSyncBar().setTeamSync(0);
  host_.challenge().unlockVSkillAchievement();
  done(TeamSyncReply{.leaderSkill = std::move(skill)});
}

// A knocked-out unit is turned away before the shield goes up, so that exit has none to take down.
// Otherwise the way leads to the locked notice, to the tutorial and then the offer, or straight to
// the offer.
void TeamSyncFlow::renderLeaderSkill(Character& character, LeaderSkillChosen done) {
  if (character.isKO()) return done(std::nullopt);
  host_.showShield();
  const std::optional<platform::Json> skill = character.getLeaderSkill();
  if (!skill) {
    const platform::Json values{{"name", character.state().name}};
    dialogs_.alert(xstring::interpolate(host_.text(kLockedText), values),
                   [this, alive = lifetime_.watch(), done] {
                     if (alive.alive()) host_.hideShield();
                     done(std::nullopt);
                   });
    return;
  }
  // The first offer of the game explains the bar, but only to a unit that has a V-Skill.
  if (host_.doOnceTutorial(kTutorialKey)) {
    tutorial(character, [this, alive = lifetime_.watch(),
                         unit = platform::Ref<Character>(character), skill = *skill, done] {
      // With the flow gone its members must not be touched, so the shield is left alone and only
      // the captured `done` is called.
      if (!alive.alive()) return done(std::nullopt);
      Character* live = unit.get();
      if (!live) {
        host_.hideShield();
        return done(std::nullopt);
      }
      offer(*live, skill, done);
    });
    return;
  }
  offer(character, *skill, std::move(done));
}

// The story bit plays first and the arrow follows; the bar's anchor is read only then, so the
// arrow uses its position at that moment.
void TeamSyncFlow::tutorial(Character& character, Completion done) {
  host_.showStoryBit(
      character.state().charId, kTutorialStory, [this, alive = lifetime_.watch(), done] {
        if (!alive.alive()) return done();
        const CameraPoint anchor = presenter_.teamSyncAnchor();
        ArrowTarget target;
        target.screen = CameraPoint{anchor.x + kArrowRightOfAnchor, anchor.y - kArrowAboveAnchor};
        presenter_.pointArrow(target, kTutorialArrow, done);
      });
}

void TeamSyncFlow::offer(Character& character, const platform::Json& skill,
                         LeaderSkillChosen done) {
  const platform::Json values{{"name", character.state().name},
                              {"skill", skill.value("name", "")},
                              {"description", skill.value("description", "")}};
  const std::vector<std::string> options{host_.text(kNotNow), host_.text(kLetsDoIt)};
  // Only the id goes into the callbacks, so nothing here depends on the unit outliving the dialog.
  const int unitId = character.getId();
  dialogs_.select(xstring::interpolate(host_.text(kOfferText), values), options,
                  [this, alive = lifetime_.watch(), unitId, skill, done](int picked) {
                    if (!alive.alive()) return done(std::nullopt);
                    // Options count from 1, so 2 is the second entry of `options`; any other
                    // number is a refusal.
                    if (picked != kLetsDoItOption) {
                      host_.hideShield();
                      return done(std::nullopt);
                    }
                    // The shield stays up through this delay and the cut-in, and comes down just
                    // before the skill is handed on.
                    after(kCutInDelayMs, [this, unitId, skill, done] {
                      unitPresenter_.playSound("playLeader", {});
                      presenter_.leaderCutIn(unitId,
                                             [this, alive = lifetime_.watch(), skill, done] {
                                               if (alive.alive()) host_.hideShield();
                                               done(skill);
                                             });
                    });
                  });
}

void TeamSyncFlow::addMissionBoost(int boost, Character* character, Completion done) {
  // Both ends of the range are kept; a kind outside it is logged and `done` runs at once.
  if (boost < C::BOOSTS::KINDS::ATTACK || boost > C::BOOSTS::KINDS::MAX) {
    platform::log("INFO", "boost kind " + std::to_string(boost) + " is not kept for the mission");
    return done();
  }
  platform::Json& kept = host_.missionBoosts();
  // Anything but an array, such as a null before the first boost, is replaced by an empty list,
  // since push_back needs one.
  if (!kept.is_array()) kept = platform::Json::array();
  kept.push_back(boost);
  host_.popBoostMarker(character, boost, std::move(done));
}

// The picked kind is only reported; keeping it for the mission takes a separate call to
// addMissionBoost.
void TeamSyncFlow::renderBoostRoulette(TeamSyncDone done) {
  overlays_.boostRoulette([done](int kind) { done(TeamSyncReply{.boost = kind}); });
}

}  // namespace vostrel::battle
