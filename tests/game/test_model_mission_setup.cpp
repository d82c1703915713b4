// Mission set-up: the entry's completion, the hero tokens, the weighted draws from the rules
// stream, the refusal of a file that fails the mission checks, and the mission state.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/defines_core.hpp"
#include "model/kept_save_fields.hpp"
#include "model/mission_setup.hpp"
#include "model/mission_state.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Every kind of weighted choice once: an effect, a placed unit and its drop, the wave list, a
// wave and a wave entry with its drop. Team 20 is the enemy's; effect kinds 2 and 3 are tiles.
const char* const kFixtureMission = R"({
  "danger": 3,
  "tokens": {
    "effects": [
      {"pick": [{"ratio": 0.5, "effectsKind": 2}, {"ratio": 0.5, "effectsKind": 3}], "i": 3, "j": 2},
      {"effectsKind": 2, "i": 1, "j": 1}
    ],
    "placed": [
      {"pick": [{"ratio": 0.3, "charId": 501}, {"ratio": 0.7, "charId": 502}],
       "team": 20, "i": 7, "j": 3},
      {"charId": 503, "team": 20, "i": 8, "j": 4,
       "drop": [{"ratio": 0.5, "itemId": 9}, {"ratio": 0.5, "itemId": 10}]}
    ],
    "waves": {"pick": [
      {"ratio": 0.5, "waves": [
        {"pick": [{"ratio": 0.5, "tokens": [{"charId": 611, "team": 20, "i": 9, "j": 3}]},
                  {"ratio": 0.5, "tokens": [{"charId": 612, "team": 20, "i": 9, "j": 4}]}]},
        [{"pick": [{"ratio": 0.5, "charId": 621, "team": 20, "i": 9, "j": 5},
                   {"ratio": 0.5, "charId": 622, "team": 20, "i": 9, "j": 5}]},
         {"charId": 623, "team": 20, "i": 8, "j": 5,
          "drop": [{"ratio": 1, "itemId": 11}]}]
      ]},
      {"ratio": 0.5, "waves": [[{"charId": 601, "team": 20, "i": 9, "j": 1}]]}
    ]}
  }
})";

// The xp follows from the id, so `base(10)` has 100 and `base(20)` has 200, and no two characters
// of a team look alike.
CharacterBase base(int charId) {
  CharacterBase b;
  b.charId = charId;
  b.xp = charId * 10;
  return b;
}

// The collaborators of `MissionSetup` are replaced by members and small stand-alone functions, so
// the seed is the sole source of chance. The default team has a gap in its middle slot, which
// makes any mix-up between slots and positions in a list visible.
class MissionSetupRules : public ::testing::Test {
 protected:
  // Each call builds a new object, but its callbacks read `files` and `cleared` when they run, so
  // a test may change either beforehand. A file that is not in the map reads as null. No
  // `referenceTable` is given here, and units such as 501 are accepted without a row.
  MissionSetup setup() {
    return MissionSetup{{.missionFile = [this](const std::string& name) {
                           const auto it = files.find(name);
                           return it == files.end() ? Json() : it->second;
                         },
                         .localize = [](const std::string& key) { return "text of " + key; },
                         .isCleared = [this](std::string_view sid) {
                           return cleared.contains(std::string(sid));
                         },
                         .weatherSpec = [](const Json& input) {
                           // Wraps the input instead of working out any weather, so a test can see
                           // exactly what the set-up passed on; null, meaning nothing was
                           // specified, shows as "real".
                           return Json{{"from", input.is_null() ? Json("real") : input}};
                         },
                         .teamSync = [] { return 2; }}};
  }
  // Turns a refusal into a failure that shows its reason and goes on with null, where `std::get`
  // would throw and hide the text.
  Json stateOf(const MissionResult& result) {
    if (const std::string* err = std::get_if<std::string>(&result)) {
      ADD_FAILURE() << *err;
      return Json();
    }
    return std::get<Json>(result);
  }

  // The set-up looks files up as "missions." followed by the entry's `sid`, so `{"sid", "7"}`
  // leads to this one.
  std::map<std::string, Json> files{{"missions.7", Json::parse(kFixtureMission)}};
  std::set<std::string> cleared;
  MissionTeam team{base(10), std::nullopt, base(20)};
};

