// The validator on the spec tables, the catalogue, the texts, the files themselves and a
// finished data set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"

namespace vostrel::data::lint {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// The tests here hand the validator small trees of file texts and compare the formatted findings,
// in order, with the full list expected. lintTree is the shared path for this, and its `complete`
// flag adds the demands made of a finished data set. The first tests take one kind of table or
// file at a time. Later ones build a minimal finished set and remove parts of it, then lint the
// shipped data itself. The last test leaves the rules aside and checks which directory entries
// readTree picks up.
std::vector<std::string> lintTree(const DataTree& tree, bool complete = false) {
  const Findings findings = lint(tree, dev::speclintOptions(complete));
  std::vector<std::string> out;
  for (const Finding& finding : findings.all()) out.push_back(format(finding));
  return out;
}

// A profile carrying every weight the AI needs.
const Json kProfile = Json::parse(R"({
  "focusPoint": 25, "focusHpRatio": 0.5, "assistPoint": 100, "moveTargetPoint": 100,
  "target": {"1": {"point": 1000}, "2": {"point": 1000}, "3": {"point": 100},
             "4": {"point": 200}, "5": {"point": 500}, "6": {"point": 0}, "7": {"point": 0}}})");

// Writes the same full profile under each given type, with the number as a text key because JSON
// objects have no other kind. Callers use it to supply an ai.json that raises no findings of its
// own.
std::string profileTable(std::initializer_list<int> types) {
  Json table = Json::object();
  for (int type : types) table[std::to_string(type)] = kProfile;
  return table.dump();
}

// The keys are paths relative to the spec directory, and they matter as much as the texts: a
// mission filed as missions/beta/1.json is the one that sid beta.1 names.
DataTree treeOf(std::map<std::string, std::string> files) {
  DataTree tree;
  tree.files = std::move(files);
  return tree;
}

// Stands in wherever a catalogue or outbreak row must find a real mission file. Since this mission
// has no findings, the expected lists in those tests hold nothing but messages about the rows.
std::string cleanMission() {
  std::ifstream file(std::string(VOSTREL_TEST_DATA_DIR) + "/lint/faults/clean.json");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Skill ids are a base plus an offset, and each base spans 100000 ids, so 800001 is past the
// attack range that ends at 799999. For defaultAbility the offset counts: 100011 leaves 11, which
// is no unit kind and has no row, while 100010 leaves 10, a row in its table, and 100005 leaves 5,
// which has no row there and so passes as a unit kind. The parent loop 11 to 12 to 11 is reported
// once, at 11, not once for each row in it.
TEST(LintTables, CharacterTemplates) {
  struct Case {
    const char* name;
    const char* characters;
    std::vector<std::string> errors;
  } cases[] = {
      {"plain rows pass",
       R"({"0": {"skills": [700000, 700000]}, "10": {"skills": [700010, 710010],
           "leader": 200010, "defaultAbility": 100010}, "20010": {"defaultAbility": 100005}})",
       {}},
      {"an attack skill outside its base",
       R"({"0": {}, "10": {"skills": [700010, 800001]}})",
       {"10.skills[2]: 800001 lies outside its base (C.SKILLS.ATTACK 700000 to 799999)"}},
      {"a leader skill outside its base", R"({"0": {}, "10": {"leader": 300000}})",
       {"10.leader: 300000 lies outside its base (C.SKILLS.LEADER 200000 to 299999)"}},
      {"an ability offset that is no kind and no character",
       R"({"0": {}, "10": {"defaultAbility": 100011}})",
       {"10.defaultAbility: offset 11 is neither a unit kind (C.CHARACTERS.KINDS) nor a "
        "character id"}},
      {"parents in a loop", R"({"0": {}, "11": {"parentId": 12}, "12": {"parentId": 11}})",
       {"characters 11: parentId: the chain of parents loops"}},
      {"danger above 6", R"({"0": {}, "10": {"danger": 7}})",
       {"characters 10: danger: expected a whole number from 0 to 6"}},
      {"a special slot below the special kinds", R"({"0": {}, "10": {"specialSlots": [11, 5, 0]}})",
       {"10.specialSlots[2]: 5 is no special slot kind (C.ITEMS.KINDS from GUNS, or NONE)"}},
      {"a team outside its group", R"({"0": {"team": 30}})", {"0.team: 30 is no team (C.TEAM)"}},
  };
  // A case lists its messages without the common prefix, which is added here. A case with no
  // errors therefore expects an empty list, meaning no warnings either.
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const std::string& error : c.errors) expected.push_back("error characters.json: " + error);
    EXPECT_EQ(lintTree(treeOf({{"characters.json", c.characters}, {"ai.json", profileTable({3})}})),
              expected)
        << c.name;
  }
}

