// The mission-block reader: the phrases blocks count tokens with, and those it must refuse
// rather than misread.
#include <gtest/gtest.h>

#include <string>

#include "blocks.hpp"
#include "core/defines.hpp"

namespace mdtables::blocks {
namespace {

using platform::Json;
namespace K = vostrel::C::BOARD_EFFECTS::KINDS;
namespace B = vostrel::C::BOOSTS::KINDS;
namespace S = vostrel::C::STATUS;

// Builds one expected entry of an effect list. A subKind of 0 and a false isWeak add no key,
// because Json equality compares keys as well as values: effect(K::WALL, 5) holds effectsKind and
// count alone and would not equal an entry that carried isWeak false.
Json effect(int kind, int count, int subKind = 0, bool weak = false) {
  Json e{{"effectsKind", kind}, {"count", count}};
  if (subKind) e["subKind"] = subKind;
  if (weak) e["isWeak"] = true;
  return e;
}

// The arrays compare in order, and that order is not the text's: the first case names FIRE before
// SMOKE but expects SMOKE first, and within a kind the plain entry comes before those with a
// subKind or isWeak. Phrases alike in kind, subKind and weakness add up, so the four WALL phrases
// give 4 + 1 = 5 plain and 2 + 1 = 3 weak. A phrase without a count stands for one.
TEST(MissionBlocks, EffectListsCountByKindSubKindAndWeakness) {
  struct Case {
    const char* text;
    Json effects;
  } cases[] = {
      {"BOOST (ATTACK) × 2, BOOST (DEFENSE), FIRE × 5, SMOKE × 3 (each smoke on a fire cell)",
       Json::array({effect(K::BOOST, 2, B::ATTACK), effect(K::BOOST, 1, B::DEFENSE),
                    effect(K::SMOKE, 3), effect(K::FIRE, 5)})},
      {"BOOST ATTACK x3, DEFENSE x1, FIRE x4 (two with `id` 101 and 102)",
       Json::array({effect(K::BOOST, 3, B::ATTACK), effect(K::BOOST, 1, B::DEFENSE),
                    effect(K::FIRE, 4)})},
      {"BOOST (ATTACK, DEFENSE) x1 each, BOOST (HEALTH, SPEED) x2 each (two of them under smoke)",
       Json::array({effect(K::BOOST, 1, B::ATTACK), effect(K::BOOST, 1, B::DEFENSE),
                    effect(K::BOOST, 2, B::HEALTH), effect(K::BOOST, 2, B::SPEED)})},
      {"weak WALL x2, WALL (weak) x1, WALL (`isWeak` false) × 4, WALL x1, two of them with `id` 7",
       Json::array({effect(K::WALL, 5), effect(K::WALL, 3, 0, true)})},
      {"WALL x11; tiles x2 (`isVisible` true, `color` greyDark; `triggerId` 1 and 3); tile x1",
       Json::array({effect(K::WALL, 11), effect(K::TRIGGER, 3)})},
      {"SMOKE (DIZZY) x2, SMOKE (CONFUSE, duration 10) x1, SMOKE x10 (no subKind)",
       Json::array({effect(K::SMOKE, 10), effect(K::SMOKE, 1, S::CONFUSE),
                    effect(K::SMOKE, 2, S::DIZZY)})},
      {"BOOST (HEALTH) (the SPEED and HEALTH boosts on one cell), TRIGGER (triggerId 1) x1",
       Json::array({effect(K::BOOST, 1, B::HEALTH), effect(K::TRIGGER, 1)})},
      {"none", Json::array()},
  };
  for (const Case& c : cases) {
    // A fresh list for each text, so that a problem found in one cannot fail the next.
    Problems problems;
    EXPECT_EQ(readEffects(c.text, problems, "test"), c.effects) << c.text;
    // gtest evaluates the streamed message just when the check fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << c.text << ": " << problems.list().front();
  }
}

// Most of these lie close to phrases the test above accepts: two subKinds in one bracket read well
// with "x1 each", but without "each" the total could be one or two, and "weak" is taken before
// WALL but not before FIRE.
TEST(MissionBlocks, PhrasesTheReaderWouldMisreadAreRefused) {
  const char* cases[] = {
      "HOLE x6, each with a TRIGGER on the same cell (`triggerId` 1 to 6)",  // six more tiles
      "BOOST (ATTACK, DEFENSE) x1",  // one token of two kinds?
      "BOOST x2",                     // a boost of no kind
      "weak FIRE x2",
      "FIRE x2 and SMOKE x1",
  };
  for (const char* text : cases) {
    Problems problems;
    // The returned list is ignored: what matters is that the reader reports a problem instead of
    // returning a plausible count in silence.
    readEffects(text, problems, "test");
    EXPECT_FALSE(problems.empty()) << text;
  }
}

// Counts of one charId add up over the list: 10010 (boss, drop A_RANK) is one and 10010 × 2 makes
// it three. Numbers in remarks must not count, even when they are charIds: the file-order list
// names 10700 and 10680 again, yet they stay at 4 and 6.
TEST(MissionBlocks, UnitListsCountCharIds) {
  struct Case {
    const char* text;
    Json units;
  } cases[] = {
      {"10010 × 3, 10220, 10230 × 3; all team ENEMY",
       Json{{"10010", 3}, {"10220", 1}, {"10230", 3}}},
      {"10010 (boss, drop A_RANK), 10010 × 2, 10230", Json{{"10010", 3}, {"10230", 1}}},
      {"10700 x4 and 10680 x6, each with `aiId` PANIC and `health` 120, with `id` and `speed` "
       "in file order: 100 (10700, 50), 101 (10680, 60)",
       Json{{"10700", 4}, {"10680", 6}}},
      {"10080 × 4, each with `statusEffects` {`Sleep` = {`duration` = 1}} and `triggerId` 1",
       Json{{"10080", 4}}},
      {"20010 x2, 20010 x1 (health 200; `drop` cash 1000; `aiTargetPriority` 10000)",
       Json{{"20010", 3}}},
      {"empty", Json::object()},
      {"", Json::object()},
      {"none (the `placed` list is absent)", Json::object()},
  };
  for (const Case& c : cases) {
    Problems problems;
    // Units are an object keyed by the charId as a string, so their order in the text does not
    // matter here. A text without units must give an empty object, not null, and no problem.
    EXPECT_EQ(readUnits(c.text, problems, "test"), c.units) << c.text;
    EXPECT_TRUE(problems.empty()) << c.text;
  }
}

// The number in brackets is a check on the lists that follow it. A wave without units still takes
// its place, whether written [empty] or [], so (3) is met by one filled and two empty waves.
TEST(MissionBlocks, WavesAndCycleEntriesKeepTheirOrderAndCount) {
  Problems problems;
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(readWaves("(3), every unit with `team` ENEMY: [10010 x2]; [empty]; []", problems, "t"),
            (Json{{"waves", {Json{{"10010", 2}}, Json::object(), Json::object()}}}));
  // Entries after the word cycle go under a key of their own and have their own count; the first
  // text has no cycle, so its result has no such key.
  EXPECT_EQ(readWaves("(1): [10520 x2]; cycle (2 entries): [10530 x2]; [10550]", problems, "t"),
            (Json{{"waves", {Json{{"10520", 2}}}},
                  {"cycle", {Json{{"10530", 2}}, Json{{"10550", 1}}}}}));
  EXPECT_TRUE(problems.empty());

  // The first text promises three waves and gives two, the second promises two cycle entries and
  // gives one, and the third has no count at all.
  for (const char* wrong : {"(3): [10010]; [10020]", "(1): [10010]; cycle (2 entries): [10020]",
                            "[10010]"}) {
    Problems refused;
    readWaves(wrong, refused, "t");
    EXPECT_FALSE(refused.empty()) << wrong;
  }
}

// A number is an id when it opens a clause, alone, in a list or as a range. In the second case "1
// to 5" gives five ids and the clause "6 (`countDown` 5)" the sixth, while the wall ids 101 to 105
// and "then trigger 6" stand later in their clause and add nothing.
TEST(MissionBlocks, TriggerIdsComeFromTheStartOfEachClause) {
  // Stands for the blocks read so far, from which a text may borrow its ids. The key has a dot
  // where the text has a slash: `beta/120` is looked up as beta.120.
  const Json earlier{{"beta.120", {{"triggers", {1, 2, 3}}}}};
  struct Case {
    const char* text;
    Json ids;
  } cases[] = {
      {"1: `victory`. 2, 3, 4: `once`; tokens [10080, team ENEMY] on the cell next to it.",
       Json::array({1, 2, 3, 4})},
      {"1 to 5 (each `countDown` 2, once): remove the wall 101 to 105, then trigger 6; 6 "
       "(`countDown` 5): victory.",
       Json::array({1, 2, 3, 4, 5, 6})},
      {"8, 9 and 10 once: damage 100 to target 101, 102 and 103 respectively, then trigger 11; "
       "11 `countDown` 4: tokens 10500 boss at (2,4); 12 victory.",
       Json::array({8, 9, 10, 11, 12})},
      {"1: once; tokens: one weak WALL. 3: countDown 4; tokens: 10020 x4.", Json::array({1, 3})},
      {"1 teleport to (9,1); 2 teleport to (1,5); no token, story entry or other trigger names "
       "either.",
       Json::array({1, 2})},
      {"the same three `remove` triggers as `beta/120`; nothing fires them.",
       Json::array({1, 2, 3})},
      {"none.", Json::array()},
  };
  for (const Case& c : cases) {
    Problems problems;
    EXPECT_EQ(readTriggerIds(c.text, earlier, problems, "test"), c.ids) << c.text;
    EXPECT_TRUE(problems.empty()) << c.text;
  }
  // A reference to a block that is not in earlier has no ids to borrow, so it must be reported and
  // not pass as an empty list.
  Problems unknown;
  readTriggerIds("the three of `beta/9`", earlier, unknown, "test");
  EXPECT_FALSE(unknown.empty()) << "a block not read before";
}

// The whole object is compared, so a clause that must leave no trace is tested too: background,
// stage boosts and the hint key appear in the texts but not in the expected data.
TEST(MissionBlocks, TheHeaderGivesObjectiveTeamStartAndWeather) {
  namespace E = vostrel::C::ENVIRONMENT;
  // A default team gives no teamSize, and real weather gives an empty weatherSpec, not a missing
  // one. Four corner cells count as startCells 4, while a named area such as CENTER becomes
  // startArea in lower case.
  struct Case {
    const char* text;
    Json header;
  } cases[] = {
      {"SURVIVAL 3; background 4, natureDay / battle2; team default from 4 cells in columns 1-2; "
       "danger 3; stage boosts ATTACK, DEFENSE; weather real (no `weatherSpec`).",
       Json{{"objective", {{"type", 2}, {"waves", 3}}}, {"startCells", 4}, {"danger", 3},
            {"weatherSpec", Json::object()}}},
      {"PUZZLE, hint key \"Think inside the box.\"; background 3, streetDay / battle1; team 4 "
       "from CENTER; leader 50; guest 20; danger 3; stage boosts none; weather `day` DAY, "
       "`weather` INTERIOR (fixed).",
       Json{{"objective", {{"type", 4}}}, {"teamSize", 4}, {"startArea", "center"},
            {"leader", 50}, {"guest", 20}, {"danger", 3},
            {"weatherSpec", {{"day", E::DAY}, {"weather", E::INTERIOR}}}}},
      {"RUSH 3; background 1; team 4 from the four corner cells (columns 1 and 9); danger 2; "
       "weather dark.",
       Json{{"objective", {{"type", 3}, {"waves", 3}}}, {"teamSize", 4}, {"startCells", 4},
            {"danger", 2}, {"weatherSpec", {{"dark", E::DARK}}}}},
      {"NORMAL; team 1 from 1 cell in column 5; danger 3; weather INTERIOR.",
       Json{{"objective", {{"type", 1}}}, {"teamSize", 1}, {"startCells", 1}, {"danger", 3},
            {"weatherSpec", {{"weather", E::INTERIOR}}}}},
  };
  for (const Case& c : cases) {
    Problems problems;
    EXPECT_EQ(readHeader(c.text, problems, "test"), c.header) << c.text;
    EXPECT_TRUE(problems.empty()) << c.text << ": " << problems.list().front();
  }
  // In turn: RUSH without its number of waves, a weather key the reader does not know, a start
  // that is neither a number of cells nor a named area, and no danger.
  for (const char* wrong : {"RUSH; team 4 from SIDE; danger 3; weather real",
                            "NORMAL; team 4 from SIDE; danger 3; weather `fog` FOG",
                            "NORMAL; team 4 from the board; danger 3; weather real",
                            "NORMAL; team 4 from SIDE; weather real"}) {
    Problems refused;
    readHeader(wrong, refused, "test");
    EXPECT_FALSE(refused.empty()) << wrong;
  }
}

}  // namespace
}  // namespace mdtables::blocks
