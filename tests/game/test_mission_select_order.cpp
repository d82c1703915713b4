// Which missions of an arc the mission list shows and in what order: new ones first, each group
// in catalogue order although the arc lists the last catalogue entry first, an ally without a
// location left out, and nothing at all from a record that holds no list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlays/mission_lists/mission_order.hpp"

namespace vostrel::testing {
namespace {

using overlays::missionRowsOf;
using overlays::orderMissions;
using platform::Json;

Json mission(const char* name, bool isNew, Json extra = Json::object()) {
  Json made{{"name", name}, {"new", isNew}};
  for (auto& [key, value] : extra.items()) made[key] = value;
  return made;
}

std::vector<std::string> namesOf(const Json& missions) {
  std::vector<std::string> names;
  for (const Json& entry : missions) names.push_back(entry.at("name").get<std::string>());
  return names;
}

TEST(MissionSelectOrder, NewFirstThenTheRestEachInCatalogueOrder) {
  // The arc holds them last catalogue entry first: M4, M3, M2, M1.
  const Json missions = Json::array(
      {mission("M4", true), mission("M3", false), mission("M2", true), mission("M1", false)});
  EXPECT_EQ(namesOf(orderMissions(missions)),
            (std::vector<std::string>{"M2", "M4", "M1", "M3"}));
}

TEST(MissionSelectOrder, AnAllyWithoutALocationIsLeftOut) {
  const Json lisbon{{"city", "Lisbon"}, {"code", "PT"}};
  const Json missions = Json::array(
      {mission("Homeless", true, {{"ally", {{"name", "Rook"}}}}),
       mission("Housed", true, {{"ally", {{"name", "Rook"}, {"location", lisbon}}}}),
       mission("NullLocation", false, {{"ally", {{"name", "Rook"}, {"location", nullptr}}}}),
       mission("Alone", false)});
  EXPECT_EQ(namesOf(orderMissions(missions)), (std::vector<std::string>{"Housed", "Alone"}));
}

TEST(MissionSelectOrder, ARecordWithoutAListGivesNoRows) {
  const Json oneMission = Json::array({mission("M1", false)});
  EXPECT_EQ(missionRowsOf(Json::object()), Json::array());
  EXPECT_EQ(missionRowsOf(Json{{"arc", {{"name", "Story"}}}}), Json::array());
  EXPECT_EQ(missionRowsOf(Json{{"arc", {{"missions", "M1"}}}}), Json::array());
  EXPECT_EQ(missionRowsOf(Json{{"arc", {{"missions", {{"1", mission("M1", false)}}}}}}),
            Json::array());
  EXPECT_EQ(namesOf(missionRowsOf(Json{{"arc", {{"missions", oneMission}}}})),
            (std::vector<std::string>{"M1"}));
}

}  // namespace
}  // namespace vostrel::testing