// A template may name a profile not designed yet; only the finished set must hold it.
TEST(LintTables, ATemplatesProfileWithoutARowIsAWarningUntilTheSetIsComplete) {
  // The template asks for profile 9 while ai.json holds only row 3.
  const DataTree tree =
      treeOf({{"characters.json", R"({"0": {"aiId": 9}})"}, {"ai.json", profileTable({3})}});
  // lintTree is called without `complete`, which is why the missing row is a warning here and its
  // text ends in "yet".
  EXPECT_EQ(lintTree(tree),
            (std::vector<std::string>{"warning characters.json: 0.aiId: 9 has no row in ai yet"}));
}

// Each case changes one thing in a good profile through its callback and names the message that
// must follow. Leaving out a whole group gives one message for the group: without target the list
// holds "3.target: missing" and no line for the seven types inside it.
TEST(LintTables, AProfileCarriesEveryWeightTheAiReads) {
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    std::vector<std::string> errors;
  } cases[] = {
      {"as shipped", [](Json&) {}, {}},
      {"switches and factors may be left out",
       [](Json& p) { p.erase("longRange"); p.erase("needsFocusFactor"); }, {}},
      {"no focus weight", [](Json& p) { p.erase("focusPoint"); }, {"3.focusPoint: missing"}},
      {"no target weights", [](Json& p) { p.erase("target"); }, {"3.target: missing"}},
      {"a target type left out", [](Json& p) { p["target"].erase("6"); },
       {"3.target.6: missing"}},
      {"a weight without its point", [](Json& p) { p["target"]["2"] = Json::object(); },
       {"3.target.2.point: missing"}},
      {"a negative weight", [](Json& p) { p["target"]["1"]["point"] = -5; },
       {"3.target.1.point: expected a whole number of at least 0"}},
      {"a ratio above 1", [](Json& p) { p["focusHpRatio"] = 1.5; },
       {"3.focusHpRatio: expected a ratio from 0 to 1"}},
      {"a switch as text", [](Json& p) { p["ambush"] = "on"; }, {"3.ambush: expected a number"}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's change from leaking into the next, as kProfile
    // is shared by the whole file.
    Json profile = kProfile;
    c.change(profile);
    std::vector<std::string> expected;
    for (const std::string& error : c.errors) expected.push_back("error ai.json: " + error);
    // The profile is filed under key 3, which is where the leading "3." of the messages comes
    // from.
    EXPECT_EQ(lintTree(treeOf({{"ai.json", Json{{"3", profile}}.dump()}})), expected) << c.name;
  }
}

// Row -100 is sound and is there so that row 100 can name it in its recipe. Of the recipe [-100,
// 555, 0, 0, 0] only 555 is reported: -100 has a row and 0 marks an empty place. Row 100 also has
// no defaultAbility and gets no message for it, so that field may be left out.
TEST(LintTables, ItemTemplates) {
  const std::string items = R"({
    "-100": {"rarity": 1, "kind": 0, "activeAbility": {"id": 800000, "input": 0},
             "defaultAbility": {"id": 900000, "input": 0}, "base": [0, 0, 0, 0, 0]},
    "100": {"rarity": 7, "kind": 2, "base": [-100, 555, 0, 0, 0],
            "activeAbility": {"id": 900001, "input": 4}, "boostBonuses": [1, 0, 9]},
    "x": {}
  })";
  // Within a row the messages follow the order of the checks, not of the fields: base stands
  // before activeAbility in the text, yet its message comes last. The row under "x" is reported
  // for its key alone.
  EXPECT_EQ(lintTree(treeOf({{"items.json", items}})),
            (std::vector<std::string>{
                "error items.json: 100.rarity: 7 is no rarity (C.ITEMS.RARITY)",
                "error items.json: 100.activeAbility.id: 900001 lies outside its base "
                "(C.SKILLS.ITEM 800000 to 899999)",
                "error items.json: 100.activeAbility.input: expected a whole number from 0 to 3",
                "error items.json: 100.boostBonuses[3]: 9 is no boost kind (C.BOOSTS.KINDS)",
                "error items.json: 100.base[2]: 555 has no row in items",
                "error items.json: x: the key is no item id",
            }));
}

