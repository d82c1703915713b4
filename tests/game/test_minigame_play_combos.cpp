// The attack mini-game's scoring: chain points by kind, the skill-combo trackers, the sounds a
// taken sphere calls for, and the result record the attack is handed.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/play_log.hpp"
#include "minigame_play_fixture.hpp"
#include "overlays/battle/minigame/skill_combo_tracker.hpp"

namespace vostrel::testing {
namespace {

using overlays::BoostCue;
using overlays::ComboSkill;
using overlays::EndReason;
using overlays::PlayEnded;
using overlays::SkillComboTracker;
using overlays::SphereTaken;
using overlays::TrackerChange;
using overlays::TrackerProgress;

// The first sphere of a run scores 10 and each further one 5 more, up to 50, which the ninth
// reaches. Three A give 10 + 15 + 20 = 45. Twelve give 270 for the first nine and 3 * 50 for the
// rest, 420. Another kind in between starts the run over, so A, D, A scores 10 for each.
TEST(MinigamePlayChains, ARunOfOneKindScoresMoreForEachSphere) {
  struct Case {
    const char* name;
    std::vector<int> kinds;
    int attack, defense;
  };
  const Case cases[] = {
      {"A, A, A", {A, A, A}, 45, 0},
      {"A, D, A", {A, D, A}, 20, 10},
      {"twelve A", std::vector<int>(12, A), 420, 0},
  };
  for (const Case& c : cases) {
    // A new play for each case, as both the taken spheres and the running chain would carry over.
    PlayRig rig({.minigameSeconds = 5, .totalBoosts = {{A, 12}, {D, 1}}});
    rig.tap(c.kinds);
    EXPECT_EQ(rig.play.touchResult(A), c.attack) << c.name;
    EXPECT_EQ(rig.play.touchResult(D), c.defense) << c.name;
    EXPECT_EQ(rig.play.touchScore(), c.attack + c.defense) << c.name;
  }
}

// What one tracker reported over a whole run of kinds. The changes pile up in one list in the
// order they happened, so a test can compare the full sequence, including kinds that cause two
// changes or none.
struct Fed {
  std::vector<TrackerProgress> changes;
  int activated = 0;
};

Fed feed(SkillComboTracker& tracker, const std::vector<int>& kinds) {
  Fed run;
  for (const int kind : kinds) tracker.take(kind, 0, run.activated, run.changes);
  return run;
}

// A wrong kind drops the progress made, but is then tried as a new beginning: A, A, D, A against A
// A S ends with the last A lit, while A, S ends with nothing, since S cannot begin that combo. A
// third A after A A is tolerated, whereas a second D after A D breaks A D S. A combo of a single
// kind shows its full progress after one sphere and is still not done.
TEST(MinigamePlayTrackers, ACombosKindsInOrderActivateIt) {
  struct Case {
    const char* name;
    std::vector<int> combo, kinds;
    bool done;
    std::vector<int> progress;
  };
  const Case cases[] = {
      {"A A S by A A A S", {A, A, S}, {A, A, A, S}, true, {A, A, S}},
      {"A A S by A S", {A, A, S}, {A, S}, false, {}},
      {"A A S by A A D A", {A, A, S}, {A, A, D, A}, false, {A}},
      {"A D S by A D D", {A, D, S}, {A, D, D}, false, {}},
      {"A D S by A D A", {A, D, S}, {A, D, A}, false, {A}},
      {"A D S by A D S", {A, D, S}, {A, D, S}, true, {A, D, S}},
      {"A by A", {A}, {A}, false, {A}},
      {"A by A A", {A}, {A, A}, true, {A}},
  };
  for (const Case& c : cases) {
    SkillComboTracker tracker(c.combo);
    feed(tracker, c.kinds);
    EXPECT_EQ(tracker.done(), c.done) << c.name;
    EXPECT_EQ(tracker.progress(), c.progress) << c.name;
  }
}

// Four spheres give five changes, because the closing S first lights its own icon and then
// activates the skill. The extra A is reported as Tolerated on icon 1, the last one lit, so the
// row neither moves on nor goes out.
TEST(MinigamePlayTrackers, TheRowLightsAsItGoes) {
  SkillComboTracker tracker({A, A, S});
  const Fed run = feed(tracker, {A, A, A, S});
  const std::vector<TrackerProgress> expected{
      {.change = TrackerChange::Started, .icon = 0},
      {.change = TrackerChange::Advanced, .icon = 1},
      {.change = TrackerChange::Tolerated, .icon = 1},
      {.change = TrackerChange::Advanced, .icon = 2},
      {.change = TrackerChange::Activated, .activeOrder = 1, .flash = true},
  };
  EXPECT_EQ(run.changes, expected);

  // The second A does two things at once: it breaks the row, then lights icon 0 again as the start
  // of a new try. The order of these two matters to whoever draws the row, since a Broken coming
  // last would put the new icon out.
  SkillComboTracker broken({A, D, S});
  EXPECT_EQ(feed(broken, {A, D, A}).changes,
            (std::vector<TrackerProgress>{{.change = TrackerChange::Started, .icon = 0},
                                          {.change = TrackerChange::Advanced, .icon = 1},
                                          {.change = TrackerChange::Broken},
                                          {.change = TrackerChange::Started, .icon = 0}}));
}

// The first A only starts the row. The second gives two changes, Tolerated and then Activated, and
// the third gives none, since a tracker that is done reports nothing more. That makes three
// changes for three spheres, though not one for each.
TEST(MinigamePlayTrackers, AOneKindComboNeedsTwoInARowAndNoFlash) {
  SkillComboTracker tracker({A});
  const Fed run = feed(tracker, {A, A, A});
  ASSERT_EQ(run.changes.size(), 3u);
  EXPECT_EQ(run.changes[1].change, TrackerChange::Tolerated);
  EXPECT_EQ(run.changes[2], (TrackerProgress{.change = TrackerChange::Activated,
                                             .activeOrder = 1,
                                             .flash = false}));
}

// Slot 1 is locked by its rank of 0 and slot 3's neighbour, slot 2, by not being usable. The
// single S after D, A completes both slot 0 and slot 3, and the lower slot gets the lower number.
TEST(MinigamePlayTrackers, SkillsDoneByOneSphereAreNumberedInSlotOrder) {
  overlays::SkillCombos combos({{.id = 1, .rank = 1, .combo = {A, S}},
                                {.id = 2, .rank = 0, .combo = {S}},
                                {.id = 3, .rank = 2, .combo = {S}, .usable = false},
                                {.id = 4, .rank = 1, .combo = {D, A, S}}});
  std::vector<TrackerProgress> changes;
  // The second S gives the locked one-kind combos the two in a row they would need, so they would
  // show up among the changes if they were being fed. It also shows that skills already done are
  // not activated again.
  for (const int kind : {D, A, S, S}) combos.take(kind, changes);
  std::vector<TrackerProgress> activated;
  for (const TrackerProgress& p : changes) {
    EXPECT_TRUE(p.slot == 0 || p.slot == 3) << "locked rows take no part";
    if (p.change == TrackerChange::Activated) activated.push_back(p);
  }
  ASSERT_EQ(activated.size(), 2u);
  EXPECT_EQ(activated[0].slot, 0u);
  EXPECT_EQ(activated[0].activeOrder, 1);
  EXPECT_EQ(activated[1].slot, 3u);
  EXPECT_EQ(activated[1].activeOrder, 2);
  EXPECT_TRUE(combos.locked(1));
  EXPECT_TRUE(combos.locked(2));
}

// The cue follows what the sphere did for the skills, not its points. D fits no combo and the
// first A merely starts one, so both sound as Miss. The second A advances the row and sounds as
// Touch, and the third completes it and sounds as Great.
TEST(MinigamePlayCues, GreatGoodWithItsPitchOrMissPlacedBySphere) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 3}, {D, 1}},
               .skills = {{.id = 7, .rank = 1, .combo = {A, A, A}}}});
  // The pan is the distance from x 240 divided by 220, so x 460 lies exactly at the right-hand
  // limit of 1.
  rig.play.moveSphere(rig.sphereOf(D), {460, 200});
  rig.tap({D, A, A, A});
  const auto taken = rig.drained<SphereTaken>();
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].cue, BoostCue::Miss);
  EXPECT_DOUBLE_EQ(taken[0].pan, 1);
  EXPECT_EQ(taken[1].cue, BoostCue::Miss);  // the tracker's start alone is not good
  EXPECT_EQ(taken[2].cue, BoostCue::Touch);
  EXPECT_EQ(taken[2].chain, 2);
  EXPECT_DOUBLE_EQ(taken[2].pitch, 1.125);
  EXPECT_EQ(taken[3].cue, BoostCue::Great);
  EXPECT_EQ(overlays::cueName(BoostCue::Touch), "playBoostTouch");
  EXPECT_DOUBLE_EQ(taken[1].pan, (taken[1].at.x - 240) / 220);
}

