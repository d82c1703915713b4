// The mission info card: its objective, condition and moon lines and its boost counts as
// values, then the drawn card on the stepped clock, deaf to touches until its marker is up.
#include <gtest/gtest.h>

#include <string>

#include "battle/view/mission_info_texts.hpp"
#include "battle_display_rig.hpp"
#include "core/defines_core.hpp"
#include "platform/json.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace E = C::ENVIRONMENT;
namespace MISSION = C::MISSION;

// The second argument, 4, is the wave count for a normal objective and for a missing one. Rush and
// survival take "waves" from the objective instead: 3 and 6 here.
TEST(MissionInfoCard, TheObjectiveLinesFollowTheFirstObjectivesType) {
  struct ObjectiveCase {
    Json objective;
    battle::ObjectiveLines lines;
  };
  // The puzzle rows set the third field to true and the others leave it at its default. A missing
  // hint and an empty one both give "secret objective".
  const ObjectiveCase cases[] = {
      {Json{{"type", MISSION::NORMAL}}, {"COVER UP", "Neutralize 4 Waves"}},
      {Json{{"type", MISSION::RUSH}, {"waves", 3}}, {"EMERGENCY", "Finish in 3 Waves"}},
      {Json{{"type", MISSION::SURVIVAL}, {"waves", 6}}, {"SURVIVAL", "Survive for 6 Waves"}},
      {Json{{"type", MISSION::PUZZLE}, {"hint", "Reach the van"}}, {"SPECIAL", "Reach the van", true}},
      {Json{{"type", MISSION::PUZZLE}}, {"SPECIAL", "secret objective", true}},
      {Json{{"type", MISSION::PUZZLE}, {"hint", ""}}, {"SPECIAL", "secret objective", true}},
      {Json(), {"COVER UP", "Neutralize 4 Waves"}},
  };
  for (const ObjectiveCase& c : cases) {
    EXPECT_EQ(battle::objectiveLines(c.objective, 4), c.lines) << c.objective.dump();
  }
}