TEST(LintTables, TheCatalogueNamesMissionsArcsAndEntries) {
  // The one mission file is beta.1, so beta.2 names no file. Several rows show what is allowed: an
  // empty prevMission, the same sid in more than one list, and the pvp row whose prevMission is
  // its own sid, since the rule only asks that the name be a catalogue entry. All seven lists are
  // present, some of them empty, because a missing one is an error of its own.
  DataTree tree = treeOf({
      {"missions/beta/1.json", cleanMission()},
      {"arcs.json", R"([{"id": 1, "kind": "normal"}, {"id": 10001, "kind": "special"}])"},
      {"missions/gps.json", R"([{"sid": "beta.1", "arc": 1, "prevMission": ""}])"},
      {"missions/events.json",
       R"([{"sid": "beta.2"}, {"sid": "beta.1", "arc": 7}, {"sid": "Beta.1"}])"},
      {"missions/daily.json", R"([{"sid": "beta.1", "prevMission": "beta.9", "danger": 7}])"},
      {"missions/pvp.json", R"([{"sid": "beta.1", "prevMission": "beta.1"}])"},
      {"missions/story/arcsDev.json", "[]"},
      {"missions/story/arcs.json", "[]"},
      {"missions/tests.json", "{}"},
  });
  // Rows are counted from 1, so events.json [1] is the beta.2 row. The files come out in path
  // order, daily before events before tests, and not in the order they were written above.
  EXPECT_EQ(lintTree(tree),
            (std::vector<std::string>{
                "error missions/daily.json: [1].prevMission: \"beta.9\" names no catalogue entry",
                "error missions/daily.json: [1].danger: expected a whole number from 0 to 6",
                "error missions/events.json: [1].sid: \"beta.2\" names no mission file",
                "error missions/events.json: [2].arc: 7 names no arc",
                "error missions/events.json: [3].sid: \"Beta.1\" is no mission sid",
                "error missions/tests.json: expected a list of catalogue entries",
            }));

  // A list missing beside the others fails the whole catalogue.
  tree.files.erase("missions/story/arcs.json");
  tree.files.erase("missions/tests.json");
  // The findings from the other lists still come first, so only the last two are compared below.
  const std::vector<std::string> found = lintTree(tree);
  // This must be an ASSERT: stepping back two from the end of a shorter vector is undefined, so
  // the test has to stop here.
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(found.end() - 2, found.end()),
            (std::vector<std::string>{
                "error missions/story/arcs.json: missing: the catalogue joins all seven lists",
                "error missions/tests.json: missing: the catalogue joins all seven lists"}));
}

TEST(LintTables, OutbreaksAreEntriesWithAChanceAndAThreshold) {
  // Row 1 is complete and passes. Row 2 has isPvP and nothing else, and passes without id, sid,
  // rate or norma. Rows 3 and 4 try both ends of the rate, which must be above 0 and at most 100:
  // 0 and 101 both fail. Row 4 also lacks id and norma, and each missing field gets its own
  // message.
  const DataTree tree = treeOf({
      {"missions/beta/1.json", cleanMission()},
      {"outbreaks.json", R"([{"id": 1, "sid": "beta.1", "rate": 20, "norma": 3},
                             {"isPvP": true},
                             {"id": 2, "sid": "beta.9", "rate": 0, "norma": 1},
                             {"sid": "beta.1", "rate": 101}])"},
  });
  EXPECT_EQ(lintTree(tree),
            (std::vector<std::string>{
                "error outbreaks.json: [3].sid: \"beta.9\" names no mission file",
                "error outbreaks.json: [3].rate: 0 is no chance above 0 and at most 100 (%)",
                "error outbreaks.json: [4].id: missing",
                "error outbreaks.json: [4].rate: 101 is no chance above 0 and at most 100 (%)",
                "error outbreaks.json: [4].norma: missing",
            }));
}

