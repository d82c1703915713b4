// The validator on mission files: each fixture of tests/data/lint/faults/ holds one fault and
// gives exactly its message; the quirks of shipped missions give their warnings and pass.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"

namespace vostrel::data::lint {
namespace {

// Each test lints a small tree held in memory: two shared tables plus one fixture, filed under the
// path of mission beta.1. treeWith builds that tree, lint checks it and lines turns the findings
// into text, which is compared as a whole ordered list, so an extra, missing or reordered finding
// fails the test. Fault fixtures must give one error, while quirk fixtures may give warnings but
// no errors. The last test uses no fixtures of its own and edits the text of the clean mission
// instead.
const std::string kLintData = std::string(VOSTREL_TEST_DATA_DIR) + "/lint/";
const std::string kMission = "missions/beta/1.json";

std::string readFixture(const std::string& path) {
  std::ifstream file(kLintData + path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // Streaming rdbuf reads through the buffer and sets no end-of-file flag on the file, so good()
  // still holds after a full read and is false when the open failed. It is an EXPECT because
  // ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(file.good()) << path;
  return text.str();
}

// The shared tables, and the fixture as mission beta.1.
DataTree treeWith(const std::string& fixture) {
  DataTree tree;
  tree.files["characters.json"] = readFixture("tables/characters.json");
  tree.files["ai.json"] = readFixture("tables/ai.json");
  // The fixture takes the mission's path as its key, so the messages name missions/beta/1.json
  // whichever fixture was read.
  tree.files[kMission] = readFixture(fixture);
  return tree;
}

std::vector<std::string> lines(const Findings& findings) {
  std::vector<std::string> out;
  for (const Finding& finding : findings.all()) out.push_back(format(finding));
  return out;
}

std::vector<std::string> lintFixture(const std::string& fixture) {
  // With false, the rules for a finished data set stay off; a tree of three files could not meet
  // them.
  return lines(lint(treeWith(fixture), dev::speclintOptions(false)));
}

TEST(LintMissions, TheCleanFixtureAndTheTablesPass) {
  // This is the baseline for the tests below: a finding in the clean mission or the shared tables
  // would also turn up in their exact lists.
  EXPECT_EQ(lintFixture("faults/clean.json"), std::vector<std::string>{});
}

TEST(LintMissions, EachFaultGivesExactlyItsMessage) {
  const std::string at = "error " + kMission + ": ";
  struct Case {
    const char* fixture;
    std::string message;
  } cases[] = {
      {"repeated_key", "line 17, column 3: repeated key \"startArea\""},
      {"cell_off_board", "tokens.effects[1]: cell (10,3) is off the board"},
      {"hero_id", "tokens.placed[1].id: 3 is a hero's id (1 to 4)"},
      {"serial_id", "tokens.placed[1].id: 1000000 is in the serial range (1000000 and up)"},
      {"survival_without_waves", "Must set waves with RUSH and SURVIVAL"},
      {"leader_without_char", "bad leader data"},
      {"guest_without_char", "bad guest data"},
      {"two_effect_keys", "triggers.2: more than one effect key (tokens, remove); only tokens runs"},
      {"chain_to_missing", "triggers.2.nextTriggerId: 7 names no trigger"},
      {"self_chain", "triggers.2.nextTriggerId: the trigger chains to itself"},
      {"ratios_over_one", "tokens.effects[2].pick: the ratios add up to 1.2, over 1"},
      {"ratio_zero", "tokens.placed[1].drop[1].ratio: 0 is not above 0"},
      {"smoke_sub_kind", "tokens.effects[3].subKind: 9 is no status (C.STATUS)"},
      {"unknown_char", "tokens.waves[1][2].charId: 10011 has no row in characters"},
      {"ai_without_row", "tokens.waves[1][2].aiId: 10 has no row in ai"},
      {"board_size", "the board is 10x5, not 9x5"},
      {"unknown_music", "bgm.music: \"battle9\" is no music id"},
      {"tokens_missing", "tokens: missing"},
      {"team_outside", "tokens.waves[3][1].team: 5 is no team (C.TEAM)"},
      {"colour_outside", "tokens.effects[1].color: 123 is no palette colour (colors)"},
      {"switch_to_missing", "triggers.3.turnOffTriggerId: 9 names no trigger"},
      {"story_trigger_missing", "story[2].trigger.trigger: 5 names no trigger"},
      {"tile_trigger_missing", "tokens.effects[5].triggerId: 8 names no trigger"},
      {"choose_option_missing", "triggers.3.choose.options[2].nextTriggerId: 4 names no trigger"},
  };
  // The case name serves as file name and as failure label. The expected list has one entry, so a
  // fault that also sets off a second rule fails here.
  for (const Case& c : cases)
    EXPECT_EQ(lintFixture(std::string("faults/") + c.fixture + ".json"),
              std::vector<std::string>{at + c.message})
        << c.fixture;
}

TEST(LintMissions, QuirksOfShippedMissionsWarnAndPass) {
  const std::string at = "warning " + kMission + ": ";
  struct Case {
    const char* fixture;
    std::vector<std::string> warnings;
  } cases[] = {
      {"repeated_token_id",
       {at + "tokens.effects[3].id: 102 is also the id of tokens.effects[2] (the later token "
             "gets a serial id)"}},
      {"unanswered_story",
       {at + "story[1].script.nextStoryId: \"reply\" is answered by no story entry"}},
      {"idle_triggers",
       {at + "triggers.1: nothing fires this trigger", at + "triggers.2: nothing fires this trigger",
        at + "triggers.3: nothing fires this trigger",
        at + "triggers.1.remove[1].targetId: no token has the id 101",
        at + "triggers.2.remove[1].targetId: no token has the id 102",
        at + "triggers.3.remove[1].targetId: no token has the id 103"}},
      // A count-down that only chains on is a relay, not a trigger without effect.
      {"counting_relay", {}},
  };
  for (const Case& c : cases) {
    // The findings are kept because the test needs them twice, once as text and once for
    // hasErrors.
    const Findings findings =
        lint(treeWith(std::string("quirks/") + c.fixture + ".json"), dev::speclintOptions(false));
    EXPECT_EQ(lines(findings), c.warnings) << c.fixture;
    EXPECT_FALSE(findings.hasErrors()) << c.fixture;
  }
}

// Warnings a fixture of its own would only repeat: each a small change to the clean mission.
TEST(LintMissions, OtherWarnings) {
  const std::string clean = readFixture("faults/clean.json");
  // Edits start from the untouched text on each call, so they do not add up. Only the first match
  // of `from` is replaced, which makes the order of fields in clean.json matter to the cases
  // below.
  const auto withChange = [&](const std::string& from, const std::string& to) {
    DataTree tree = treeWith("faults/clean.json");
    std::string text = clean;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The guard is needed because EXPECT_NE lets the test go on, and replace at npos would throw.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    tree.files[kMission] = text;
    return lines(lint(tree, dev::speclintOptions(false)));
  };
  const std::string at = "warning " + kMission + ": ";
  EXPECT_EQ(withChange("\"geo\"", "\"music\": 1, \"geo\""),
            std::vector<std::string>{at + "music: unknown field"});
  // Two fields go in but one warning comes out: timer is a known field of tokens, spawn is not.
  EXPECT_EQ(withChange("\"placed\"", "\"timer\": {\"id\": 999}, \"spawn\": [], \"placed\""),
            std::vector<std::string>{at + "tokens.spawn: unknown field"});
  EXPECT_EQ(withChange("\"subKind\": 2,", "\"subKind\": 2, \"duration\": 10,"),
            std::vector<std::string>{at + "tokens.effects[3].duration: not read: an effect "
                                          "lasts by its waves"});
  // Cutting one field gives two warnings: the tile loses its trigger, and trigger 2 loses the one
  // thing that fired it.
  EXPECT_EQ(withChange("\"triggerId\": 2,", ""),
            (std::vector<std::string>{at + "tokens.effects[4]: a TRIGGER tile without triggerId "
                                           "fires nothing",
                                      at + "triggers.2: nothing fires this trigger"}));
  EXPECT_EQ(withChange("\"effectsKind\": 6,", "\"effectsKind\": 4, \"triggerId\": 1,"),
            std::vector<std::string>{at + "tokens.effects[1].triggerId: RUBBLE fires no trigger"});
  EXPECT_EQ(withChange("\"triggers\": {", "\"triggers\": {\"9\": {\"once\": true, \"itemId\": 400},"),
            std::vector<std::string>{at + "triggers.9: no effect key and no chain"});
  // Positions in messages count from 1, so 55, the first entry, is attractList[1]. Token 101
  // exists in the clean mission and draws no warning.
  EXPECT_EQ(withChange("\"aiTargetPriority\": -1", "\"attractList\": [55, 101]"),
            std::vector<std::string>{at + "tokens.placed[1].attractList[1]: no token has the id 55"});
}

}  // namespace
}  // namespace vostrel::data::lint