// Each line is compared whole, text and note together, so the padding spaces inside the labels are
// part of what is expected and differ from row to row.
TEST(MissionInfoCard, TheConditionLinesAndTheirNotes) {
  struct LineCase {
    Json spec;
    battle::ConditionLine weather, wind, temperature;
  };
  // "little" changes the wording of rain and snow but not the note: Showers and Raining both read
  // "low visibility". Fog is a value of "wind", not of "weather". The last two rows leave keys
  // out: no wind reads Calm, no temperature reads Mild and no weather reads Clear.
  const LineCase cases[] = {
      {Json{{"weather", E::RAIN}, {"little", true}, {"wind", E::STORM}, {"temp", E::FREEZING}},
       {"WEATHER:      Showers", "low visibility"},
       {"  WINDS:      Storm", "extreme cover, movement -2"},
       {"ENVIRON:     Frozen", "speed down 20%"}},
      {Json{{"weather", E::RAIN}, {"wind", E::STRONG}, {"temp", E::HOT}},
       {"WEATHER:      Raining", "low visibility"},
       {"  WINDS:      Gale", "extreme cover, movement -1"},
       {"ENVIRON:      Hot", "defense down 20%"}},
      {Json{{"weather", E::SNOW}, {"little", true}, {"wind", E::WINDY}, {"temp", E::COLD}},
       {"WEATHER:   Light Snow", "low visibility, movement -1"},
       {"  WINDS:      Breeze", "increased cover"},
       {"ENVIRON:      Cold", ""}},
      {Json{{"weather", E::SNOW}, {"wind", E::FOG}, {"temp", E::WARM}},
       {"WEATHER:      Snowing", "low visibility, movement -1"},
       {"  WINDS:   Mist / Fog", "extreme cover"},
       {"ENVIRON:      Warm", ""}},
      {Json{{"weather", E::INTERIOR}, {"wind", E::CALM}, {"temp", E::ROOMTEMP}},
       {"WEATHER:      Indoors", ""},
       {"  WINDS:      Calm", ""},
       {"ENVIRON:      Mild", ""}},
      {Json{{"weather", E::CLOUDY}}, {"WEATHER:     Cloudy", ""}, {"  WINDS:      Calm", ""},
       {"ENVIRON:      Mild", ""}},
      {Json::object(), {"WEATHER:      Clear", ""}, {"  WINDS:      Calm", ""},
       {"ENVIRON:      Mild", ""}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(battle::weatherLine(c.spec), c.weather) << c.spec.dump();
    EXPECT_EQ(battle::windLine(c.spec), c.wind) << c.spec.dump();
    EXPECT_EQ(battle::temperatureLine(c.spec), c.temperature) << c.spec.dump();
  }
}

TEST(MissionInfoCard, BoostCountsStartAtOneAndFollowStageAndTimedBoosts) {
  using Shown = std::array<int, 4>;  // attack, defense, speed, health
  // The expected counts are in card order, which is not the order of the boost numbers: 1 is
  // attack, 2 defense, 3 health and 4 speed.
  struct BoostCase {
    const char* name;
    Json stage, timed;
    Shown shown;
  };
  // Every count starts at 1. A stage entry of 1 or 3 adds one to its boost and -2 takes one from
  // defense, so {-2, -2} gives 1 - 1 - 1 = -1. A timed boost adds one by its key, whatever its
  // value: health twice by stage and once timed is 1 + 2 + 1 = 4. Unknown numbers, the string "1"
  // among the stage boosts and odd timed keys change nothing, and null inputs count as none.
  const BoostCase cases[] = {
      {"none", Json::array(), Json::object(), {1, 1, 1, 1}},
      {"stage attack, timed speed", Json{1}, Json{{"4", 1800}}, {2, 1, 2, 1}},
      {"stage -2", Json{-2, -2}, Json::object(), {1, -1, 1, 1}},
      {"one stage -2", Json{-2}, Json::object(), {1, 0, 1, 1}},
      {"health twice, timed health", Json{3, 3}, Json{{"3", 1}}, {1, 1, 1, 4}},
      {"other values change nothing", Json{0, 5, -7, "1"}, Json{{"9", 1}, {"x", 1}, {"-1", 1}},
       {1, 1, 1, 1}},
      {"absent", Json(), Json(), {1, 1, 1, 1}},
  };
  for (const BoostCase& c : cases) {
    EXPECT_EQ(battle::inCardOrder(battle::missionBoostCounts(c.stage, c.timed)), c.shown) << c.name;
  }
}

// The rule in "moon" decides between Full and New; only for OTHERMOON does the phase choose the
// word, waxing at 2 and 4, waning at 6 and 8.
TEST(MissionInfoCard, TheMoonLineByRuleAndPhase) {
  struct MoonCase {
    Json spec;
    battle::MoonLine line;
  };
  // The last four rows have a phase that is missing, outside 1 to 8, or not a number. Each falls
  // back to a phase fitting its rule: 1 for new, 5 for full, 3 for the rest. So a string "7" reads
  // Waxing, not Waning.
  const MoonCase cases[] = {
      {Json{{"moon", E::FULLMOON}, {"moonState", 5}}, {"   MOON       Full", 5, false}},
      {Json{{"moon", E::NEWMOON}, {"moonState", 1}}, {"   MOON       New", 1, false}},
      {Json{{"moon", E::OTHERMOON}, {"moonState", 2}}, {"   MOON       Waxing", 2, false}},
      {Json{{"moon", E::OTHERMOON}, {"moonState", 4}}, {"   MOON       Waxing", 4, false}},
      {Json{{"moon", E::OTHERMOON}, {"moonState", 6}}, {"   MOON       Waning", 6, false}},
      {Json{{"moon", E::OTHERMOON}, {"moonState", 8}}, {"   MOON       Waning", 8, false}},
      {Json{{"moon", E::NEWMOON}}, {"   MOON       New", 1, true}},
      {Json{{"moon", E::FULLMOON}, {"moonState", 9}}, {"   MOON       Full", 5, true}},
      {Json{{"moon", E::OTHERMOON}, {"moonState", 0}}, {"   MOON       Waxing", 3, true}},
      {Json{{"moon", E::OTHERMOON}, {"moonState", "7"}}, {"   MOON       Waxing", 3, true}},
  };
  for (const MoonCase& c : cases) {
    // A fresh capture for each row, so the count below holds that row's warnings alone: exactly
    // one when the phase was replaced, otherwise none.
    platform::testing::LogCapture warnings{"WARN"};
    EXPECT_EQ(battle::moonLine(c.spec), c.line) << c.spec.dump();
    EXPECT_EQ(warnings.lines.size(), c.line.warned ? 1u : 0u) << c.spec.dump();
  }
}

// Drives the presenter from the display rig; time passes only where a test calls runTo, whose
// marks count from the start of the test.
class MissionInfoCardView : public ::testing::Test, protected BattleDisplayRig {
 protected:
  void touch(platform::TouchPhase phase) {
    const platform::Point centre = runtime.screenBounds().centre();
    runtime.injectTouch(1, phase, centre.x, centre.y);
  }
  // Both phases are injected at the same clock time, with no frame run between them.
  void tap() {
    touch(platform::TouchPhase::Began);
    touch(platform::TouchPhase::Ended);
  }
  // Names no wind or temperature, so those lines take their defaults. Rain with "little" gives the
  // "Showers" looked for below.
  const Json spec{{"weather", E::RAIN}, {"little", true}, {"moon", E::FULLMOON}, {"moonState", 5}};
};

TEST_F(MissionInfoCardView, ATouchBeforeTheMarkerDoesNothingOneAfterItClosesTheCard) {
  int closed = 0;
  presenter->missionInfo(spec, [&] { ++closed; });
  // The shield is up as soon as the call returns, before the clock has moved.
  EXPECT_TRUE(ui.isShowShield(battle::kMissionInfoShield));
  // The texts start after the band has opened (a frame and 300 ms).
  runTo(400);
  EXPECT_TRUE(showsText(*presenter->layers().overlay, "WEATHER:      Showers"));
  EXPECT_TRUE(showsText(*presenter->layers().overlay, "low visibility"));
  runTo(1400);
  // This tap comes too early and must leave no trace: neither the callback nor the click cue by
  // 2400.
  tap();
  runTo(2400);
  EXPECT_EQ(closed, 0) << "still deaf 1.5 s after the texts start";
  EXPECT_EQ(audio.count("playClick"), 0);
  tap();
  // The cue answers the tap at once, while the callback waits for the close to finish.
  EXPECT_EQ(audio.count("playClick"), 1);
  // The close is timed from the tap at 2400, so the callback is checked 40 ms on either side of
  // its mark.
  runTo(2400 + battle::kInfoCloseMs - 40);
  EXPECT_EQ(closed, 0);
  runTo(2400 + battle::kInfoCloseMs + 40);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ui.isShowShield(battle::kMissionInfoShield));
  EXPECT_EQ(presenter->layers().overlay->numChildren(), 0u);
  // With the card gone, another tap must not call back a second time.
  tap();
  runTo(5000);
  EXPECT_EQ(closed, 1);
}

