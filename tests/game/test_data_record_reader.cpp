// Reading a row of a game-data table field by field: types, fallbacks, bounds, the first
// failure sticking, row ids, and the message naming table, id and key.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "data/record_reader.hpp"

namespace vostrel::data {
namespace {

using platform::Json;

// The id follows the table after a space, while the key and the problem each follow a colon; an
// empty id or key takes its separator with it.
TEST(DataError, WhatNamesTableIdAndKeyLeavingOutEmptyParts) {
  EXPECT_EQ((DataError{"characters", "12", "height", "expected a number"}).what(),
            "characters 12: height: expected a number");
  EXPECT_EQ((DataError{"characters", "12", "", "expected an object"}).what(),
            "characters 12: expected an object");
  EXPECT_EQ((DataError{"agencyRank", "", "", "expected a list"}).what(),
            "agencyRank: expected a list");
}

// One read of the field "f" of row 7 of "things"; `error` is what() of the failure, empty for
// none.
struct FieldCase {
  const char* what;
  Json row;
  // Holding the read as a std::function lets lambdas for different field types share one case
  // table. They discard the value read, so only the error is checked here.
  std::function<void(RecordReader&)> read;
  std::string error;
};

// Each lambda fixes one type and one bound, and the cases vary the row under it. The expected
// message states the type and its bound together, so a wrong type and a value out of range give
// the same text.
TEST(RecordReader, FieldsOfTheWrongShapeNameTableIdAndKey) {
  // The bound leaves out 0 itself, so 0 fails where 1.5 and 2 pass. An absent or null field takes
  // the fallback without being an error.
  const auto positive = [](RecordReader& r) { r.read("f", 1.0, Bounds::above(0)); };
  // Both ends are allowed: 6 passes, 7 and -1 do not. What counts as whole is the value and not
  // its notation, so 3.0 passes and 2.5 fails.
  const auto danger = [](RecordReader& r) { r.find<int>("f", Bounds::between(0, 6)); };
  const auto flag = [](RecordReader& r) { r.read("f", true); };
  // Unlike read and find, require has no answer for an absent field, so absent and null are both
  // reported as missing.
  const auto text = [](RecordReader& r) { r.require<std::string>("f"); };
  // The list must have exactly three entries, and the bound applies to the entries: {11, 0} fails
  // on its length, {11, -1, 0} on its second number.
  const auto slots = [](RecordReader& r) { r.find<std::array<int, 3>>("f", Bounds::atLeast(0)); };
  const std::string notPositive = "things 7: f: expected a number above 0";
  const std::string notDanger = "things 7: f: expected a whole number from 0 to 6";
  const std::string notSlots = "things 7: f: expected a list of 3 whole numbers of at least 0";
  const FieldCase cases[] = {
      {"a number", Json{{"f", 1.5}}, positive, ""},
      {"a whole number is a number", Json{{"f", 2}}, positive, ""},
      {"absent", Json::object(), positive, ""},
      {"null is absent", Json{{"f", nullptr}}, positive, ""},
      {"a text for a number", Json{{"f", "1.5"}}, positive, notPositive},
      {"a boolean for a number", Json{{"f", true}}, positive, notPositive},
      {"a list for a number", Json{{"f", {1}}}, positive, notPositive},
      {"a number out of bounds", Json{{"f", 0}}, positive, notPositive},
      {"whole", Json{{"f", 6}}, danger, ""},
      {"whole written with a fraction", Json{{"f", 3.0}}, danger, ""},
      {"a fraction", Json{{"f", 2.5}}, danger, notDanger},
      {"above", Json{{"f", 7}}, danger, notDanger},
      {"below", Json{{"f", -1}}, danger, notDanger},
      {"too big for an int", Json{{"f", 1e12}}, danger, notDanger},
      {"an integer too big for an int", Json{{"f", 10000000000LL}}, danger, notDanger},
      {"a boolean", Json{{"f", false}}, flag, ""},
      {"a number for a boolean", Json{{"f", 0}}, flag, "things 7: f: expected a boolean"},
      {"a required text", Json{{"f", "fire"}}, text, ""},
      {"a required text missing", Json::object(), text, "things 7: f: missing"},
      {"a required text null", Json{{"f", nullptr}}, text, "things 7: f: missing"},
      {"a number for a text", Json{{"f", 3}}, text, "things 7: f: expected a text"},
      {"a row that is no object", Json::array({1}), text, "things 7: expected an object"},
      {"three slot kinds", Json{{"f", {11, 0, 10012}}}, slots, ""},
      {"two slot kinds", Json{{"f", {11, 0}}}, slots, notSlots},
      {"a negative slot kind", Json{{"f", {11, -1, 0}}}, slots, notSlots},
      {"an object for a list", Json{{"f", {{"1", 11}}}}, slots, notSlots},
  };
  for (const FieldCase& c : cases) {
    // Every case needs a fresh reader, because a recorded failure would carry over into the reads
    // that follow.
    RecordReader reader("things", "7", c.row);
    c.read(reader);
    EXPECT_EQ(reader.error() ? reader.error()->what() : "", c.error) << c.what;
  }
}

// The order of reads matters: the good fields come first, then "danger" and "range", which both
// hold texts where numbers are asked for. Only the first of these may be remembered.
TEST(RecordReader, ValuesFallbacksAndTheFirstFailureSticks) {
  const Json row{{"height", 1.3}, {"movement", 3}, {"ranged", true}, {"kind", "fire"},
                 {"danger", "high"}, {"range", "far"}, {"extra", {1, 2}}};
  RecordReader reader("characters", "12", row);
  EXPECT_EQ(reader.read("height", 1.0), 1.3);
  EXPECT_EQ(reader.read("movement", 1), 3);
  EXPECT_EQ(reader.read("scale", 1.0), 1.0) << "absent: the fallback";
  // With no fallback to give, find answers an absent field with nullopt and records no error.
  EXPECT_EQ(reader.find<int>("xpBase"), std::nullopt);
  EXPECT_TRUE(reader.read("ranged", false));
  EXPECT_EQ(reader.require<std::string>("kind"), "fire");
  // This has to stand before the failing reads below. The row's "extra" is never read, and that
  // alone is no error.
  EXPECT_FALSE(reader.error()) << "unknown keys are allowed";
  EXPECT_EQ(reader.read("danger", 1), 1) << "a failed read gives its fallback";
  // "far" is no number either, but the error already recorded for "danger" stays; the caller just
  // gets the fallback 2.
  EXPECT_EQ(reader.read("range", 2), 2);
  // A failure reported by hand obeys the same rule and does not replace the earlier one.
  reader.fail("other", "a later failure");
  ASSERT_TRUE(reader.error());
  EXPECT_EQ(reader.error()->what(), "characters 12: danger: expected a whole number");
  // After a failure every read gives its fallback, even of a good field.
  EXPECT_EQ(reader.read("height", 1.0), 1.0);
}

// Just one spelling of a number counts as an id, so "12" and "012" cannot both name row 12. Signs,
// spaces and hexadecimal are refused, and so is 99999999999, which does not fit an int.
TEST(RecordReader, RowIdsAreWholeNumbersWrittenPlainly) {
  struct Case {
    const char* key;
    std::optional<int> id;
  } cases[] = {
      {"0", 0},          {"12", 12},          {"20110", 20110},       {"", std::nullopt},
      {"-1", std::nullopt}, {"+1", std::nullopt}, {"012", std::nullopt}, {"1.5", std::nullopt},
      {" 3", std::nullopt}, {"3 ", std::nullopt}, {"x", std::nullopt},   {"0x1F", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(idFromKey(c.key), c.id) << '"' << c.key << '"';
}

// The entry's position takes the place of the row id in the message, counted from one: -5 at index
// 2 is reported as "agencyRank 3".
TEST(RecordReader, ListTablesCountTheirEntriesFromOne) {
  auto good = readList<std::int64_t>("agencyRank", Json::array({0, 1000, 2000}));
  ASSERT_TRUE(std::holds_alternative<std::vector<std::int64_t>>(good));
  EXPECT_EQ(std::get<std::vector<std::int64_t>>(good), (std::vector<std::int64_t>{0, 1000, 2000}));
  struct Case {
    Json table;
    std::string error;
  } cases[] = {
      {Json::array({0, "1000"}), "agencyRank 2: expected a whole number of at least 0"},
      {Json::array({0, 1000, -5}), "agencyRank 3: expected a whole number of at least 0"},
      {Json::array({0.5}), "agencyRank 1: expected a whole number of at least 0"},
      {Json{{"1", 0}}, "agencyRank: expected a list"},
  };
  for (const Case& c : cases) {
    auto read = readList<std::int64_t>("agencyRank", c.table, Bounds::atLeast(0));
    const DataError* error = std::get_if<DataError>(&read);
    // get_if gives null when the list was accepted, so the test must stop here before the error is
    // dereferenced.
    ASSERT_NE(error, nullptr) << c.table;
    EXPECT_EQ(error->what(), c.error);
  }
}

}  // namespace
}  // namespace vostrel::data