// The tokens seed 7 resolves the fixture to, stored once and read through by hand against
// the draw order: effect, placed unit, its drop, the wave list, each wave, each entry.
const char* const kSeed7Tokens = R"({
  "effects": [{"effectsKind": 2, "ratio": 0.5, "i": 3, "j": 2}, {"effectsKind": 2, "i": 1, "j": 1}],
  "placed": [{"charId": 502, "ratio": 0.7, "team": 20, "i": 7, "j": 3},
             {"charId": 503, "team": 20, "i": 8, "j": 4, "drop": {"itemId": 10, "ratio": 0.5}}],
  "waves": [[{"charId": 611, "team": 20, "i": 9, "j": 3}],
            [{"charId": 621, "ratio": 0.5, "team": 20, "i": 9, "j": 5},
             {"charId": 623, "team": 20, "i": 8, "j": 5, "drop": {"itemId": 11, "ratio": 1}}]]
})";

TEST_F(MissionSetupRules, AFixedSeedGivesTheStoredTokens) {
  Random rules(7);
  const Json state = stateOf(setup().setupMission(Json{{"sid", "7"}}, team, rules));
  Json tokens = state["mission"]["tokens"];
  // Heroes and ghosts are put in by the set-up from the team and the entry. They are not drawn, so
  // the stored tokens leave them out.
  tokens.erase("characters");
  tokens.erase("ghosts");
  // A drawn option is merged with the fields beside its `pick`: 502 with ratio 0.7 takes on team
  // 20 and the cell 7, 3. A list of drops shrinks to the one object drawn. A drawn wave is
  // replaced by its bare token list, which is why 611 carries no ratio. A change in the order or
  // number of draws shifts every later choice and shows here.
  EXPECT_EQ(tokens, Json::parse(kSeed7Tokens)) << tokens.dump();
}

TEST_F(MissionSetupRules, TheSameSeedAndInputsGiveTheSameStateAndOtherSeedsDiffer) {
  std::set<std::string> seen;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // Two generators with the same seed, because each set-up advances the one it is given; sharing
    // one would start the second set-up in the middle of the stream.
    Random a(seed);
    Random b(seed);
    const Json first = stateOf(setup().setupMission(Json{{"sid", "7"}}, team, a));
    const Json second = stateOf(setup().setupMission(Json{{"sid", "7"}}, team, b));
    EXPECT_EQ(first, second) << seed;
    seen.insert(first["mission"]["tokens"].dump());
  }
  // The fixture allows 40 results: two effects, two units and two drops make 8, times 5 ways
  // through the waves (four in the first list, one in the second). Twenty seeds giving more than
  // four of them show that the draws are really used.
  EXPECT_GT(seen.size(), 4u) << "the draws reach the tokens";
}

TEST_F(MissionSetupRules, ATeamWithAGapGivesHeroesOneAndTwo) {
  Random rules(1);
  const Json state = stateOf(setup().setupMission(Json{{"sid", "7"}}, team, rules));
  // The empty middle slot is closed up before the heroes are numbered: characters 10 and 20 sit in
  // slots 1 and 3 but become heroes 1 and 2.
  ASSERT_EQ(state["team"].size(), 2u);
  EXPECT_EQ(state["team"][0]["charId"], 10);
  EXPECT_EQ(state["team"][1]["charId"], 20);
  const Json& heroes = state["mission"]["tokens"]["characters"];
  ASSERT_EQ(heroes.size(), 2u);
  for (std::size_t n = 0; n < 2; ++n) {
    EXPECT_EQ(heroes[n]["id"], n + 1);
    EXPECT_EQ(heroes[n]["team"], C::TEAM::HERO);
    EXPECT_EQ(heroes[n]["player"], 1);
    EXPECT_EQ(heroes[n]["statusEffects"], Json::array());
    EXPECT_EQ(heroes[n]["isGuest"], false);
  }
  EXPECT_EQ(state["boosts"], Json::object());
  EXPECT_EQ(state["mission"]["teamSync"], 2);
  EXPECT_EQ(state["mission"]["vradar"], false);
  EXPECT_EQ(state["mission"]["stageBoosts"], Json::array());
  EXPECT_EQ(state["danger"], 3);
  // Neither the entry nor the file gives a name, so the file's own key is what gets localized.
  EXPECT_EQ(state["name"], "text of missions.7");
}