TEST_F(MissionInfoCardView, TheCardRecordsTheCountsItShows) {
  // Replaces the rig's presenter with one that is given mission facts. The new one is built before
  // the old one is destroyed, and both use the same layer and ui.
  presenter = std::make_unique<battle::BattleDisplayPresenter>(battle::BattleDisplayUses{
      .effects = effects, .ui = ui, .cosmetic = cosmetic, .parent = layer, .missionFacts = [this] {
        return battle::MissionInfoFacts{.missionName = "Night Shift",
                                        .objective = Json{{"type", MISSION::SURVIVAL}, {"waves", 5}},
                                        .stageBoosts = Json{-2},
                                        .timeBoosts = Json{{"1", 60}},
                                        .weatherSpec = spec};
      }});
  presenter->missionInfo(spec, {});
  // Starting from ones, the timed "1" raises attack to 2 and the stage -2 lowers defense to 0. The
  // counts are recorded by the call itself, before any frame runs.
  EXPECT_EQ(battle::inCardOrder(presenter->initialBoosts()), (std::array<int, 4>{2, 0, 1, 1}));
  // Late enough for the texts, which wait for the band to open.
  runTo(500);
  const platform::Group& card = *presenter->layers().overlay;
  EXPECT_TRUE(showsText(card, "Night Shift"));
  EXPECT_TRUE(showsText(card, "Survive for 5 Waves"));
  EXPECT_TRUE(showsText(card, "   MOON       Full"));
}

// The callback belongs to a close by touch alone: cancelAll takes the card and its shield away
// without calling it, and a later tap finds nothing to close.
TEST_F(MissionInfoCardView, CancelledWhileShownItNeverCallsBack) {
  int closed = 0;
  presenter->missionInfo(spec, [&] { ++closed; });
  runTo(2000);
  presenter->cancelAll();
  tap();
  runTo(4000);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(presenter->layers().overlay->numChildren(), 0u);
  EXPECT_FALSE(ui.isShowShield(battle::kMissionInfoShield));
}

}  // namespace
}  // namespace vostrel::testing
