// The choices a data file makes as it is loaded: {"any": [...]} becomes one of its
// alternatives, drawn uniformly, at any depth; anything else is left as written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "data/load_picks.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

Json picked(Json value, std::uint32_t seed = 1) {
  Random random(seed);
  data::makeLoadPicks(value, random);
  return value;
}

TEST(DataLoadPicks, WhatIsNoChoiceStaysAsWritten) {
  const std::vector<Json> kept{
      Json{{"any", Json::array({1, 2})}, {"other", 3}},  // a record with more members
      Json{{"any", 5}},                                   // "any" of no list
      Json::array({{{"cash", 100}, {"ratio", 0.5}}}),     // a pick list, drawn by the set-up
      Json("any"), Json(7), Json()};
  for (const Json& value : kept) EXPECT_EQ(picked(value), value) << value.dump();
}

TEST(DataLoadPicks, EveryChoiceAtAnyDepthBecomesOneAlternative) {
  const Json file{
      {"tokens",
       {{"waves", Json::array({Json::array({{{"charId", {{"any", Json::array({10191})}}},
                                              {"drop", {{"any", Json::array({{{"cash", 100}},
                                                                             Json::object()})}}}}})})}}},
      {"none", {{"any", Json::array()}}},
      {"nested", {{"any", Json::array({{{"any", Json::array({"inner"})}}})}}}};
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    const Json out = picked(file, seed);
    const Json& unit = out["tokens"]["waves"][0][0];
    EXPECT_EQ(unit["charId"], 10191);
    EXPECT_TRUE(unit["drop"] == (Json{{"cash", 100}}) || unit["drop"] == Json::object())
        << unit["drop"].dump();
    EXPECT_TRUE(out["none"].is_null()) << "a choice among none stands for nothing";
    EXPECT_EQ(out["nested"], "inner");
  }
}

TEST(DataLoadPicks, EachAlternativeIsDrawnAndTheSeedRepeatsTheDraw) {
  const Json choice{{"any", Json::array({"a", "b", "c"})}};
  std::set<std::string> seen;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const Json out = picked(choice, seed);
    seen.insert(out.get<std::string>());
    EXPECT_EQ(picked(choice, seed), out) << seed;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace vostrel::testing
