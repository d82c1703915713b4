// A/B-test values: defaults, updates, stored false values and restored records.
#include <gtest/gtest.h>

#include "core/ab_test.hpp"

namespace vostrel {
namespace {

using platform::Json;

TEST(AbTest, BeforeAnyUpdateEveryTestAnswersItsDefault) {
  const AbTest ab;
  EXPECT_EQ(ab.getHash(), "");
  EXPECT_EQ(ab.getSettings(), AbTest::defaultSettings());
  EXPECT_EQ(ab.test(abtests::kTopBanner, Json(1)), Json(1));
  EXPECT_EQ(ab.test(abtests::kShowReviewSite, Json(true)), Json(true));
  EXPECT_EQ(ab.test(abtests::kShowCouponTwitter, Json(false)), Json(false));
}

// A stored value wins because its key is present, whatever the value: false and null come back as
// stored instead of giving way to the fallback. Only showCouponTwitter, which the record lacks,
// answers with its fallback.
TEST(AbTest, StoredValuesWinOverDefaultsFalseAndNullIncluded) {
  AbTest ab;
  ab.update(Json{{"hash", "h42"},
                 {"tests",
                  {{"topBanner", 3},
                   {"showReviewSite", false},
                   {"variant", "B"},
                   {"nothing", nullptr},
                   {"table", {{"a", 1}}}}}});
  struct Case {
    const char* name;
    Json fallback;
    Json expected;
  } cases[] = {
      {"topBanner", Json(1), Json(3)},
      {"showReviewSite", Json(true), Json(false)},
      {"variant", Json("A"), Json("B")},
      {"nothing", Json(5), Json(nullptr)},
      {"table", Json(), Json{{"a", 1}}},
      {"showCouponTwitter", Json(true), Json(true)},
  };
  for (const Case& c : cases) EXPECT_EQ(ab.test(c.name, c.fallback), c.expected) << c.name;
  EXPECT_EQ(ab.getHash(), "h42");
}

// The first update stores real values so that the second has something to clear. An update
// replaces the whole record and merges nothing, so topBanner goes from 2 back to the fallback 1.
TEST(AbTest, EmptyUpdatesResetToTheDefaultRecord) {
  for (const Json& empty : {Json(), Json::object()}) {
    AbTest ab;
    ab.update(Json{{"hash", "h1"}, {"tests", {{"topBanner", 2}}}});
    ab.update(empty);
    EXPECT_EQ(ab.getSettings(), AbTest::defaultSettings()) << empty;
    EXPECT_EQ(ab.getHash(), "");
    EXPECT_EQ(ab.test("topBanner", Json(1)), Json(1));
  }
}

// Fields of the wrong type count as absent: the number 7 as hash reads as the empty string, and a
// string in place of the tests table holds no values.
TEST(AbTest, RecordsWithoutTestsOrHashAnswerDefaults) {
  AbTest ab;
  ab.update(Json{{"hash", 7}});
  EXPECT_EQ(ab.getHash(), "");
  EXPECT_EQ(ab.test("topBanner", Json(1)), Json(1));
  ab.update(Json{{"tests", "not a table"}});
  EXPECT_EQ(ab.test("topBanner", Json(1)), Json(1));
}

TEST(AbTest, ARestoredRecordAnswersAsBefore) {
  AbTest before;
  before.update(Json{{"hash", "abc"}, {"tests", {{"topBanner", 2}, {"showReviewSite", true}}}});
  // The saved state keeps a copy of the record; the next start restores it.
  const std::string saved = platform::encodeJson(before.getSettings());
  AbTest after;
  // The fallbacks below differ from the stored values, 1 against 2 and false against true, so an
  // answer taken from the fallback would show.
  after.update(std::get<Json>(platform::decodeJson(saved)));
  EXPECT_EQ(after.getHash(), "abc");
  EXPECT_EQ(after.test("topBanner", Json(1)), Json(2));
  EXPECT_EQ(after.test("showReviewSite", Json(false)), Json(true));
  EXPECT_EQ(after.getSettings(), before.getSettings());
}

}  // namespace
}  // namespace vostrel