// A miss takes away the skills and the team sync but not the score. A, A, S has earned 10 + 15 for
// kind 1 and 10 for kind 4, and these 35 points stay in the record. The skill was complete before
// the blade was hit, yet skillComboUsed is an empty array, and teamSync is left out altogether,
// not set to 0.
TEST(MinigamePlayRecord, ABladeAfterThreeTakesMissesButKeepsThePoints) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 2}, {S, 2}},
               .skills = {{.id = 7, .rank = 1, .combo = {A, S}}},
               .blades = {{.x = 200, .y = 150, .size = 50}}});
  rig.tap({A, A, S});
  ASSERT_TRUE(rig.play.skillCombos().done(0));
  rig.drag({{100, 100}, {100, 150}, {300, 150}});
  const platform::Json record = rig.play.record();
  EXPECT_EQ(record["isMiss"], true);
  // All four kinds are listed, with 0 for those never taken, under string keys as JSON requires.
  EXPECT_EQ(record["touchResults"], (platform::Json{{"1", 25}, {"2", 0}, {"3", 0}, {"4", 10}}));
  EXPECT_EQ(record["touchScore"], 35);
  EXPECT_EQ(record["skillComboUsed"], platform::Json::array());
  EXPECT_FALSE(record.contains("teamSync"));
  const auto ended = rig.drained<PlayEnded>();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].reason, EndReason::Failure);
  EXPECT_TRUE(ended[0].dimmed.empty());
}

