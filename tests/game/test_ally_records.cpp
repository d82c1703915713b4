// What the ally screens read of another agency's record, and of an agent id: the location
// made whole, the ghost team and its rating, the flagship, the sort values, and which texts
// are ids at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ally_screens_fixture.hpp"
#include "overlays/allies/agent_ids.hpp"
#include "overlays/allies/ally_records.hpp"

namespace vostrel::testing {
namespace {

using overlays::AgentIdKind;

// For an Invalid text the id is not compared, so the 0 in those rows is a filler.
struct IdCase {
  const char* name;
  std::string text;
  AgentIdKind kind;
  std::int64_t id;
};

class FindAgentsIdReading : public ::testing::TestWithParam<IdCase> {};

// A text that is too short still yields its number, and that is checked too. What counts is the
// digits of the number, not the characters typed: "0001234" has seven characters but reads as
// 1234, one digit short.
TEST_P(FindAgentsIdReading, ReadsOnlyDigitsAndCountsTheNumbersDigits) {
  const overlays::AgentIdReading reading = overlays::readAgentId(GetParam().text);
  EXPECT_EQ(reading.kind, GetParam().kind);
  if (GetParam().kind != AgentIdKind::Invalid) {
    EXPECT_EQ(reading.id, GetParam().id);
  }
}

// The limits are tried on both sides: four digits against five, fifteen against sixteen. Blanks
// are not trimmed and a sign is not accepted. "00000" is long enough as text but comes to 0, which
// is no id.
INSTANTIATE_TEST_SUITE_P(
    , FindAgentsIdReading,
    ::testing::Values(IdCase{"FourDigits", "1234", AgentIdKind::TooShort, 1234},
                      IdCase{"FiveDigits", "12345", AgentIdKind::Agent, 12345},
                      IdCase{"LeadingZerosDoNotCount", "0001234", AgentIdKind::TooShort, 1234},
                      IdCase{"FifteenDigits", "123456789012345", AgentIdKind::Agent, 123456789012345},
                      IdCase{"SixteenDigits", "1234567890123456", AgentIdKind::Invalid, 0},
                      IdCase{"Letters", "12a45", AgentIdKind::Invalid, 0},
                      IdCase{"Sign", "-12345", AgentIdKind::Invalid, 0},
                      IdCase{"Space", "12345 ", AgentIdKind::Invalid, 0},
                      IdCase{"Empty", "", AgentIdKind::Invalid, 0},
                      IdCase{"Zero", "00000", AgentIdKind::Invalid, 0}),
    [](const ::testing::TestParamInfo<IdCase>& tried) { return std::string(tried.param.name); });

// The marker "id=" is also found inside longer words. In "uid=x" no digit follows, so the search
// goes on to 987; in "grid=4711" the digits count. Reading stops at the first character that is
// not a digit. The length is not judged here: "12" is returned although readAgentId would call it
// too short.
TEST(FindAgentsScannedCode, TakesTheDigitsAfterTheFirstIdMarkerThatHasAny) {
  EXPECT_EQ(overlays::scannedAgentId("http://host/profile.html?id=12345"), "12345");
  EXPECT_EQ(overlays::scannedAgentId("uid=x&id=987&id=55555"), "987");
  EXPECT_EQ(overlays::scannedAgentId("id=12abc"), "12");
  EXPECT_EQ(overlays::scannedAgentId("id=&grid=4711"), "4711") << "the first marker with digits";
  EXPECT_EQ(overlays::scannedAgentId("profile 12345"), std::nullopt);
  EXPECT_EQ(overlays::scannedAgentId("id="), std::nullopt);
}

TEST(AgencyProfileRecord, AMissingOrEmptyLocationBecomesTheUnknownPlace) {
  const Json unknown{{"code", "_unknown"}, {"city", "Unknown"}, {"region", "Unknown"},
                     {"country", "Unknown"}};
  // A null stands for a record without the key; the others are present but are empty or not an
  // object.
  for (const Json& location : {Json(), Json::object(), Json("Tokyo"), Json::array()}) {
    Json player{{"id", 5}};
    if (!location.is_null()) player["location"] = location;
    EXPECT_EQ(overlays::withKnownLocation(player)["location"], unknown) << location.dump();
  }
  const Json known{{"code", "JP"}, {"city", "Tokyo"}};
  // This place has no region or country and still comes back unchanged: gaps in a known location
  // are not filled.
  EXPECT_EQ(overlays::withKnownLocation(Json{{"location", known}})["location"], known);
}

// 0 stands for no id. The range has to be checked before the conversion: in C++ turning 1e300 into
// a 64-bit integer is undefined, and the largest unsigned value would wrap to -1. A fraction is
// cut towards zero, while a text is not parsed even if it holds digits.
TEST(AgencyProfileRecord, TheIdIsAWholeNumberOf64BitsOrNone) {
  struct Case {
    const char* name;
    Json id;
    std::int64_t read;
  } cases[] = {
      {"a number", 20001, 20001},
      {"a fraction cut off", 20001.9, 20001},
      {"the largest signed", std::numeric_limits<std::int64_t>::max(),
       std::numeric_limits<std::int64_t>::max()},
      {"unsigned past the signed range", 18446744073709551615ULL, 0},
      {"a double beyond any id", 1e300, 0},
      {"far below", -1e300, 0},
      {"a text", "20001", 0},
      {"nothing", nullptr, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlays::playerIdOf(Json{{"id", c.id}}), c.read) << c.name;
    // The stage query must name the same agency as the id read above, so both go through the same
    // cases.
    EXPECT_EQ(overlays::friendlyMatchStageQuery(Json{{"id", c.id}})["ghostId"], c.read) << c.name;
  }
}

// The value becomes text first and is then judged like typed input. So a fraction keeps its point
// and is refused here, where playerIdOf would cut it off, and a text keeps its leading zeros.
// 20001.0 loses its point because it is a whole number.
TEST(FindAgentsHandedId, AHandedIdReadsAsTheFieldWouldHoldIt) {
  struct Case {
    const char* name;
    Json given;
    std::string text;
    AgentIdKind kind;
  } cases[] = {
      {"a text as given", "0020001", "0020001", AgentIdKind::Agent},
      {"a number's digits", 20001, "20001", AgentIdKind::Agent},
      {"a whole number written with a point", 20001.0, "20001", AgentIdKind::Agent},
      {"a fraction", 20001.5, "20001.5", AgentIdKind::Invalid},
      {"a double beyond any id", 1e300, "1e+300", AgentIdKind::Invalid},
      {"a negative number", -20001, "-20001", AgentIdKind::Invalid},
      {"no number", true, "true", AgentIdKind::Invalid},
  };
  for (const Case& c : cases) {
    const std::string text = overlays::agentIdText(c.given);
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(overlays::readAgentId(text).kind, c.kind) << c.name;
  }
}

class AgencyProfileGhostTeam : public AllyScreensFixture {};

struct TeamCase {
  const char* name;
  Json ghostTeam;
  std::vector<int> members;
  int rating;  // every agent of no experience stands at level 1
};

// The rating is the sum of levels plus 3 for each skill rank. The full team has four agents at
// level 1 and 2 + 2 + 1 + 3 = 8 ranks: 4 + 24 = 28. Empty slots and ids without an agent are
// skipped and add nothing, so a team of none rates 0.
TEST_F(AgencyProfileGhostTeam, RatesTheFirstFourAgentsFound) {
  const TeamCase cases[] = {
      // Skill ranks 1 to 3: 10 has 1 + 1 + 0, 20 has 2, 30 has 1, 40 has 3 + 0 + 0 (rank 4 on
      // skill 4 does not count).
      {"all four", Json{10, 20, 30, 40}, {10, 20, 30, 40}, 4 + 3 * (2 + 2 + 1 + 3)},
      {"second slot empty", Json{10, 0, 20, 30}, {10, 20, 30}, 3 + 3 * (2 + 2 + 1)},
      {"an id of no agent", Json{99, 30}, {30}, 1 + 3 * 1},
      {"five found", Json{40, 30, 20, 10, 50}, {40, 30, 20, 10}, 4 + 3 * (3 + 1 + 2 + 2)},
      {"none found", Json{0, 99}, {}, 0},
      {"a whole number written with a point", Json{30.0}, {30}, 1 + 3 * 1},
      {"numbers no agent key spells", Json{1e300, -1e300, 2.5, 30}, {30}, 1 + 3 * 1},
      {"no team", Json(), {}, 0},
  };
  for (const TeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json player = otherAgency(42, "Them");
    // Agents 40 and 50 are added to those the record already has, while 99 stays without one.
    // Agent 40's fourth rank is there to be ignored.
    player["characters"]["40"] = {{"charId", 40}, {"xp", 0}, {"skillRanks", {3, 0, 0, 4, 0}}};
    player["characters"]["50"] = {{"charId", 50}, {"xp", 0}};
    // The team list sits among the agents under a key of its own, so code that walks the
    // characters has to step over it.
    player["characters"]["ghostTeam"] = c.ghostTeam;
    const std::vector<overlays::GhostMember> team = overlays::ghostTeamOf(player);
    std::vector<int> ids;
    for (const overlays::GhostMember& member : team) ids.push_back(member.base.charId);
    // The order of the slots is kept, and with five agents found the last one is left out.
    EXPECT_EQ(ids, c.members);
    EXPECT_EQ(overlays::ghostTeamRating(agency, team), c.rating);
  }
}

struct FlagshipCase {
  const char* name;
  Json characters;
  std::optional<int> flagship;
};

class CommandCenterFlagship : public ::testing::TestWithParam<FlagshipCase> {};

// Whether there is a flagship is asserted first, since the expected id may be read only if there
// is one.
TEST_P(CommandCenterFlagship, TakesMoreExperienceThenMoreSkillRanks) {
  const std::optional<CharacterBase> chosen =
      overlays::flagshipOf(Json{{"characters", GetParam().characters}});
  ASSERT_EQ(chosen.has_value(), GetParam().flagship.has_value());
  if (chosen) {
    EXPECT_EQ(chosen->charId, *GetParam().flagship);
  }
}

// Agents start without ranks unless a case gives some, so experience alone decides in the plain
// rows.
Json agent(int id, int xp, std::vector<int> ranks = {0, 0, 0, 0, 0}) {
  return Json{{"charId", id}, {"xp", xp}, {"skillRanks", ranks}};
}

// Another agent must be strictly better to displace the starter, 10. Experience is compared first.
// If it is equal, the sum of ranks decides: 2 beats 1, but 1 against 1 on another skill leaves the
// starter in place. Without a starter the same comparison picks 20 with 9 over 30 with 5.
INSTANTIATE_TEST_SUITE_P(
    , CommandCenterFlagship,
    ::testing::Values(
        FlagshipCase{"TheStarterAlone", Json{{"10", agent(10, 50)}}, 10},
        FlagshipCase{"MoreExperienceWins", Json{{"10", agent(10, 50)}, {"20", agent(20, 60)}}, 20},
        FlagshipCase{"LessExperienceLoses",
                     Json{{"10", agent(10, 50, {5, 5, 5, 5, 5})}, {"20", agent(20, 40)}}, 10},
        FlagshipCase{"EqualExperienceMoreRanksWins",
                     Json{{"10", agent(10, 50, {1, 0, 0, 0, 0})}, {"20", agent(20, 50, {1, 1, 0, 0, 0})}},
                     20},
        FlagshipCase{"EqualInBothKeepsTheStarter",
                     Json{{"10", agent(10, 50, {1, 0, 0, 0, 0})}, {"20", agent(20, 50, {0, 1, 0, 0, 0})}},
                     10},
        FlagshipCase{"TheGhostTeamIsNoAgent",
                     Json{{"10", agent(10, 50)}, {"ghostTeam", Json{10}}}, 10},
        FlagshipCase{"NoStarter", Json{{"30", agent(30, 5)}, {"20", agent(20, 9)}}, 20},
        FlagshipCase{"NoAgents", Json::object(), std::nullopt}),
    [](const ::testing::TestParamInfo<FlagshipCase>& tried) { return std::string(tried.param.name); });

class CommandCenterSortValues : public AllyScreensFixture {};

// The list is sorted in ascending order, so rank and last activity are negated: a rank of 7
// becomes -7 and comes before -5.
TEST_F(CommandCenterSortValues, AscendingValuesPutTheHighestRankAndTheLatestActivityFirst) {
  // The ally has to be registered first, as the "allied" value is the time the agency noted for
  // it.
  agency.addAlly(Json{{"id", 42}});
  // The record comes without a usable location. Made whole here, it gives the country value a code
  // to sort by.
  Json ally = overlays::withKnownLocation(otherAgency(42, "Them"));
  ally["lastActive"] = 5000;
  const Json sort = overlays::allySortRecord(agency, ally);
  EXPECT_EQ(sort["allied"], agency.allyRegisteredTime(42));
  EXPECT_EQ(sort["name"], "Them");
  EXPECT_EQ(sort["rank"], -(2 + 3 + 2)) << "trainer + shed + allies";
  EXPECT_EQ(sort["country"], "_unknown");
  EXPECT_EQ(sort["active"], -5000.0);
}

}  // namespace
}  // namespace vostrel::testing