TEST(LintTables, TextKeysNeitherReadAsNumbersNorNameRarityColours) {
  // A key counts as a number only when all of it reads as one: "1.5e3" and "10" do, "Name:10" and
  // "day1" do not. "day1" is reported for its value, which is a number instead of a text. The
  // colour rule looks at keys and not at texts, so the value "White" causes nothing. The messages
  // are sorted by key, and "1.5e3" precedes "10" because a full stop sorts before the digit 0.
  EXPECT_EQ(lintTree(treeOf({{"lang/en/ui.json",
                              R"({"10": "ten", "1.5e3": "x", "white": "White", "OK": "OK",
                                  "Name:10": "Goicci", "day1": 1})"}})),
            (std::vector<std::string>{
                "error lang/en/ui.json: \"1.5e3\": a text key that reads as a number",
                "error lang/en/ui.json: \"10\": a text key that reads as a number",
                "error lang/en/ui.json: \"day1\": expected a text",
                "error lang/en/ui.json: \"white\": a text key that names a rarity colour",
            }));
}

TEST(LintTables, BadFilesAreReportedAndLintingGoesOn) {
  // Four broken files, one finding each, which shows that a file that cannot be parsed does not
  // stop the others from being checked. The mission under Beta has sound contents, so its only
  // finding is about the capital letter in its path.
  const std::vector<std::string> found = lintTree(treeOf({
      {"items.json", "{\"1\": }"},
      {"missions/Beta/1.json", cleanMission()},
      {"missions/beta/2.json", "\n  [1, 2]"},
      {"missions/beta/3.json", "{\"danger\": 3, \"danger\": 3}"},
  }));
  // An ASSERT, because the lines below index the vector up to 3.
  ASSERT_EQ(found.size(), 4u);
  // rfind with position 0 tests for a prefix, so the parser's own wording after "syntax error" is
  // left open. Column 7 is the closing brace, found where the value of \"1\" should stand.
  EXPECT_EQ(found[0].rfind("error items.json: line 1, column 7: syntax error", 0), 0u) << found[0];
  EXPECT_EQ(found[1], "error missions/Beta/1.json: the path is no mission sid (its segments: "
                      "[a-z0-9_][a-z0-9_-]*)");
  EXPECT_EQ(found[2], "error missions/beta/2.json: line 2, column 3: a mission file holds an object");
  // Columns count from 1, and the position is that of the second key: in {"danger": 3, "danger":
  // 3} its opening quote is character 15.
  EXPECT_EQ(found[3], "error missions/beta/3.json: line 1, column 15: repeated key \"danger\"");
}

// Every export table, the seven lists, an AI profile per type, the heroes' attack skills.
DataTree finishedData() {
  DataTree tree;
  for (const char* table : {"achievements", "agencyRank", "arcs", "characterEarnings", "events",
                            "leaderboards", "locations", "missionShop", "outbreaks", "shops",
                            "skillCashCost", "storyEvents", "xpTable"})
    tree.files[std::string(table) + ".json"] = "[]";
  // Near-empty contents are enough for these tables: a finished set must have the files, and the
  // rules that count rows concern ai.json and skills.json, filled below.
  tree.files["characters.json"] = R"({"0": {}})";
  tree.files["items.json"] = "{}";
  tree.files["lang/en/ui.json"] = R"({"OK": "OK"})";
  for (const char* list : {"gps", "events", "daily", "pvp", "story/arcsDev", "story/arcs", "tests"})
    tree.files[std::string("missions/") + list + ".json"] = "[]";
  Json ai = Json::object();
  // The loop includes PANIC and relies on the type numbers running without gaps from VARMINT to
  // it.
  for (int type = C::AI::TYPES::VARMINT; type <= C::AI::TYPES::PANIC; ++type)
    ai[std::to_string(type)] = kProfile;
  tree.files["ai.json"] = ai.dump();
  Json skills = Json::object();
  // Every hero has three attack skills with consecutive ids, starting at the attack base plus the
  // hero's id. For REI, whose id is 110, that gives 700110, 700111 and 700112.
  for (int hero : C::CHARACTERS::HEROES::ALL)
    for (int k = 0; k < 3; ++k) skills[std::to_string(C::SKILLS::ATTACK + hero + k)] = {{"values", {1}}};
  tree.files["skills.json"] = skills.dump();
  return tree;
}

TEST(LintTables, CompleteRequiresFinishedData) {
  DataTree tree = finishedData();
  // The untouched set must pass first; otherwise the messages expected below could not be put down
  // to the four removals.
  EXPECT_EQ(lintTree(tree, true), std::vector<std::string>{});

  // The tree holds texts, so a row is removed by parsing the file, erasing the key and writing the
  // text back.
  Json ai = Json::parse(tree.files["ai.json"]);
  ai.erase(std::to_string(C::AI::TYPES::PANIC));
  tree.files["ai.json"] = ai.dump();
  Json skills = Json::parse(tree.files["skills.json"]);
  // Drops the last of REI's three skills, 700000 + 110 + 2, which is the 700112 of the expected
  // message. Her other two rows stay, so the check must look at single skills and not just at
  // heroes.
  skills.erase(std::to_string(C::SKILLS::ATTACK + C::CHARACTERS::HEROES::REI + 2));
  tree.files["skills.json"] = skills.dump();
  tree.files.erase("xpTable.json");
  tree.files.erase("missions/pvp.json");
  // The catalogue error comes first because it does not depend on `complete`. The comparison at
  // the end takes the front of this list, so that line has to stay in first place.
  const std::vector<std::string> expected = {
      "error missions/pvp.json: missing: the catalogue joins all seven lists",
      "error xpTable.json: missing: a finished data set ships it",
      "error ai.json: no row for AI type 13",
      "error skills.json: no row for the hero attack skill 700112",
  };
  EXPECT_EQ(lintTree(tree, true), expected);
  // Without --complete only the partial catalogue counts.
  EXPECT_EQ(lintTree(tree, false), std::vector<std::string>{expected.front()});
}

// The shipped data is a finished set: a profile for every AI type, a skill row for every hero
// attack skill, a template for every unit, every export table, every catalogue row's file.
TEST(LintTables, TheShippedDataIsComplete) {
  // Reads the real spec directory from disk, unlike the tests above, which make up their trees.
  const DataTree tree = readTree(fs::path(VOSTREL_DATA_DIR) / "spec");
  // No errors are expected, but the known warnings are listed one by one. A change to a mission
  // that adds or removes a quirk therefore has to change this list too. Files are sorted by path
  // as text, which puts 182.json before 20.json. Within a mission, the triggers that nothing fires
  // come before the removals whose target does not exist.
  EXPECT_EQ(lintTree(tree, true),
            (std::vector<std::string>{
                // Two missions keep three removal triggers that nothing fires.
                "warning missions/beta/118.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/118.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/118.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/118.json: triggers.1.remove[1].targetId: no token has "
                "the id 101",
                "warning missions/beta/118.json: triggers.2.remove[1].targetId: no token has "
                "the id 102",
                "warning missions/beta/118.json: triggers.3.remove[1].targetId: no token has "
                "the id 103",
                "warning missions/beta/119.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/119.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/119.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/119.json: triggers.1.remove[1].targetId: no token has "
                "the id 101",
                "warning missions/beta/119.json: triggers.2.remove[1].targetId: no token has "
                "the id 102",
                "warning missions/beta/119.json: triggers.3.remove[1].targetId: no token has "
                "the id 103",
                // Missions 120 to 123 keep the same idle removals.
                "warning missions/beta/120.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/120.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/120.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/120.json: triggers.1.remove[1].targetId: no token has "
                "the id 101",
                "warning missions/beta/120.json: triggers.2.remove[1].targetId: no token has "
                "the id 102",
                "warning missions/beta/120.json: triggers.3.remove[1].targetId: no token has "
                "the id 103",
                "warning missions/beta/121.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/121.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/121.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/121.json: triggers.1.remove[1].targetId: no token has "
                "the id 101",
                "warning missions/beta/121.json: triggers.2.remove[1].targetId: no token has "
                "the id 102",
                "warning missions/beta/121.json: triggers.3.remove[1].targetId: no token has "
                "the id 103",
                "warning missions/beta/122.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/122.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/122.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/122.json: triggers.1.remove[1].targetId: no token has "
                "the id 101",
                "warning missions/beta/122.json: triggers.2.remove[1].targetId: no token has "
                "the id 102",
                "warning missions/beta/122.json: triggers.3.remove[1].targetId: no token has "
                "the id 103",
                "warning missions/beta/123.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/123.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/123.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/123.json: triggers.1.remove[1].targetId: no token has "
                "the id 101",
                "warning missions/beta/123.json: triggers.2.remove[1].targetId: no token has "
                "the id 102",
                "warning missions/beta/123.json: triggers.3.remove[1].targetId: no token has "
                "the id 103",
                // The shadow walk's rubble names a trigger, and its guards' tiles fire none.
                "warning missions/beta/125.json: tokens.effects[15].triggerId: RUBBLE fires no "
                "trigger",
                "warning missions/beta/125.json: tokens.effects[16].triggerId: RUBBLE fires no "
                "trigger",
                "warning missions/beta/125.json: tokens.effects[26]: a TRIGGER tile without "
                "triggerId fires nothing",
                "warning missions/beta/125.json: tokens.effects[27]: a TRIGGER tile without "
                "triggerId fires nothing",
                "warning missions/beta/125.json: tokens.effects[28]: a TRIGGER tile without "
                "triggerId fires nothing",
                "warning missions/beta/125.json: tokens.effects[29]: a TRIGGER tile without "
                "triggerId fires nothing",
                // Mission 134's opening line passes on to a story nobody answers.
                "warning missions/beta/134.json: story[1].script.nextStoryId: \"reply\" is "
                "answered by no story entry",
                // 153 and 154 keep two teleports nothing names; 155's attractor tiles fire none.
                "warning missions/beta/153.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/153.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/154.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/154.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/155.json: tokens.effects[13]: a TRIGGER tile without "
                "triggerId fires nothing",
                "warning missions/beta/155.json: tokens.effects[14]: a TRIGGER tile without "
                "triggerId fires nothing",
                "warning missions/beta/155.json: tokens.effects[15]: a TRIGGER tile without "
                "triggerId fires nothing",
                // The six smokes of 174 carry a duration nothing reads.
                "warning missions/beta/174.json: tokens.effects[9].duration: not read: an "
                "effect lasts by its waves",
                "warning missions/beta/174.json: tokens.effects[10].duration: not read: an "
                "effect lasts by its waves",
                "warning missions/beta/174.json: tokens.effects[11].duration: not read: an "
                "effect lasts by its waves",
                "warning missions/beta/174.json: tokens.effects[12].duration: not read: an "
                "effect lasts by its waves",
                "warning missions/beta/174.json: tokens.effects[13].duration: not read: an "
                "effect lasts by its waves",
                "warning missions/beta/174.json: tokens.effects[14].duration: not read: an "
                "effect lasts by its waves",
                // 175 keeps 174's three triggers and 182 a forced failure, with nothing to
                // fire them.
                "warning missions/beta/175.json: triggers.1: nothing fires this trigger",
                "warning missions/beta/175.json: triggers.2: nothing fires this trigger",
                "warning missions/beta/175.json: triggers.3: nothing fires this trigger",
                "warning missions/beta/182.json: triggers.1: nothing fires this trigger",
                // A quirk the mission keeps: two walls share an id, the later one stays.
                "warning missions/beta/20.json: tokens.effects[4].id: 102 is also the id of "
                "tokens.effects[3] (the later token gets a serial id)",
                // The test mission's tutorial flag, which no battle reads.
                "warning missions/tests/test9.json: story[1].script.isTutorial: not read: the "
                "battle knows no tutorial flag"}));
}

TEST(LintTree, ReadsDataFilesButNoLinksOrHiddenEntries) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const fs::path root = fs::temp_directory_path() / ("vostrel-lint-" + std::to_string(::getpid()));
  fs::create_directories(root / "missions" / "beta");
  fs::create_directories(root / ".git");
  // Each stream is a temporary that is closed at the end of its statement, so the contents are on
  // disk before readTree runs.
  std::ofstream(root / "missions" / "beta" / "1.json") << "{}";
  std::ofstream(root / "items.json") << "{}";
  std::ofstream(root / "notes.txt") << "not data";
  std::ofstream(root / ".hidden.json") << "{";
  std::ofstream(root / ".git" / "x.json") << "{";
  // The link leads back to missions, so following it would list the same mission a second time as
  // linked/beta/1.json.
  fs::create_directory_symlink(root / "missions", root / "linked");

  const DataTree tree = readTree(root);
  // The directory is removed before the first check, so it goes away even when a check fails. The
  // tree already holds what the checks need. remove_all deletes the link itself and does not
  // follow it.
  fs::remove_all(root);
  std::vector<std::string> files;
  for (const auto& [path, text] : tree.files) files.push_back(path);
  // Paths are relative to the root. The text file, the hidden file and the file inside .git are
  // all left out.
  EXPECT_EQ(files, (std::vector<std::string>{"items.json", "missions/beta/1.json"}));
  // A link is skipped but not silently: its path is kept in its own list.
  EXPECT_EQ(tree.links, std::vector<std::string>{"linked"});
  // Entries that are skipped on purpose do not count as unreadable.
  EXPECT_TRUE(tree.unreadable.empty());
}

}  // namespace
}  // namespace vostrel::data::lint