TEST_F(MissionSetupRules, HeroTokensKeepTheirSlotsAndEmptySlotsStay) {
  // Called directly, with the gap still in the team, the function numbers heroes by slot: ids 1
  // and 3, with an empty object holding the place between them. Numbers without gaps need a team
  // that was closed up first.
  const Json heroes = prepareTeamForMission(team);
  ASSERT_EQ(heroes.size(), 3u);
  EXPECT_EQ(heroes[0]["id"], 1);
  EXPECT_EQ(heroes[1], Json::object());
  EXPECT_EQ(heroes[2]["id"], 3);
}

TEST_F(MissionSetupRules, WeatherFollowsTheEntryAndTheFile) {
  Json withWeather = Json::parse(kFixtureMission);
  withWeather["weatherSpec"] = {{"sky", "rain"}};
  files["missions.8"] = withWeather;
  struct Case {
    Json entry;
    bool realWeather;
    Json weatherInput;
  };
  // With no specification anywhere the input is null. One from the entry is marked as fixed and
  // joined with the coordinates of the location, while `realWeather` stays true. One from the file
  // is marked as fixed too, but turns `realWeather` off.
  const std::vector<Case> cases{
      {{{"sid", "7"}}, true, Json()},
      {{{"sid", "7"}, {"weatherSpec", {{"sky", "snow"}}}, {"location", {{"lat", 1.5}, {"lng", 2.5}}}},
       true,
       {{"sky", "snow"}, {"fixedWeather", true}, {"lat", 1.5}, {"lng", 2.5}}},
      {{{"sid", "8"}}, false, {{"sky", "rain"}, {"fixedWeather", true}}},
  };
  for (const Case& c : cases) {
    Random rules(1);
    const Json state = stateOf(setup().setupMission(c.entry, team, rules));
    EXPECT_EQ(state["realWeather"], c.realWeather) << c.entry.dump();
    // Null stands for "nothing specified" in the table of cases and is translated here the way the
    // stub does it.
    const Json input = c.weatherInput.is_null() ? Json("real") : c.weatherInput;
    EXPECT_EQ(state["weatherSpec"], (Json{{"from", input}})) << c.entry.dump();
  }
}

TEST_F(MissionSetupRules, ExtraFillsWhatTheFileLacksAndTheEntrysOwnFieldsWin) {
  Random rules(1);
  // The file has no location, turf points or time boosts, so these come from `extra`, while the
  // background, `vradar` and the name come from the entry. The name is still used as a key to
  // localize, hence "text of N".
  const MissionExtra extra{.location = {{"lat", 3}}, .turfPoints = 40, .timeBoosts = {{"1", 5}}};
  const Json state = stateOf(setup().setupMission(
      Json{{"sid", "7"}, {"backgroundId", 4}, {"vradar", true}, {"name", "N"}}, team, rules, extra));
  const Json& m = state["mission"];
  EXPECT_EQ(m["location"], (Json{{"lat", 3}}));
  EXPECT_EQ(m["turfPoints"], 40);
  EXPECT_EQ(m["timeBoosts"], (Json{{"1", 5}}));
  EXPECT_EQ(m["backgroundId"], 4);
  EXPECT_EQ(m["vradar"], true);
  EXPECT_EQ(state["name"], "text of N");
}

TEST_F(MissionSetupRules, OnlyACarriedMissionGivesGhosts) {
  // Ghosts written into the file are dropped: the first state has an empty list although the file
  // names one. Those of a mission carried in the entry itself are kept.
  files["missions.7"]["tokens"]["ghosts"] = Json::array({Json{{"charId", 1}}});
  Random rules(1);
  Json state = stateOf(setup().setupMission(Json{{"sid", "7"}}, team, rules));
  EXPECT_EQ(state["mission"]["tokens"]["ghosts"], Json::array());
  const Json carried{{"tokens", {{"ghosts", {{{"charId", 77}}}}}}};
  state = stateOf(setup().setupMission(Json{{"sid", "7"}, {"mission", carried}}, team, rules));
  EXPECT_EQ(state["mission"]["tokens"]["ghosts"], (Json{{{"charId", 77}}}));
}

