// The table transcriber over a small text of the test's own (tests/data/mdtables/tables.md):
// how cells become data, that what write makes check finds equal, that one changed cell is
// named by table, row and field, and that tables given by some rows leave designed rows alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "differences.hpp"
#include "platform/files.hpp"
#include "tables.hpp"

namespace mdtables {
namespace {

using platform::Json;

// A file that cannot be read gives an empty text; the tests that edit the text then fail in
// replaced, which finds nothing to replace.
std::string fixture() {
  return platform::readFile(std::string(VOSTREL_TEST_DATA_DIR) + "/mdtables/tables.md")
      .value_or("");
}

// Changes the first occurrence alone, so from must be long enough to hit the intended row. A from
// that is not found fails the test, since the case would otherwise run on the unchanged text.
// EXPECT is used because ASSERT cannot return from a function with a result.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // std::string::replace throws when its position is npos, hence the second test of at.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<Transcript> read(const std::string& text, Problems& problems) {
  return transcribe(text, problems);
}

// What write would make of the text: the data files, by table.
std::map<std::string, Json> written(const std::string& text) {
  Problems problems;
  std::map<std::string, Json> files;
  // Laying a transcript over null makes a file from the text alone, with nothing designed in it.
  for (const Transcript& t : read(text, problems)) files[t.name] = overlay(t, Json());
  EXPECT_TRUE(problems.empty()) << problems.list().front();
  return files;
}

// What check would say of the data files against the text: the differences of all tables in one
// list, in the order of the transcripts. Tests compare that list whole, so the order matters to
// them.
std::vector<std::string> checked(const std::string& text, const std::map<std::string, Json>& files) {
  Problems problems;
  std::vector<std::string> out;
  for (const Transcript& t : read(text, problems)) {
    const auto file = files.find(t.name);
    // A table without a file is compared with null, so it can show up as differences instead of
    // throwing.
    for (std::string& d : differences(t, file == files.end() ? Json() : file->second))
      out.push_back(std::move(d));
  }
  EXPECT_TRUE(problems.empty()) << problems.list().front();
  return out;
}

// Each case picks one value out of a written file by JSON pointer; the empty pointer is the whole
// file. Array indices count from 0, and the profiles of ai are reached by their id as a key. In
// days the week starts on Sunday: Tuesday and Thursday set indices 2 and 4.
TEST(MdTables, CellsBecomeTheValuesTheDataCarries) {
  const std::map<std::string, Json> files = written(fixture());
  ASSERT_EQ(files.size(), 8u);
  struct Case {
    const char* table;
    const char* pointer;
    Json value;
  } cases[] = {
      {"characterEarnings", "", Json::array({70, 140, 200, 260, 310})},
      {"ai", "/1/focusHpRatio", 0.5},
      {"ai", "/3/target/5", Json{{"point", 5000}}},  // SUICIDE's HATE
      {"achievements", "/0/rewards", Json::array({Json{{"cash", 500}}})},
      {"achievements", "/1/lock",
       Json{{"type", "mission"}, {"count", 10}, {"param", {{"isFirst", true}}}}},
      {"dailyChallenges", "/0/days", Json::array({0, 0, 1, 0, 1, 0, 0})},
      {"dailyChallenges", "/0/lock", Json{{"type", "killInExplosion"}, {"count", 1}}},
      {"dailyChallenges", "/1/lock/param", Json{{"characterIds", {30, 50, 60, 110}}}},
      {"dailyChallenges", "/2/rewards",
       Json::array({Json{{"entryBoost", 1}, {"duration", 1800000}}})},
      {"arcs", "/0",
       Json{{"id", -1}, {"kind", "normal"}, {"name", "(DEV) Misc. Tests"}, {"hint", ""},
            {"isDev", true}}},
      {"arcs", "/1/key", 8},
      {"arcs", "/2", Json{{"id", 10001}, {"kind", "special"}, {"name", "X-mas Rumble"},
                          {"hint", ""}}},
      {"missionShop", "/0/kindle/productIdentifier", "com.dorvex.vostrel.kindle.character.rei"},
      {"missionShop", "/1",
       Json{{"id", 7}, {"isReleased", true}, {"isPremium", false}, {"name", "FullName:70"},
            {"hint", "MissionShop:7"}}},
      {"events", "/0",
       Json{{"sid", "special.event.1"}, {"start", 1420070400}, {"stop", 1451606400},
            {"type", 1}}},
      {"locations", "/finance", Json::array({"atm", "bank", "finance", "accounting"})},
  };
  for (const Case& c : cases) {
    const Json& file = files.at(c.table);
    const Json::json_pointer at(c.pointer);
    // Stops the test with the table and pointer named, where at() below would throw on a missing
    // path.
    ASSERT_TRUE(file.contains(at)) << c.table << c.pointer;
    EXPECT_EQ(file.at(at), c.value) << c.table << c.pointer;
  }
  EXPECT_TRUE(checked(fixture(), files).empty()) << "check finds what write made equal";
}

// The data comes from the unedited text and the edit is made in the text, so each message gives
// the new value first and the old one as the data's. Messages count rows and entries from 1:
// dropping Thursday clears index 4 of days, which is reported as entry 5.
TEST(MdTables, OneChangedCellIsNamedByTableRowAndField) {
  const std::map<std::string, Json> files = written(fixture());
  struct Case {
    const char* from;
    const char* to;
    const char* difference;
  } cases[] = {
      {"| 8 | NORMAL | \"FullName:80\" | 8 |", "| 8 | NORMAL | \"FullName:80\" | 9 |",
       "arcs: row 2 (id 8): key: 9 in the text, 8 in the data"},
      {"| 1006 | Tuesday, Thursday |", "| 1006 | Tuesday |",
       "dailyChallenges: row 1 (id 1006): days: entry 5: 0 in the text, 1 in the data"},
      {"| `focusHpRatio` | 0.5 | 0.3 |", "| `focusHpRatio` | 0.5 | 0.4 |",
       "ai: 2: focusHpRatio: 0.4 in the text, 0.3 in the data"},
      {"| 4-5 | 260, 310 |", "| 4-5 | 260, 301 |",
       "characterEarnings: entry 5: 301 in the text, 310 in the data"},
      {"| 1005 | cash 1000 | \"mission\" | 10 |", "| 1005 | cash 1000 | \"mission\" | 11 |",
       "achievements: row (id 1005): lock: count: 11 in the text, 10 in the data"},
      {"| 1451606400 (2016", "| 1451606401 (2016",
       "events: row 1 (sid special.event.1): stop: 1451606401 in the text, 1451606400 in the "
       "data"},
      {"\"aquarium\", \"pet_store\"", "\"aquarium\", \"pet_shop\"",
       "locations: animal: entry 4: \"pet_shop\" in the text, \"pet_store\" in the data"},
      {"| 7 | false |", "| 7 | true |",
       "missionShop: row 2 (id 7): isPremium: true in the text, false in the data"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = checked(replaced(fixture(), c.from, c.to), files);
    // Exactly one: an edit must not disturb neighbouring cells, and found[0] below needs an
    // element.
    ASSERT_EQ(found.size(), 1u) << c.from;
    EXPECT_EQ(found[0], c.difference);
  }
}

// The tables ai and achievements are given in part, so extra profiles, rows and fields in the data
// are no difference, while a given value that changed or a given row that is gone still is.
TEST(MdTables, TablesGivenBySomeRowsLeaveDesignedRowsAndFieldsAlone) {
  std::map<std::string, Json> files = written(fixture());
  Json& ai = files["ai"];
  ai["13"] = Json{{"focusPoint", 5}};  // a designed profile
  ai["1"]["crossFire"] = 1;            // a designed field of a given one
  Json& achievements = files["achievements"];
  achievements[0]["platforms"] = Json{{"iOS", "com.dorvex.vostrel.achievement.1001"}};
  achievements.push_back(Json{{"id", 1012}, {"rewards", {{{"cash", 2000}}}}});
  // Nothing given has been touched yet, so the four additions must pass unnoticed.
  EXPECT_TRUE(checked(fixture(), files).empty());

  ai["1"]["focusPoint"] = 99;
  // Erases by index: the rows are 1001, 1005 and the added 1012, so 1001 and 1012 remain.
  achievements.erase(1);  // 1005
  EXPECT_EQ(checked(fixture(), files),
            (std::vector<std::string>{"ai: 1: focusPoint: 25 in the text, 99 in the data",
                                      "achievements: row (id 1005): absent in the data"}));

  // Writing lays the text over the data: the given values come back, the designed stay.
  Problems problems;
  // Whole tables are left out, as this test has changed nothing in them. Passing the present data
  // to overlay is what keeps the designed parts; over null, as in written, they would be lost.
  for (const Transcript& t : read(fixture(), problems))
    if (t.scope != Scope::Whole) files[t.name] = overlay(t, files[t.name]);
  EXPECT_EQ(files["ai"]["1"]["focusPoint"], 25);
  EXPECT_EQ(files["ai"]["1"]["crossFire"], 1);
  EXPECT_EQ(files["ai"]["13"], (Json{{"focusPoint", 5}}));
  // The two rows left and the restored 1005. It goes to the end, behind 1012, and does not return
  // to its old place.
  ASSERT_EQ(files["achievements"].size(), 3u);
  EXPECT_EQ(files["achievements"][0]["platforms"]["iOS"], "com.dorvex.vostrel.achievement.1001");
  EXPECT_EQ(files["achievements"][2]["id"], 1005) << "a missing given row is appended";
  EXPECT_TRUE(checked(fixture(), files).empty());
}

// The opposite rule to the test above: arcs and locations are given whole, so a field or key that
// the text does not have is itself a difference, reported as absent in the text.
TEST(MdTables, AWholeTableNamesWhatTheDataHoldsBeyondTheText) {
  std::map<std::string, Json> files = written(fixture());
  files["arcs"][1]["isHidden"] = true;
  files["locations"]["shop"] = Json::array({"store"});
  EXPECT_EQ(checked(fixture(), files),
            (std::vector<std::string>{
                "arcs: row 2 (id 8): isHidden: absent in the text, true in the data",
                "locations: shop: absent in the text, [\"store\"] in the data"}));
}

// Some values come from a caption and not from a cell, such as the count of 1 in a daily
// challenge's lock, so a changed caption must be reported as well. A range fixes how many values
// its row needs: 4-6 asks for three, and the cell has two. A renamed column means that the table
// is not found at all.
TEST(MdTables, ProblemsNameWhatDoesNotRead) {
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  } cases[] = {
      {"| sid | start | stop |", "| sid | begin | stop |",
       "events: no table under \"Arcs, mission shop, timed events, place groups and credits\" "
       "with the header row it needs"},
      {"| 1001 | cash 500 |", "| 1001 | cash lots |",
       "achievements row 1: reward: expected a reward"},
      {"Tuesday, Thursday", "Tuesday, Thorsday", "dailyChallenges row 1: open on: expected weekdays"},
      {"| 4-5 | 260, 310 |", "| 4-6 | 260, 310 |", "characterEarnings row 2: expected 3 values"},
      {"every `count` is 1", "every count is 1",
       "dailyChallenges: the caption gives no \"every `count` is N\""},
      {"| −1 | NORMAL", "| −1 | PLAIN", "arcs row 1: kind: expected NORMAL or SPECIAL"},
      {"(all released)", "(some released)",
       "missionShop: the caption does not say \"all released\""},
      {"\"com.dorvex.vostrel.kindle.character.rei\"", "\"com.dorvex.vostrel.steam.character.rei\"",
       "missionShop row 1: products: expected — or quoted product ids of ios, android and kindle"},
  };
  for (const Case& c : cases) {
    Problems problems;
    // Calls read directly, because written and checked both fail the test on any problem.
    read(replaced(fixture(), c.from, c.to), problems);
    // Guards front() below, which needs at least one problem. Later problems are not compared, so
    // an edit may cause more than one.
    ASSERT_FALSE(problems.empty()) << c.from;
    EXPECT_EQ(problems.list().front(), c.problem);
  }
}

}  // namespace
}  // namespace mdtables
