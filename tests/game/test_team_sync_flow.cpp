// The team-sync flow over a fake scene with real units and the real gauge: the sparks of a
// gain and what they add, the offer when they fill the bar, its dialog, tutorial and cut-in,
// the locked and knocked-out cases, the end of the mission, and the boosts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/control/recording_battle_presenter.hpp"
#include "battle/control/team_sync_flow.hpp"
#include "battle_harness_fixture.hpp"
#include "platform/timer.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::TeamSyncFlow;
using battle::TeamSyncReply;
using Json = platform::Json;

// The fake loop's clock moves in steps of this size, so a time checked in these tests is exact to
// 10 ms.
constexpr double kStepMs = 10;
constexpr int kLeaderSkillId = 9001;

// The bar's display: each refresh noted; the burst's full look comes at once.
class ShownBar : public battle::TeamSyncPresenter {
 public:
  void refresh(double value) override { shown.push_back(value); }
  void playFullBurst(Completion refreshDue) override {
    ++bursts;
    // The refresh comes back inside the call, so a full gauge and its full look are never apart in
    // time here. The recording presenter's test covers the delay.
    refreshDue();
  }
  std::vector<double> shown;
  int bursts = 0;
};

// Every choice answered with `choice` (counted from 1), or kept until answer() when `hold`.
class ScriptedDialogs : public battle::Dialogs {
 public:
  // The log is the scene's `calls`, held by reference, so dialogs and scene calls end up in one
  // sequence whose order can be compared.
  explicit ScriptedDialogs(std::vector<std::string>& log) : log_(log) {}
  void alert(const std::string& message, Completion dismissed) override {
    log_.push_back("alert " + message);
    dismissed();
  }
  // Answers yes without a log line, so a confirm would not show up in the compared sequences.
  void confirm(const std::string&, BasicCompletion<bool> answered) override { answered(true); }
  void select(const std::string& message, const std::vector<std::string>& options,
              BasicCompletion<int> picked) override {
    // Message and options become one line, as in "select ... | Not now | Let's do it". A changed
    // wording or order of options fails the comparison.
    std::string line = "select " + message;
    for (const std::string& option : options) line += " | " + option;
    log_.push_back(line);
    if (hold) {
      kept = picked;
      return;
    }
    picked(choice);
  }
  void answer(int option) { kept(option); }

  // Taken from the flow's own constant, so the default answer accepts the offer. Tests that refuse
  // set it to 1.
  int choice = TeamSyncFlow::kLetsDoItOption;
  bool hold = false;
  BasicCompletion<int> kept;

 private:
  std::vector<std::string>& log_;
};

// Each overlay answers before its call returns, so a flow step that opens one goes on in the same
// call.
class RouletteOverlays : public battle::BattleOverlays {
 public:
  void counterGame(const Json&, battle::OverlayAnswer done) override { done(Json::object()); }
  void boostRoulette(BasicCompletion<int> picked) override { picked(kind); }
  void settingsTop(Completion closed) override { closed(); }
  void missionResult(const Json&, battle::OverlayAnswer closed) override { closed(Json()); }
  int kind = C::BOOSTS::KINDS::SPEED;
};

// The scene as the flow sees it, its calls in one log with the dialogs' and the tracker's.
class SyncScene : public battle::TeamSyncHost {
 public:
  SyncScene() : world({"S...E"}) {
    // The offer's text is built from these values: "Use Adam's V-Skill "KEEP COOL"?" followed by
    // "Attack up." Changing them here changes the lines that the tests expect.
    hero().state().name = "Adam";
    hero().state().skillInfo["leader"] = {
        {"id", kLeaderSkillId}, {"name", "KEEP COOL"}, {"description", "Attack up."}};
    presenter.syncAnchor = {100, 20};
  }

  Character& hero() { return *world.mover; }