TEST_F(MissionSetupRules, ANewMissionIsJudgedOnItsLastSid) {
  // With just mission 5 cleared, entry 7 is new on its own account, is not new when `lastSid` is
  // "5", and is new again when it is 6. That last one is a number, so both spellings of an id are
  // accepted.
  cleared = {"5"};
  struct Case {
    Json entry;
    bool isNew;
  };
  for (const Case& c : {Case{{{"sid", "7"}}, true}, Case{{{"sid", "7"}, {"lastSid", "5"}}, false},
                        Case{{{"sid", "7"}, {"lastSid", 6}}, true}}) {
    const Json done = stateOf(setup().extendMissionData(c.entry));
    EXPECT_EQ(done["new"], c.isNew) << c.entry.dump();
    // Completing an entry also puts the whole mission file under `mission`, still with its choices
    // undrawn.
    EXPECT_EQ(done["mission"], files["missions.7"]);
  }
}

TEST_F(MissionSetupRules, AFileThatFailsTheChecksIsRefused) {
  struct Case {
    const char* what;
    const char* tokens;
  };
  // Each case breaks one rule in otherwise plain tokens: column 10 and row 6 lie off the board,
  // the kind 999 is not known, the ratios add up to 1.4, and a drop in a list has no ratio. A
  // refusal comes back as a string in place of the state.
  const std::vector<Case> cases{
      {"a cell off the board", R"({"placed": [{"charId": 1, "team": 20, "i": 10, "j": 1}]})"},
      {"a row off the board", R"({"effects": [{"effectsKind": 2, "i": 1, "j": 6}]})"},
      {"an unknown kind", R"({"effects": [{"effectsKind": 999, "i": 1, "j": 1}]})"},
      {"ratios over 1",
       R"({"placed": [{"pick": [{"ratio": 0.7, "charId": 1}, {"ratio": 0.7, "charId": 2}],
                       "team": 20, "i": 1, "j": 1}]})"},
      {"a drop without ratios",
       R"({"placed": [{"charId": 1, "team": 20, "i": 1, "j": 1, "drop": [{"itemId": 3}]}]})"},
  };
  for (const Case& c : cases) {
    files["missions.9"] = Json{{"tokens", Json::parse(c.tokens)}};
    Random rules(1);
    const MissionResult result = setup().setupMission(Json{{"sid", "9"}}, team, rules);
    EXPECT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
  }
  Random rules(1);
  // A mission carried in the entry goes through the same checks as a file: here the cell has `i`
  // 0, while columns count from 1.
  const Json badCarried{{"tokens", {{"effects", {{{"effectsKind", 2}, {"i", 0}, {"j", 1}}}}}}};
  EXPECT_TRUE(std::holds_alternative<std::string>(
      setup().setupMission(Json{{"sid", "7"}, {"mission", badCarried}}, team, rules)));
  // There is no file for 404, so the lookup gives null, and that is refused instead of being set
  // up as an empty mission.
  EXPECT_TRUE(std::holds_alternative<std::string>(
      setup().setupMission(Json{{"sid", "404"}}, team, rules)));
}

