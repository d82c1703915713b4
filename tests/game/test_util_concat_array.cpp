// Joining lists, with the absent arguments the catalogue's empty ends allow.
#include <gtest/gtest.h>

#include "util/concat_array.hpp"

namespace vostrel::util {
namespace {

using platform::Json;

// Joins lists handed over as pointers and compares the result with a written-out one. Absent lists
// are skipped in the first two places, but from the third on one ends the joining: a, b, nullptr,
// c gives 1, 2, "x" without the 3.
TEST(ConcatArray, JoinsInOrderAndStopsAtAnAbsentThirdArgument) {
  const Json a = Json::array({1, 2});
  const Json b = Json::array({"x"});
  const Json c = Json::array({3});
  // Absent takes two forms, a null pointer and a pointer to a Json null.
  const Json null;
  const Json emptyTable = Json::object();
  struct Case {
    const char* name;
    std::initializer_list<const Json*> lists;
    Json expected;
  } cases[] = {
      {"in order", {&a, &b, &c}, Json::array({1, 2, "x", 3})},
      {"nothing", {}, Json::array()},
      {"first two absent", {nullptr, &null, &a}, Json::array({1, 2})},
      {"absent third ends it", {&a, &b, nullptr, &c}, Json::array({1, 2, "x"})},
      {"null fourth ends it", {&a, &b, &c, &null, &a}, Json::array({1, 2, "x", 3})},
      {"an empty table adds nothing", {&emptyTable, &a, &emptyTable, &c},
       Json::array({1, 2, 3})},
  };
  for (const Case& test : cases) EXPECT_EQ(concatArray(test.lists), test.expected) << test.name;
}

TEST(ConcatArray, TheResultIsANewList) {
  Json a = Json::array({Json{{"sid", "beta.1"}}});
  Json joined = concatArray({&a});
  // Changes a nested value, so a shallow copy would show up in a.
  joined[0]["sid"] = "changed";
  EXPECT_EQ(a[0]["sid"], "beta.1");
}

}  // namespace
}  // namespace vostrel::util