  // The loop: the next-tick queue and the timers, a few ms at a time, until both are idle.
  void run(double maxMs = 20000) {
    // The limit keeps a timer that repeats for ever from hanging the test: at 10 ms a turn the
    // loop gives up after about 2000 turns.
    for (double spent = 0; spent <= maxMs; spent += kStepMs) {
      // The queue is emptied before the idle check, since a queued task may start a timer and the
      // scene would otherwise look idle too early.
      world.scheduler.settle();
      if (world.scheduler.pending() == 0 && timers.count() == 0) break;
      timers.update(timers.now() + kStepMs);
    }
    world.scheduler.settle();
  }
  // Unlike `run()`, this passes the whole time even when the scene is idle: 100 ms is ten steps.
  // The last `settle()` runs what the final step has queued, so checks that follow see its
  // effects.
  void advance(double ms) {
    for (double spent = 0; spent < ms; spent += kStepMs) {
      world.scheduler.settle();
      timers.update(timers.now() + kStepMs);
    }
    world.scheduler.settle();
  }
  // Matches the start of a line, so "syncSpark 1 big" also counts "syncSpark 1 big 15". A prefix
  // ending in an id would match longer ids as well, 1 and 12 alike.
  std::size_t countOf(const std::vector<std::string>& lines, const std::string& prefix) const {
    return static_cast<std::size_t>(std::ranges::count_if(
        lines, [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // Three logs are searched by these helpers: `logged` the scene's calls, `shown` the battle
  // presenter's, and `unitShown` the unit presenter's.
  std::size_t logged(const std::string& prefix) const { return countOf(calls, prefix); }
  std::size_t shown(const std::string& prefix) const { return countOf(presenter.calls, prefix); }
  std::size_t unitShown(const std::string& prefix) const {
    return countOf(world.presenter.calls, prefix);
  }

  // --- TeamSyncHost
  battle::TeamSync& teamSyncBar() override { return gauge; }
  // An empty value means the mission goes on.
  std::optional<battle::MissionFinish> shouldMissionFinish() override { return finish; }
  void showShield() override { calls.push_back("showShield"); }
  void hideShield() override { calls.push_back("hideShield"); }
  bool doOnceTutorial(const std::string& key) override {
    calls.push_back("tutorial " + key);
    // `insert` reports true just for a key that was not in the set, so a tutorial is due once. The
    // line above logs each question, also when the answer is no.
    return seen.insert(key).second;
  }
  void showStoryBit(int charId, const std::string& textKey, Completion closed) override {
    calls.push_back("storyBit " + std::to_string(charId) + " " + textKey);
    closed();
  }
  std::string text(const std::string& key) const override { return key; }
  battle::BattleChallenge& challenge() override { return tracker; }
  // Handed out by reference, so boosts added by the flow can be read from `boosts` afterwards.
  Json& missionBoosts() override { return boosts; }
  const Json& team() const override { return teamSlots; }
  void popBoostMarker(Character* unit, int kind, Completion done) override {
    calls.push_back("popBoost " + std::to_string(unit ? unit->getId() : 0) + " " +
                    std::to_string(kind));
    // Completes on a later tick rather than inside the call, so a test must let the scheduler run
    // before counting completions. A null unit is logged as 0.
    world.scheduler.later([done] { done(); });
  }
  // The flow's timers go into the scene's own `timers`, which is how `run()` knows whether one is
  // still active.
  platform::TimerHandle startTimer(double ms, std::function<void()> task, int iterations) override {
    return timers.start(
        ms, [task = std::move(task)](const platform::TimerEvent&) { task(); }, iterations);
  }

  // The order of these members is needed: the presenter takes the scheduler and timers, the
  // dialogs and tracker write to `calls`, and the flow takes nearly all of them, so it comes last.
  UnitWorld world;
  platform::Timers timers;
  battle::RecordingBattlePresenter presenter{world.scheduler, timers};
  ShownBar bar;
  battle::TeamSync gauge{bar};
  std::vector<std::string> calls;
  ScriptedDialogs dialogs{calls};
  RecordingBattleChallenge tracker{calls};
  RouletteOverlays overlays;
  std::optional<battle::MissionFinish> finish;
  std::set<std::string> seen{TeamSyncFlow::kTutorialKey};  // the tutorial has been seen
  Json boosts = Json::array();
  // A team of one slot whose leader carries the DEFENSE boost, the value read back by the leader
  // boost test.
  Json teamSlots = Json::array({{{"charId", kHeroId}, {"boost", C::BOOSTS::KINDS::DEFENSE}}});
  TeamSyncFlow flow{*this, presenter, world.presenter, dialogs, overlays};
};

// A reply callback that counts its calls and keeps the last reply, with the gauge it saw.
struct Replies {
  int count = 0;
  TeamSyncReply last;
  // -1 cannot be a gauge value, so it marks a reply that never came.
  double gaugeSeen = -1;
  // The callback holds `this` and the scene by reference, so both must outlive the run that may
  // call it.
  battle::TeamSyncDone done(SyncScene& scene) {
    return [this, &scene](TeamSyncReply reply) {
      ++count;
      last = std::move(reply);
      // Read at the moment of the reply, which shows whether the gauge was emptied before the
      // skill was handed on. A read after the run could not tell.
      gaugeSeen = scene.gauge.getTeamSync();
    };
  }
};

TEST(TeamSync, AGainFliesAsSparksOfFiveAndOneWithOneCueForTheOnes) {
  struct Case {
    int gain;
    int big, small, cues;
  };
  // 12 is two sparks of five and two of one. The ones share a single cue however many they are, so
  // 3 gives one cue and 10, with no ones, gives none.
  const Case cases[] = {{12, 2, 2, 1}, {10, 2, 0, 0}, {3, 0, 3, 1}, {1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    SyncScene scene;
    scene.gauge.setTeamSync(20);
    Replies replies;
    scene.flow.renderTeamSyncUp(scene.hero(), c.gain, replies.done(scene));
    scene.run();
    const int id = scene.hero().getId();
    EXPECT_EQ(scene.shown("syncSpark " + std::to_string(id) + " big"), std::size_t(c.big));
    EXPECT_EQ(scene.shown("syncSpark " + std::to_string(id) + " small"), std::size_t(c.small));
    EXPECT_EQ(scene.unitShown("playSound playBoostTouch"), std::size_t(c.cues));
    // The first burst, then one per big spark as it lands.
    EXPECT_EQ(scene.shown("syncBurst 200"), 1u);
    EXPECT_EQ(scene.shown("syncBurst 400"), std::size_t(c.big));
    // All sparks together add exactly the gain: 20 + 12 = 32.
    EXPECT_EQ(scene.gauge.getTeamSync(), 20 + c.gain);
    EXPECT_EQ(replies.count, 1);
    EXPECT_TRUE(replies.last.empty());
    EXPECT_EQ(scene.logged("select"), 0u);
  }
}

TEST(TeamSync, TheUnitGlowsWhileItsSparksFlyAndGetsItsOwnLookBackOnArrival) {
  SyncScene scene;
  scene.hero().state().stats["height"] = 0.5;
  Replies replies;
  // 6 makes one big spark and one small, so there is a time when one has been sent and the other
  // is still to land.
  scene.flow.renderTeamSyncUp(scene.hero(), 6, replies.done(scene));
  const std::string id = std::to_string(scene.hero().getId());
  // No time has passed yet, so the glow, the outline and the light must begin within the call
  // itself.
  EXPECT_EQ(scene.unitShown("displayEffect " + id + " 1 yellowDark"), 1u);
  EXPECT_EQ(scene.unitShown("tintOutline " + id + " yellowDark"), 1u);
  EXPECT_EQ(scene.shown("light " + id + " yellowDark"), 1u);
  scene.advance(100);  // the big spark is out, the last small one not yet
  EXPECT_EQ(scene.shown("syncSpark " + id + " big 15"), 1u);  // 40 px less 50 x (1 - 0.5)
  EXPECT_EQ(scene.unitShown("restoreOutline"), 0u);
  scene.run();
  EXPECT_EQ(scene.unitShown("restoreOutline " + id), 1u);
  EXPECT_EQ(scene.shown("light " + id + " default"), 1u);
  EXPECT_EQ(replies.count, 1);
}

TEST(TeamSync, FillingTheBarOffersTheVSkillOnceTheLastSparkHasLanded) {
  SyncScene scene;
  scene.gauge.setTeamSync(95);
  Replies replies;
  // 95 + 12 passes 100. The first spark of five already fills the bar, which leaves another five
  // and two ones to land on a full gauge.
  scene.flow.renderTeamSyncUp(scene.hero(), 12, replies.done(scene));
  scene.advance(700);  // the gauge is full, but the small sparks still fly
  EXPECT_EQ(scene.gauge.getTeamSync(), 100);
  EXPECT_EQ(scene.bar.bursts, 1);
  // A dialog now would open over sparks still in flight, so being full is not enough: the offer
  // waits for the end of the gain.
  EXPECT_EQ(scene.logged("select"), 0u);
  scene.run();
  ASSERT_EQ(scene.logged("select"), 1u);
  EXPECT_EQ(replies.count, 1);
  ASSERT_TRUE(replies.last.leaderSkill);
  EXPECT_EQ(replies.last.leaderSkill->value("id", 0), kLeaderSkillId);
  EXPECT_FALSE(replies.last.boost);
}

TEST(TeamSync, LetsDoItEmptiesTheGaugeAndCountsTheAchievementBeforeTheSkillIsHandedOn) {
  SyncScene scene;
  scene.gauge.setTeamSync(100);
  Replies replies;
  scene.flow.askLeaderSkill(scene.hero(), replies.done(scene));
  scene.run();
  ASSERT_EQ(replies.count, 1);
  ASSERT_TRUE(replies.last.leaderSkill);
  // The receiver of the skill already sees an empty gauge, so the same filling cannot be spent
  // twice.
  EXPECT_EQ(replies.gaugeSeen, 0);
  // The whole log is compared, so an extra call fails as well. The tutorial is asked about but
  // marked as seen, hence no story bit. The shield is down and the achievement counted by the end
  // of the offer.
  const std::vector<std::string> expected{
      "showShield", "tutorial mission:leaderSkill:01",
      "select Use Adam's V-Skill \"KEEP COOL\"?\n\nAttack up. | Not now | Let's do it",
      "hideShield", "challenge vSkill"};
  EXPECT_EQ(scene.calls, expected);
  EXPECT_EQ(scene.shown("leaderCutIn " + std::to_string(scene.hero().getId())), 1u);
  EXPECT_EQ(scene.unitShown("playSound playLeader"), 1u);
}

TEST(TeamSync, NotNowKeepsTheBarFullAndALaterTapOffersAgain) {
  SyncScene scene;
  scene.gauge.setTeamSync(100);
  // Options count from 1, so this is "Not now".
  scene.dialogs.choice = 1;
  Replies replies;
  scene.flow.askLeaderSkill(scene.hero(), replies.done(scene));
  scene.run();
  EXPECT_EQ(replies.count, 1);
  EXPECT_TRUE(replies.last.empty());
  EXPECT_EQ(scene.gauge.getTeamSync(), 100);
  // A refusal must lower the shield too, or it would stay up after the dialog has closed.
  EXPECT_EQ(scene.logged("hideShield"), 1u);
  EXPECT_EQ(scene.shown("leaderCutIn"), 0u);
  EXPECT_EQ(scene.logged("challenge"), 0u);

  scene.dialogs.choice = TeamSyncFlow::kLetsDoItOption;
  // A fresh counter, so the empty reply to the refusal cannot be mistaken for the answer to this
  // offer.
  Replies later;
  scene.flow.askLeaderSkill(scene.hero(), later.done(scene));
  scene.run();
  EXPECT_EQ(scene.logged("select"), 2u);
  EXPECT_TRUE(later.last.leaderSkill);
}

// The offer belongs to the gain that fills the bar. Here the gauge is at 100 beforehand, so the
// sparks add no offer; tapping the bar is what brings it back.
TEST(TeamSync, AFullGaugeGainingMoreMakesNoOffer) {
  SyncScene scene;
  scene.gauge.setTeamSync(100);
  Replies replies;
  scene.flow.renderTeamSyncUp(scene.hero(), 6, replies.done(scene));
  scene.run();
  EXPECT_EQ(replies.count, 1);
  EXPECT_TRUE(replies.last.empty());
  EXPECT_EQ(scene.gauge.getTeamSync(), 100);
  EXPECT_EQ(scene.logged("select"), 0u);
  EXPECT_EQ(scene.logged("showShield"), 0u);
}

TEST(TeamSync, TheLastEnemyDownInTheSameActionLeavesNoDialogAndTheBarFull) {
  SyncScene scene;
  scene.gauge.setTeamSync(90);
  // The finish is set before the gain, so the flow meets an ended mission when 90 + 10 fills the
  // bar. The gauge keeps its 100, and the empty log also rules out the shield and the tutorial.
  scene.finish = battle::MissionFinish{.isComplete = true};
  Replies replies;
  scene.flow.renderTeamSyncUp(scene.hero(), 10, replies.done(scene));
  scene.run();
  EXPECT_EQ(replies.count, 1);
  EXPECT_TRUE(replies.last.empty());
  EXPECT_EQ(scene.gauge.getTeamSync(), 100);
  EXPECT_TRUE(scene.calls.empty());
}

TEST(TeamSync, BelowFullTheOfferRepliesEmptyAfterAShortPause) {
  SyncScene scene;
  scene.gauge.setTeamSync(60);
  Replies replies;
  scene.flow.askLeaderSkill(scene.hero(), replies.done(scene));
  // At 50 ms there is no reply yet. A caller must not count on an answer inside the call, even
  // when there is no offer to make.
  scene.advance(50);
  EXPECT_EQ(replies.count, 0);
  scene.run();
  EXPECT_EQ(replies.count, 1);
  EXPECT_TRUE(replies.last.empty());
  EXPECT_TRUE(scene.calls.empty());
}

TEST(TeamSync, AUnitThatCannotUseItsVSkillIsToldItIsLocked) {
  struct Case {
    std::string name;
    bool amnesia;
  };
  for (const Case& c : {Case{"amnesia", true}, Case{"no leader skill", false}}) {
    SCOPED_TRACE(c.name);
    SyncScene scene;
    scene.seen.clear();  // the first offer of the game
    // Two separate causes lead to the same alert: a status that blocks the skill, and a unit that
    // has no leader skill at all.
    if (c.amnesia) {
      scene.hero().state().statusEffects.set(battle::Status::Amnesia, {});
    } else {
      scene.hero().state().skillInfo.erase("leader");
    }
    scene.gauge.setTeamSync(100);
    Replies replies;
    scene.flow.askLeaderSkill(scene.hero(), replies.done(scene));
    scene.run();
    EXPECT_EQ(replies.count, 1);
    // The reply still comes, though empty, so the turn that waits for it can go on.
    EXPECT_TRUE(replies.last.empty());
    EXPECT_EQ(scene.gauge.getTeamSync(), 100);
    // No tutorial for it: the first real offer still gets one.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"showShield", "alert Adam's V-Skill is LOCKED",
                                                     "hideShield"}));
  }
}

TEST(TeamSync, AKnockedOutUnitGetsNoOffer) {
  SyncScene scene;
  scene.gauge.setTeamSync(100);
  // `hp.black` raised to the hero's whole maximum makes `isKO()` true, which the ASSERT confirms
  // before the flow is tried.
  scene.hero().state().hp.black = scene.hero().getHpMax().number();
  ASSERT_TRUE(scene.hero().isKO());
  Replies replies;
  scene.flow.askLeaderSkill(scene.hero(), replies.done(scene));
  scene.run();
  EXPECT_EQ(replies.count, 1);
  EXPECT_TRUE(replies.last.empty());
  EXPECT_EQ(scene.gauge.getTeamSync(), 100);
  // Not even the LOCKED alert appears, unlike for a unit that merely cannot use its skill.
  EXPECT_TRUE(scene.calls.empty());
}

TEST(TeamSync, TheFirstOfferOfTheGameExplainsTheBarFirst) {
  SyncScene scene;
  scene.seen.clear();
  scene.gauge.setTeamSync(100);
  Replies first;
  scene.flow.askLeaderSkill(scene.hero(), first.done(scene));
  scene.run();
  const std::string key = TeamSyncFlow::kTutorialKey;
  // The indexed reads below need at least four entries; a shorter log ends the test here instead
  // of being read past its end.
  ASSERT_GE(scene.calls.size(), 4u);
  EXPECT_EQ(scene.calls[1], "tutorial " + key);
  EXPECT_EQ(scene.calls[2], "storyBit " + std::to_string(kHeroId) + " teamSync:10");
  EXPECT_EQ(scene.calls[3].rfind("select ", 0), 0u);
  EXPECT_EQ(scene.presenter.callsOf("arrow"),
            std::vector<std::string>{"arrow screen 340,15 teamSync:20"});
  EXPECT_TRUE(first.last.leaderSkill);

  // Accepting the first offer emptied the gauge, so it has to be filled again before a second one
  // can be made.
  scene.gauge.setTeamSync(100);
  Replies second;
  scene.flow.askLeaderSkill(scene.hero(), second.done(scene));
  scene.run();
  // The count covers both offers, so 1 means that the second went straight to its dialog.
  EXPECT_EQ(scene.logged("storyBit"), 1u);
  EXPECT_EQ(scene.presenter.callsOf("arrow").size(), 1u);
}

TEST(TeamSync, AGainThatIsNotANumberIsIgnoredWithAWarningAndAnEmptyReply) {
  SyncScene scene;
  scene.gauge.setTeamSync(40);
  platform::testing::LogCapture warnings("WARN");
  Replies replies;
  // A string of digits is not converted: "12" is refused like any other text, with one warning and
  // no sparks. The reply still comes once, so the caller is not left waiting.
  scene.flow.renderTeamSyncUp(scene.hero(), Json("12"), replies.done(scene));
  scene.run();
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(replies.count, 1);
  EXPECT_TRUE(replies.last.empty());
  EXPECT_EQ(scene.gauge.getTeamSync(), 40);
  EXPECT_TRUE(scene.presenter.calls.empty());

  Replies numeric;
  scene.flow.renderTeamSyncUp(scene.hero(), Json(4.5), numeric.done(scene));
  scene.run();
  EXPECT_EQ(scene.gauge.getTeamSync(), 44);  // taken whole
  EXPECT_EQ(numeric.count, 1);

  // A gain past a whole gauge flies as a full gauge's sparks.
  Replies huge;
  // Refusing the offer keeps the gauge at 100 for the check below; accepting would empty it.
  scene.dialogs.choice = 1;
  scene.flow.renderTeamSyncUp(scene.hero(), Json(1e12), huge.done(scene));
  scene.run();
  // The log holds both gains: four ones for the 4.5 taken as 4, then twenty fives for the huge
  // gain held to 100. The string gain added none.
  EXPECT_EQ(scene.shown("syncSpark"), 4u + 20u);
  EXPECT_EQ(scene.gauge.getTeamSync(), 100);
  EXPECT_EQ(huge.count, 1);
}

TEST(TeamSync, OnlyTheFourGoodBoostKindsAreKeptForTheMission) {
  SyncScene scene;
  int done = 0;
  for (int kind : {1, 5, 6, 7, 0, 4, 2}) {
    scene.flow.addMissionBoost(kind, &scene.hero(), [&done] { ++done; });
  }
  scene.run();
  // Refused kinds complete as well, so a caller waiting on the callback is never held up by a kind
  // that is not kept.
  EXPECT_EQ(done, 7);
  // Of the seven kinds, 5, 6, 7 and 0 are dropped; the others stay in the order they came. The log
  // below shows that just the kept ones pop a marker.
  EXPECT_EQ(scene.boosts, Json::array({1, 4, 2}));
  const std::string id = std::to_string(scene.hero().getId());
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"popBoost " + id + " 1", "popBoost " + id + " 4",
                                                   "popBoost " + id + " 2"}));
}