TEST_F(MissionSetupRules, UnitsAndAiTypesMustHaveRowsInTheGameData) {
  // Unlike the fixture's `setup`, this one supplies `referenceTable`, which switches on the
  // look-up of units and AI types.
  MissionSetupUses uses{.missionFile = [this](const std::string& name) {
                          const auto it = files.find(name);
                          return it == files.end() ? Json() : it->second;
                        },
                        .localize = [](const std::string& key) { return key; },
                        .isCleared = [](std::string_view) { return false; },
                        .weatherSpec = [](const Json&) { return Json::object(); },
                        .teamSync = [] { return 0; },
                        .referenceTable = [](std::string_view table) {
                          // Rows are keyed by the id as a string, so `charId` 1 is looked up as
                          // "1". Characters 1 and 2 and AI type 3 exist; every other id is
                          // refused.
                          if (table == "characters") return Json{{"1", {}}, {"2", {}}};
                          if (table == "ai") return Json{{"3", {}}};
                          return Json();
                        }};
  struct Case {
    const char* what;
    const char* tokens;
    const char* fault;  // empty: set up
  };
  // Waves are checked as well as placed units, and an `aiId` on top of the unit's own row:
  // character 1 is known in the last case, but AI type 4 is not.
  const std::vector<Case> cases{
      {"known units", R"({"placed": [{"charId": 1, "team": 20, "i": 1, "j": 1}],
                          "waves": [[{"charId": 2, "team": 20, "i": 9, "j": 1}]]})", ""},
      {"a unit without a row", R"({"placed": [{"charId": 7, "team": 20, "i": 1, "j": 1}]})",
       "7 has no row in characters"},
      {"a wave unit without a row", R"({"waves": [[{"charId": 8, "team": 20, "i": 9, "j": 1}]]})",
       "8 has no row in characters"},
      {"an AI type with a row",
       R"({"placed": [{"charId": 1, "team": 20, "i": 1, "j": 1, "aiId": 3}]})", ""},
      {"an AI type without a row",
       R"({"placed": [{"charId": 1, "team": 20, "i": 1, "j": 1, "aiId": 4}]})",
       "4 has no row in ai"},
  };
  for (const Case& c : cases) {
    files["missions.9"] = Json{{"tokens", Json::parse(c.tokens)}};
    Random rules(1);
    const MissionResult result = MissionSetup(uses).setupMission(Json{{"sid", "9"}}, team, rules);
    const std::string* err = std::get_if<std::string>(&result);
    // An empty fault stands for a set-up that must succeed. Otherwise the text has to appear
    // somewhere in the message, so the rest of its wording may change freely.
    if (std::string(c.fault).empty()) {
      EXPECT_FALSE(err) << c.what << ": " << (err ? *err : "");
    } else {
      ASSERT_TRUE(err) << c.what;
      EXPECT_NE(err->find(c.fault), std::string::npos) << c.what << ": " << *err;
    }
  }
}

TEST_F(MissionSetupRules, ChoicesThatDrawNothingLeaveNothingBehind) {
  // Ratios totalling below 1 draw nothing for a draw above their sum; ratio lists of tiny
  // ratios draw nothing for nearly every seed.
  Json tokens = Json::parse(R"({
    "effects": [{"pick": [{"ratio": 1e-12, "effectsKind": 2}], "i": 1, "j": 1}],
    "placed": [{"charId": 1, "team": 20, "i": 1, "j": 1, "drop": [{"ratio": 1e-12, "itemId": 3}]}],
    "waves": [
      {"pick": [{"ratio": 1e-12, "tokens": []}]},
      [{"pick": [{"ratio": 1e-12, "charId": 5}]}, {"charId": 6, "team": 20, "i": 9, "j": 1}]
    ]
  })");
  // The seed is fixed, so the draws are the same on each run and all lie above 1e-12.
  Random rules(3);
  EXPECT_TRUE(resolveMissionTokens(tokens, rules).empty());
  // What is left depends on where the choice stood. The effect vanishes whole; the placed unit
  // stays and just loses its `drop`; the first wave is removed rather than left as null; in the
  // second wave entry 5 goes and entry 6 stays. None of this gives a warning.
  EXPECT_EQ(tokens["effects"], Json::array());
  EXPECT_FALSE(tokens["placed"][0].contains("drop"));
  EXPECT_EQ(tokens["waves"], Json::parse(R"([[{"charId": 6, "team": 20, "i": 9, "j": 1}]])"));

  Json list = Json::parse(R"({"waves": {"pick": [{"ratio": 1e-12, "waves": [[]]}]}})");
  const std::vector<std::string> warnings = resolveMissionTokens(list, rules);
  // Losing the whole wave list is the one case that is reported, and `waves` becomes an empty
  // array, so later code still finds a list to walk through.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(list["waves"], Json::array());
}

