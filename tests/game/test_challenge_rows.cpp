// The challenge lists' row: its two lines (the progress shown only for an entry of several
// steps, the blanks that push the status and the reward right, counted in bytes), the order
// the lists open in, and the records the parameters carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "overlays/challenges/challenge_rows.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The flag is a Json rather than a bool so that a case can pass a value of another type, such as
// the number 1, which must read as locked.
Json record(int id, Json unlocked, std::int64_t count, std::int64_t maxCount) {
  return Json{{"id", id}, {"unlocked", std::move(unlocked)}, {"count", count}, {"maxCount", maxCount}};
}

// The label becomes the test's name, so GoogleTest needs it unique within the suite and free of
// blanks and punctuation.
struct TitleCase {
  const char* label;
  std::string name;
  Json unlocked;
  std::int64_t count, maxCount;
  std::string expected;
};

class ChallengeRowsTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ChallengeRowsTitle, ReadsAsShown) {
  const TitleCase& c = GetParam();
  const ChallengeRowTexts texts = challengeRowTexts(
      {.name = c.name, .description = "", .reward = ""}, record(1, c.unlocked, c.count, c.maxCount));
  EXPECT_EQ(texts.title, c.expected);
}

const std::string kTwentyBytes = "Twenty bytes of name";  // 20 bytes

// The blanks fill the name, one blank and the progress up to 43 bytes. "Win " takes 4 and leaves
// 39, "Win (3/10)" takes 10 and leaves 33, and a name of 42 with its blank takes 43 and leaves
// none. The status comes after the 43, so an unlocked row has as many blanks as a locked one of
// the same name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengeRowsTitle,
    ::testing::Values(
        // One step: no progress; 43 less the name and its blank.
        TitleCase{"OneStepShowsNoProgress", "Win", false, 0, 1, "Win " + std::string(39, ' ')},
        TitleCase{"SeveralStepsShowTheProgress", "Win", false, 3, 10,
                  "Win (3/10)" + std::string(33, ' ')},
        TitleCase{"ATwentyByteNameLeavesTwentyTwoBlanks", kTwentyBytes, false, 0, 1,
                  kTwentyBytes + " " + std::string(22, ' ')},
        TitleCase{"UnlockedEndsWithTheStatus", kTwentyBytes, true, 1, 1,
                  kTwentyBytes + " " + std::string(22, ' ') + "[UNLOCKED]"},
        // Bytes, not characters: nine three-byte characters take 27 of the 43.
        TitleCase{"MultiByteNamesCountTheirBytes", "\xE6\x8C\x91\xE6\x88\xA6\xE6\x8C\x91\xE6\x88\xA6"
                                                   "\xE6\x8C\x91\xE6\x88\xA6\xE6\x8C\x91\xE6\x88\xA6"
                                                   "\xE6\x8C\x91",
                  false, 0, 1,
                  "\xE6\x8C\x91\xE6\x88\xA6\xE6\x8C\x91\xE6\x88\xA6\xE6\x8C\x91\xE6\x88\xA6"
                  "\xE6\x8C\x91\xE6\x88\xA6\xE6\x8C\x91 " + std::string(15, ' ')},
        TitleCase{"ANameThatFillsTheLineGetsNoBlanks", std::string(42, 'x'), true, 0, 1,
                  std::string(42, 'x') + " [UNLOCKED]"},
        TitleCase{"ANameBeyondTheLineGetsNoBlanks", std::string(60, 'x'), false, 5, 9,
                  std::string(60, 'x') + " (5/9)"},
        // Only true unlocks: a flag the server sent as a number is still locked.
        TitleCase{"AnUnlockedFlagOtherThanTrueIsLocked", "Win", Json(1), 1, 1,
                  "Win " + std::string(39, ' ')}),
    [](const ::testing::TestParamInfo<TitleCase>& shown) { return std::string(shown.param.label); });

// The description and its blanks fill 50 bytes: 21 bytes of text take 29 blanks, so the reward
// begins at the same offset for descriptions that fit.
TEST(ChallengeRows, TheDetailLinePutsTheRewardFiftyBytesOnLessTheDescription) {
  const std::string description = "Clear twenty missions";  // 21 bytes
  const ChallengeRowTexts texts = challengeRowTexts(
      {.name = "n", .description = description, .reward = "Reward:$500"}, record(1, true, 1, 1));
  EXPECT_EQ(texts.detail, description + std::string(29, ' ') + "Reward:$500");
  EXPECT_TRUE(texts.unlocked);

  // A description of exactly 50 bytes leaves no blanks and the reward follows directly; unlike the
  // title, this line has no fixed separator.
  const ChallengeRowTexts full = challengeRowTexts(
      {.name = "n", .description = std::string(50, 'd'), .reward = "Reward:"},
      record(1, false, 0, 1));
  EXPECT_EQ(full.detail, std::string(50, 'd') + "Reward:");
}

