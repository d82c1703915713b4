// Record helpers and the texts for money, time and levels.
#include <gtest/gtest.h>

#include <map>

#include "util/util_format.hpp"
#include "util/util_tables.hpp"

namespace vostrel::util {
namespace {

// Checks the texts made for money, time and levels, some number conversions, and the helpers that
// clean, merge, guard and look up records. Most expectations pin down an edge: an absent amount, a
// capped sum, two keys that mean the same number, a key already taken. The guards against
// duplicates report by throwing DuplicateKey, and the tests then check that the first value is
// still in place.
TEST(Formats, Cash) {
  // The fraction stays in 617.5 but is dropped from 1234.5, and 5e9 is cut to nine nines.
  struct Case {
    std::optional<double> amount;
    const char* text;
  } cases[] = {{std::nullopt, "$0"},  {0, "$0"},           {999, "$999"},
               {1000, "$1,000"},      {1005, "$1,005"},    {1234567, "$1,234,567"},
               {1000000, "$1,000,000"}, {5e9, "$999,999,999"}, {617.5, "$617.5"},
               {1234.5, "$1,234"}};
  // An absent amount is printed as -1 on failure, to tell it from a real 0.
  for (const Case& c : cases) EXPECT_EQ(formatCash(c.amount), c.text) << c.amount.value_or(-1);
}

TEST(Formats, TimeAndLevel) {
  EXPECT_EQ(formatTime(std::nullopt), "0:00:00");
  // Times are in milliseconds: 3723 seconds are 3600 + 2 * 60 + 3. Hours do not wrap at 24, and a
  // started second is dropped, so 59999 is still 59.
  EXPECT_EQ(formatTime(3723000), "1:02:03");
  EXPECT_EQ(formatTime(90061000), "25:01:01");
  EXPECT_EQ(formatTime(59999), "0:00:59");
  const LevelText max = formatLevel(10, 10);
  EXPECT_EQ(max.text, "10 (Max)");
  EXPECT_TRUE(max.atMax);
  EXPECT_EQ(formatLevel(10, 10, true).text, "Max");
  const LevelText five = formatLevel(5, 10);
  // Padded to two characters, in line with 10.
  EXPECT_EQ(five.text, " 5");
  EXPECT_FALSE(five.atMax);
}

TEST(Formats, ConcatBase64AndJulian) {
  // The separator also stands before the first item.
  EXPECT_EQ(concat(Json::array({1, 2})), " 1 2");
  EXPECT_EQ(concat(Json::array({"a", 1.5}), ","), ",a,1.5");
  EXPECT_EQ(base64to10("AB"), 1);
  EXPECT_EQ(base64to10("BA"), 64);
  // The last digit is worth 63, so seven of them make 64^7 - 1.
  EXPECT_EQ(base64to10("_______"), 4398046511103.0);
  // Not exact: a day count near 2.46 million holds a time only to about 0.00004 seconds in a
  // double.
  EXPECT_NEAR(fromJulian(toJulian(1766258616)), 1766258616, 1e-3);
  EXPECT_DOUBLE_EQ(toJulian(0), 2440587.5);
}

TEST(Formats, DumpOnlyInDeveloperMode) {
  EXPECT_EQ(dump({Json(1), Json()}, false), "");
  // Each value is followed by a tab, the last one too, and null reads nil.
  EXPECT_EQ(dump({Json(1), Json(), Json("x")}, true), "1\tnil\tx\t");
}

TEST(Records, EmptyAndPlainData) {
  struct Case {
    Json value;
    bool empty;
  } cases[] = {{nullptr, true},         {0, true},          {false, true},
               {"", true},              {"x", false},       {Json::object(), true},
               {{{"name", 1}}, false},  {Json::array(), true}, {Json::array({1}), false}};
  for (const Case& c : cases) EXPECT_EQ(isEmpty(c.value), c.empty) << c.value.dump();
  // A bare false becomes null.
  EXPECT_TRUE(toData(false).is_null());
  const Json inner = {{"flag", false}, {"list", {1, 2}}};
  EXPECT_EQ(toData(inner), inner);  // false inside a record survives
}

TEST(Records, KeysToNumbersCanonicalisesIdsButNotInsideArrays) {
  const Json decoded = {{"10191", {{"name", "Rex"}, {"0x1F", 1}}},
                        {"name", "team"},
                        {"list", Json::array({{{"07", "kept"}}})},
                        {"2.50", true}};
  const Json converted = keysToNumbers(decoded);
  EXPECT_TRUE(converted.contains("10191"));
  // 0x1F is 31: keys of nested objects are converted too, and hexadecimal is read.
  EXPECT_TRUE(converted["10191"].contains("31"));
  EXPECT_TRUE(converted.contains("name"));
  EXPECT_TRUE(converted.contains("2.5"));
  EXPECT_EQ(converted["list"][0].begin().key(), "07");
  EXPECT_EQ(converted[idKey(10191)]["name"], "Rex");
}

TEST(Records, KeysToNumbersLetsTheLaterOfTwoEqualNumbersWin) {
  // "1" and "1.0" both become "1". The later value replaces the earlier one whole, with no
  // merging, whichever of them is a table.
  EXPECT_EQ(keysToNumbers(Json{{"1", {{"a", 1}}}, {"1.0", 5}}), (Json{{"1", 5}}));
  EXPECT_EQ(keysToNumbers(Json{{"1", 5}, {"1.0", {{"0x2", 1}}}}), (Json{{"1", {{"2", 1}}}}));
}

// Tables nested 30,000 deep, objects and then arrays, are converted without recursion.
TEST(Records, KeysToNumbersOfADeepTable) {
  constexpr int kDepth = 30000;
  Json table;
  Json* innermost = &table;
  // Keeps a pointer to the deepest value, so building the table needs no recursion either.
  for (int i = 0; i < kDepth; ++i) innermost = &(*innermost)["0x1"];
  for (int i = 0; i < kDepth; ++i) {
    *innermost = Json::array({nullptr});
    innermost = &innermost->back();
  }
  *innermost = Json{{"07", "kept"}};

  const Json converted = keysToNumbers(table);
  const Json* at = &converted;
  for (int i = 0; i < kDepth; ++i) {
    // An ASSERT stops at the first wrong level, before the next step reads from it.
    ASSERT_TRUE(at->is_object() && at->size() == 1 && at->contains("1")) << "level " << i;
    at = &(*at)["1"];
  }
  for (int i = 0; i < kDepth; ++i) {
    ASSERT_TRUE(at->is_array() && at->size() == 1) << "array " << i;
    at = &(*at)[0];
  }
  EXPECT_EQ(*at, (Json{{"07", "kept"}}));
}

TEST(Records, ExtendCompleteAndDuplicates) {
  Json target = {{"a", 1}};
  extend(target, {{"b", 2}, {"a", 3}});
  EXPECT_EQ(target, (Json{{"a", 3}, {"b", 2}}));
  // extend overwrites a key that is there, complete only fills in one that is absent: a stays 3,
  // and c is added although its value is false.
  complete(target, {{"a", 9}, {"c", false}});
  EXPECT_EQ(target["a"], 3);
  EXPECT_EQ(target["c"], false);

  Json skills = Json::object();
  extendNoDupes(skills, {{"101", "slash"}});
  EXPECT_THROW(extendNoDupes(skills, {{"102", "jab"}, {"101", "again"}}), DuplicateKey);
  try {
    extendNoDupes(skills, {{"101", "x"}});
  } catch (const DuplicateKey& e) {
    EXPECT_STREQ(e.what(), "DUPE KEY:101");
  }

  std::map<std::string, int, std::less<>> registry;
  registerOnce(registry, "fire", 1);
  EXPECT_THROW(registerOnce(registry, "fire", 2), DuplicateKey);
  EXPECT_EQ(registry["fire"], 1);
}

TEST(Records, NoDupesGivesASetterThatRefusesATakenKeyOnlyWhenCalled) {
  std::map<int, std::string> skills{{101, "slash"}};
  // The key is looked at when the setter is called, not when it is made.
  const auto taken = noDupes(skills, 101);  // asking alone raises nothing
  EXPECT_EQ(skills.at(101), "slash");
  try {
    taken("again");
    FAIL() << "a taken key was registered";
  } catch (const DuplicateKey& e) {
    EXPECT_STREQ(e.what(), "DUPE KEY:101");
  }
  EXPECT_EQ(skills.at(101), "slash");

  noDupes(skills, 102)("jab");
  EXPECT_EQ(skills.at(102), "jab");
  // The line before the last took 102, so a fresh setter is refused as well.
  EXPECT_THROW(noDupes(skills, 102)("jab"), DuplicateKey);

  std::map<std::string, int, std::less<>> named;
  noDupes(named, "fire")(1);
  EXPECT_THROW(noDupes(named, "fire")(2), DuplicateKey);
  EXPECT_EQ(named.at("fire"), 1);
}

TEST(Records, KeyMatchAndReadOnly) {
  // Only the pairs of the second record have to match; the extra x does no harm.
  EXPECT_TRUE(isKeyMatch({{"sid", "e1"}, {"x", 1}}, {{"sid", "e1"}}));
  EXPECT_FALSE(isKeyMatch({{"sid", "e2"}}, {{"sid", "e1"}}));
  const ReadOnlyTable colors(Json{{"white", 16777215}, {"none", false}});
  EXPECT_EQ(colors["white"], 16777215);
  EXPECT_EQ(colors["none"], false);  // stored values, false too, read normally
  // getSafe answers a missing key with null, where the brackets throw.
  EXPECT_EQ(colors.getSafe("whte"), nullptr);
  try {
    (void)colors["whte"];
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Non-existing property (whte) on read-only table");
  }
}

}  // namespace
}  // namespace vostrel::util