// The holder writes through to `kept`, which the tests inspect directly, and `saves` counts how
// often it asks for a save. The current team is fetched through a callback when it is needed.
class MissionStateRules : public ::testing::Test {
 protected:
  KeptSaveFields kept;
  int saves = 0;
  MissionTeam playerTeam{base(30)};
  MissionStateHolder holder{{.kept = kept,
                             .save = [this] { ++saves; },
                             .currentTeam = [this] { return playerTeam; }}};
};

TEST_F(MissionStateRules, StoringAStateRebuildsItsTeamAndEmptiesItsBoosts) {
  // The state brings its own boosts and team: the boosts are emptied, and the hero tokens are
  // built anew from the two team members, numbered 1 and 2.
  holder.setMissionState(Json{{"sid", "7"}, {"boosts", {{"1", 2}}},
                              {"team", {base(10).toJson(), base(20).toJson()}}});
  const Json& state = kept.get(SaveField::MissionState);
  EXPECT_EQ(state["boosts"], Json::object());
  EXPECT_EQ(state["mission"]["tokens"]["characters"].size(), 2u);
  EXPECT_EQ(state["mission"]["tokens"]["characters"][1]["id"], 2);

  holder.setMissionState(Json{{"sid", "7"}});
  EXPECT_EQ(holder.getMissionState()["team"][0]["charId"], 30) << "the player's team";

  // A team passed as an argument is used for the heroes, and its empty first slot is closed up, so
  // character 40 becomes hero 1.
  holder.setMissionState(Json{{"sid", "7"}}, MissionTeam{std::nullopt, base(40)});
  EXPECT_EQ(holder.getMissionState()["mission"]["tokens"]["characters"][0]["id"], 1);
  // Three states have been stored and none was saved: `setMissionState` leaves saving to its
  // caller.
  EXPECT_EQ(saves, 0);

  // Storing null is the way to have no mission state.
  holder.setMissionState(Json());
  EXPECT_FALSE(holder.hasMissionState());
}

TEST_F(MissionStateRules, RewardsAreCommittedIntoTheStateAndAlwaysSaved) {
  // There is no state to hold the rewards, so they are lost, but the save still happens.
  holder.commitMissionRewards(Json{{"cash", 5}});
  EXPECT_EQ(saves, 1) << "saved without a state too";
  EXPECT_TRUE(holder.getMissionRewards().is_null());

  holder.setMissionState(Json{{"sid", "7"}});
  // Keys made of digits are brought to plain numbers, "0012" to "12", while a key such as "name"
  // stays as it is. Code that reads the rewards back must look them up in the plain form.
  holder.commitMissionRewards(Json{{"items", {{"0012", 1}, {"name", 2}}}});
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(holder.getMissionRewards(), (Json{{"items", {{"12", 1}, {"name", 2}}}}));
  holder.commitMissionRewards(Json());
  EXPECT_TRUE(holder.getMissionRewards().is_null());

  holder.clearMissionState();
  // Three commits, the one with null included, and the clearing make four saves; storing the state
  // added none.
  EXPECT_EQ(saves, 4);
  EXPECT_TRUE(kept.get(SaveField::MissionState).is_null());
}

TEST_F(MissionStateRules, TheRunningSceneIsHeldWeaklyAndTheTapeKept) {
  // The least a scene needs in order to exist; neither method is meant to do anything here.
  class Scene final : public MissionScene {
   public:
    bool canEndAction() const override { return false; }
    void endAction(std::optional<BoardCell>, const Json&) override {}
  };
  auto scene = std::make_shared<Scene>();
  holder.setCurrentMission(scene);
  EXPECT_EQ(holder.getCurrentMission(), scene);
  // `scene` is the one owning pointer, as those returned above were temporaries. After the reset
  // the holder gives null, so it does not keep a finished scene alive, and callers must check the
  // pointer each time.
  scene.reset();
  EXPECT_EQ(holder.getCurrentMission(), nullptr);

  // The tape has a save field of its own, so it can be stored here without any mission state.
  holder.setFoundSecretTape(Json{{"tape", 3}});
  EXPECT_EQ(kept.get(SaveField::FoundTape), (Json{{"tape", 3}}));
  EXPECT_EQ(holder.getFoundSecretTape(), (Json{{"tape", 3}}));
}

}  // namespace
}  // namespace vostrel::testing