// A text longer than its line gives a count below zero, such as 43 - 66 = -23 for the 60-byte name
// with its progress. Passed unchecked to a string constructor, it would turn into a huge unsigned
// size.
TEST(ChallengeRows, BlanksAreNoneAtZeroOrBelow) {
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(blanks(0), "");
  EXPECT_EQ(blanks(-7), "");
}

TEST(ChallengeRows, AMissingOrBrokenLockCountCountsAsOneStep) {
  const ChallengeWords words{.name = "Win", .description = "", .reward = ""};
  for (const Json& maxCount : {Json(), Json("10"), Json(1)}) {
    Json broken{{"id", 1}, {"count", 3}};
    // Null stands for leaving the field out, so the first pass covers a record without maxCount,
    // not one holding null.
    if (!maxCount.is_null()) broken["maxCount"] = maxCount;
    // The name holds no bracket, so finding one would mean that the count of 3 was written out as
    // progress.
    EXPECT_EQ(challengeRowTexts(words, broken).title.find('('), std::string::npos) << maxCount;
  }
}

TEST(ChallengeRows, FiveUnlockedOfTwentyOpenOnTopByIdThenTheLockedByIdAndCountFive) {
  Json list = Json::array();
  // Ids in a shuffled order; the unlocked ones are 1004, 1009, 1013, 1016 and 1020.
  const std::vector<int> ids{1013, 1002, 1020, 1001, 1009, 1005, 1017, 1004, 1011, 1016,
                             1003, 1006, 1007, 1008, 1010, 1012, 1014, 1015, 1018, 1019};
  const std::vector<int> unlocked{1004, 1009, 1013, 1016, 1020};
  for (int id : ids) {
    const bool open = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
    // Neither group arrives in order: the unlocked come as 1013, 1020, 1009, 1004, 1016. Moving
    // them to the front without sorting would fail the comparison below.
    list.push_back(record(id, open, open ? 1 : 0, 1));
  }
  const std::vector<Json> ordered = unlockedFirst(list);
  std::vector<int> order;
  for (const Json& r : ordered) order.push_back(r["id"].get<int>());
  EXPECT_EQ(order, (std::vector<int>{1004, 1009, 1013, 1016, 1020, 1001, 1002, 1003, 1005, 1006,
                                     1007, 1008, 1010, 1011, 1012, 1014, 1015, 1017, 1018, 1019}));
  EXPECT_EQ(unlockedCount(ordered), 5u);
  EXPECT_EQ(progressText(static_cast<std::int64_t>(unlockedCount(ordered)),
                         static_cast<std::int64_t>(ordered.size())),
            "(5/20)");
}

TEST(ChallengeRows, EntriesWithoutANumericIdGoLastInTheirGroupAndNonRecordsAreDropped) {
  const Json list = Json::array({Json{{"id", "x"}, {"unlocked", true}}, record(3, true, 1, 1),
                                 Json(7), record(2, false, 0, 1), Json{{"unlocked", false}},
                                 record(1, false, 0, 1)});
  std::vector<Json> ids;
  // The entry without an id reads as null here, which is the last element expected: unlocked 3 and
  // "x", then locked 1, 2 and null, with the bare 7 gone.
  for (const Json& r : unlockedFirst(list)) ids.push_back(r.value("id", Json()));
  EXPECT_EQ(ids, (std::vector<Json>{Json(3), Json("x"), Json(1), Json(2), Json()}));
  EXPECT_TRUE(unlockedFirst(Json("not a list")).empty());
}

TEST(ChallengeRows, AnEntryTravelsAsItsRowWithThePlayersStateOverIt) {
  // The row's own unlocked text is there to be overwritten; lock must come through whole, its
  // nested count untouched by the count added beside it.
  const ChallengeEntry made{.row = Json{{"id", 1007}, {"lock", {{"count", 5}}}, {"unlocked", "stale"}},
                            .unlocked = true,
                            .count = 5,
                            .maxCount = 5};
  const Json carried = entryRecord(made);
  EXPECT_EQ(carried, (Json{{"id", 1007}, {"lock", {{"count", 5}}}, {"unlocked", true},
                           {"count", 5}, {"maxCount", 5}}));
  EXPECT_EQ(entryIdText(carried), "1007");
  EXPECT_EQ(entryList({made, made}).size(), 2u);
}

}  // namespace
}  // namespace vostrel::overlays