// S, S completes slot 2 before A, D completes slot 0, so id 13 comes before id 11 despite the slot
// order. Slot 1 wants an H and the field has none, which leaves it undone and makes it the one
// slot dimmed at the end.
TEST(MinigamePlayRecord, SkillsAreListedInTheOrderTheyWereActivated) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 1}, {D, 1}, {S, 3}},
               .skills = {{.id = 11, .rank = 2, .combo = {A, D}},
                          {.id = 12, .rank = 1, .combo = {H}},
                          {.id = 13, .rank = 3, .combo = {S}}}});
  rig.tap({S, S, A, D});
  // One S is still on the field, so play has not ended by itself and the lift is what closes it.
  rig.lift();
  EXPECT_EQ(rig.play.record()["skillComboUsed"],
            (platform::Json{{{"id", 13}, {"rank", 3}}, {{"id", 11}, {"rank", 2}}}));
  const auto ended = rig.drained<PlayEnded>();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].dimmed, std::vector<std::size_t>{1});
}

// Team sync equals the number of spheres taken when play ends by a lift or by time, but taking all
// five gives 10. With nothing taken, time running out counts as both a miss and time up, and the
// key is absent. The time left is what the clock shows at the end, 5000 - 1234 = 3766, and without
// a clock it is the full 5000.
TEST(MinigamePlayRecord, EachEndSetsItsFlagsTimeAndTeamSync) {
  struct Case {
    const char* name;
    bool noClock;
    double before;  // ms played before the taps
    std::vector<int> taps;
    double after;  // and after them
    bool lift;
    bool miss, timesUp, excellent;
    int remainTime;
    std::optional<int> teamSync;
  };
  const Case cases[] = {
      {"lift after three", false, 1000, {A, A, D}, 0, true, false, false, false, 4000, 3},
      {"time up after two", false, 0, {A, D}, 6000, false, false, true, false, 0, 2},
      {"time up with nothing", false, 6000, {}, 0, false, true, true, false, 0, std::nullopt},
      {"excellent with five", false, 1234, {A, A, A, D, S}, 0, false, false, false, true, 3766, 10},
      {"no clock", true, 6000, {A}, 0, true, false, false, false, 5000, 1},
  };
  for (const Case& c : cases) {
    PlayRig rig(
        {.minigameSeconds = 5, .noClock = c.noClock, .totalBoosts = {{A, 3}, {D, 1}, {S, 1}}});
    rig.play.frame(c.before);
    rig.tap(c.taps);
    // For the cases that are already over, or that end by the lift, this is a frame of 0 ms and
    // changes nothing.
    rig.play.frame(c.after);
    if (c.lift) rig.lift();
    ASSERT_TRUE(rig.play.endReason().has_value()) << c.name;
    const platform::Json record = rig.play.record();
    EXPECT_EQ(record["isMiss"], c.miss) << c.name;
    EXPECT_EQ(record["isTimesUp"], c.timesUp) << c.name;
    EXPECT_EQ(record["isExcellent"], c.excellent) << c.name;
    EXPECT_EQ(record["remainTime"], c.remainTime) << c.name;
    EXPECT_EQ(record.contains("teamSync"), c.teamSync.has_value()) << c.name;
    if (c.teamSync) {
      EXPECT_EQ(record["teamSync"], *c.teamSync) << c.name;
    }
  }
}

// Ties the record's writer to its reader in the battle: a key renamed or retyped on one side only
// would fail here. The string keys of touchResults come back as integers.
TEST(MinigamePlayRecord, TheBattleReadsItAsTheAttacksResults) {
  PlayRig rig({.minigameSeconds = 5,
               .totalBoosts = {{A, 1}, {D, 1}, {H, 2}},
               .skills = {{.id = 21, .rank = 4, .combo = {H, H}}}});
  rig.tap({H, H, A});
  rig.lift();
  const auto read = battle::readPlayLogResults(rig.play.record());
  // The reader returns a variant, so the record must also be recognised as a mini-game's result.
  // The pointer is null if another alternative was chosen.
  const auto* results = std::get_if<battle::MinigameResults>(&read);
  ASSERT_NE(results, nullptr);
  EXPECT_FALSE(results->isMiss);
  EXPECT_EQ(results->teamSync, 3);
  EXPECT_EQ(results->touchResults, (std::map<int, int>{{1, 10}, {2, 0}, {3, 25}, {4, 0}}));
  EXPECT_EQ(results->touchScore, 35);
  ASSERT_EQ(results->skillComboUsed.size(), 1u);
  EXPECT_EQ(results->skillComboUsed[0].id, 21);
  EXPECT_EQ(results->skillComboUsed[0].rank, 4);
}

}  // namespace
}  // namespace vostrel::testing