TEST(TeamSync, TheLeadersBoostCountsForTheHeroAndFriendlyTeamsOnly) {
  SyncScene scene;
  EXPECT_EQ(scene.flow.getLeaderBoost(C::TEAM::HERO), C::BOOSTS::KINDS::DEFENSE);
  EXPECT_EQ(scene.flow.getLeaderBoost(C::TEAM::FRIENDLY), C::BOOSTS::KINDS::DEFENSE);
  EXPECT_EQ(scene.flow.getLeaderBoost(C::TEAM::ENEMY), std::nullopt);
  EXPECT_EQ(scene.flow.getLeaderBoost(C::TEAM::HERO2), std::nullopt);
  // An empty team and a leader slot without a boost both give no value rather than a kind of 0 or
  // an error.
  EXPECT_EQ(battle::leaderBoost(C::TEAM::HERO, Json::array()), std::nullopt);
  EXPECT_EQ(battle::leaderBoost(C::TEAM::HERO, Json::array({{{"charId", 1}}})), std::nullopt);
}

TEST(TeamSync, TheBoostRouletteHandsOnThePickedKind) {
  SyncScene scene;
  scene.overlays.kind = C::BOOSTS::KINDS::BLIND;
  Replies replies;
  scene.flow.renderBoostRoulette(replies.done(scene));
  // No `run()` is needed before this check: the overlay answers inside the call and the reply
  // follows at once.
  EXPECT_EQ(replies.count, 1);
  EXPECT_EQ(replies.last.boost, C::BOOSTS::KINDS::BLIND);
  EXPECT_FALSE(replies.last.leaderSkill);
}

TEST(TeamSync, TheRecordingPresentationShowsTheFullLookAfterTheBurst) {
  SyncScene scene;
  // A second gauge over the recording presenter's bar; the scene's own gauge and its instant burst
  // play no part here.
  battle::TeamSync gauge(scene.presenter.teamSyncBarView());
  gauge.setTeamSync(55);
  // 55 + 60 is held at 100, so this gain starts the burst.
  gauge.addTeamSync(60.0);
  // The two steps set the refresh between 290 and 310 ms: the log ends with the burst at first,
  // and with "teamSync 100" 20 ms later.
  scene.advance(290);
  EXPECT_EQ(scene.presenter.callsOf("teamSync"),
            (std::vector<std::string>{"teamSync 55", "teamSync burst"}));
  scene.advance(20);
  EXPECT_EQ(scene.presenter.callsOf("teamSync").back(), "teamSync 100");
}

}  // namespace
}  // namespace vostrel::testing
