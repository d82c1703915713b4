// The V-Radar map's encounters as the brief reads them: the order of a search's list, the
// first brief and the stepping, the rival's name, the brief's texts, and a reply of the wrong
// shape.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "overlays/radar/encounter_brief.hpp"
#include "overlays/radar/position_step.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// These tests feed small hand-made JSON encounters through the brief's steps: a search reply
// becomes a filtered, ordered list, an index into that list picks who is briefed, and one
// encounter becomes the look and texts shown or the location of a mission. The last two tests
// cover the position step before a search: how often failures lead to a question, and which
// answers count as a fix. The two builders give a valid position, so a test spoils only the field
// it is about.
Json outbreak(const std::string& name, int danger) {
  return {{"name", name}, {"isInvasion", true}, {"danger", danger}, {"position", {1, 2}}};
}
// Danger 0 puts a trader ahead of outbreaks rated 1 or more in the ordered list, and the sid is
// what its brief later shows as the detail.
Json trader(const std::string& name) {
  return {{"name", name}, {"isShop", true}, {"danger", 0}, {"position", {1, 2}}, {"sid", "gpsShop1"}};
}
std::vector<std::string> names(const std::vector<Json>& list) {
  std::vector<std::string> out;
  for (const Json& e : list) out.push_back(e.value("name", ""));
  return out;
}
// The places themselves are their encounters.
const PlaceStatus kItself = [](Json& place) -> std::optional<Json> {
  // An empty result means the place has no encounter at present, and encountersOf then drops it
  // from the list.
  if (place.value("none", false)) return std::nullopt;
  return place;
};

TEST(EncounterBrief, ASearchIsOrderedByDangerKeepingTheOrderOfEqualOnes) {
  const Json reply = {{"list",
                       {outbreak("b3", 3), outbreak("a1", 1), trader("t1"), outbreak("c1", 1),
                        trader("t2"), outbreak("d5", 5)}},
                      {"turf", {{"town", "Setagaya"}}}};
  const std::optional<std::vector<Json>> list = encountersOf(reply, kItself);
  ASSERT_TRUE(list);
  // Equal dangers keep the reply's order: t1 and t2 are both 0 and stay in turn, as do a1 and c1
  // at 1, although b3 and t1 stood between them or around them in the reply.
  EXPECT_EQ(names(*list), (std::vector<std::string>{"t1", "t2", "a1", "c1", "b3", "d5"}));
  // The reply holds its turf once, beside the list, so each encounter must receive its own copy
  // under turfInfo.
  for (const Json& e : *list) EXPECT_EQ(e["turfInfo"], reply["turf"]) << e["name"];
}

// The value is clamped before it is narrowed: 4294967297 is 2^32 + 1, which would wrap to 1 if
// merely cut to 32 bits, yet it must read as the largest int. Text is not parsed, so "3" counts as
// 0, just like null.
TEST(EncounterBrief, ADangerIsCutToAWholeNumberWithinTheIntRange) {
  struct Case {
    const char* name;
    Json danger;
    int read;
  } cases[] = {
      {"a level", 4, 4},
      {"a fraction cut off", 4.9, 4},
      {"far above", 1e300, std::numeric_limits<int>::max()},
      {"far below", -1e300, std::numeric_limits<int>::min()},
      {"above 32 bits", 4294967297LL, std::numeric_limits<int>::max()},
      {"a text", "3", 0},
      {"none", nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(encounterDanger(Json{{"danger", c.danger}}), c.read) << c.name;

  Json far = outbreak("far", 0);
  far["danger"] = 1e300;
  const auto found = encountersOf({{"list", {far, outbreak("near", 5), trader("t1")}}}, kItself);
  ASSERT_TRUE(found);
  // 1e300 reads as the largest int and so sorts after 5; a wrapped or zeroed value would have
  // moved "far" towards the front.
  EXPECT_EQ(names(*found), (std::vector<std::string>{"t1", "near", "far"}));
}

TEST(EncounterBrief, AnOutbreakBeyondTheAlertLevelsIsBriefedAtTheNearestLevel) {
  struct Case {
    Json danger;
    const char* colour;
    const char* classLabel;
  } cases[] = {
      {6, "magenta", "     XX"}, {7, "magenta", "     XX"},     {1e300, "magenta", "     XX"},
      {0, "cyan", "     C"},     {-1, "cyan", "     C"},        {-1e300, "cyan", "     C"},
  };
  for (const Case& c : cases) {
    Json encounter = outbreak("Blackout", 0);
    encounter["danger"] = c.danger;
    const BriefLook look = briefLook(encounter);
    EXPECT_EQ(look.colour, c.colour) << c.danger;
    EXPECT_EQ(look.classLabel, c.classLabel) << c.danger;
  }
}

TEST(EncounterBrief, PlacesWithoutAnEncounterOrATwoNumberPositionAreLeftOut) {
  Json none = outbreak("none", 1);
  // This place keeps a valid position, so only the status callback's empty result can remove it.
  none["none"] = true;
  Json list = Json::array({outbreak("kept", 2), none});
  // In turn: null, too few numbers, a number beside a text, too many numbers, and a text that
  // merely looks like a pair.
  for (const Json& position : {Json(), Json::array({1}), Json::array({1, "2"}),
                               Json::array({1, 2, 3}), Json("1,2")}) {
    Json bad = outbreak("bad", 1);
    bad["position"] = position;
    list.push_back(bad);
  }
  const auto found = encountersOf({{"list", list}}, kItself);
  ASSERT_TRUE(found);
  EXPECT_EQ(names(*found), std::vector<std::string>{"kept"});
}

TEST(EncounterBrief, AListThatIsNotAListIsAFailedSearch) {
  for (const Json& reply : {Json::object(), Json{{"list", Json::object()}}, Json{{"list", 3}},
                            Json(), Json::array()}) {
    EXPECT_FALSE(encountersOf(reply, kItself)) << reply.dump();
  }
  // An empty list is a successful search that found nothing: the optional holds a value, unlike
  // the malformed replies above.
  EXPECT_TRUE(encountersOf({{"list", Json::array()}}, kItself));
}

TEST(EncounterBrief, TheFirstBriefIsTheFirstOutbreakElseTheFirstEncounter) {
  // The result is an index into the list, so the outbreak at 2 wins over the two traders before
  // it; an empty list gives no index at all.
  EXPECT_EQ(firstBriefed({trader("t1"), trader("t2"), outbreak("o", 2)}), 2u);
  EXPECT_EQ(firstBriefed({trader("t1"), trader("t2")}), 0u);
  EXPECT_EQ(firstBriefed({}), std::nullopt);
}

TEST(EncounterBrief, TheNextTargetWrapsRoundAndSkipsWhatCannotBeTargeted) {
  const Json event = {{"name", "event"}, {"isEvent", true}, {"position", {1, 2}}};
  // The events at 1 and 4 cannot be targeted. From 0 the step passes over 1 to 2, and from 3 it
  // passes over 4 and wraps to 0. Starting on an event, as from 1, still moves on to 2, and no
  // start at all begins at 0.
  const std::vector<Json> list{trader("t"), event, outbreak("o1", 1), outbreak("o2", 2), event};
  struct Case {
    std::optional<std::size_t> from, to;
  };
  for (const Case& c : {Case{std::nullopt, 0u}, Case{0u, 2u}, Case{2u, 3u}, Case{3u, 0u},
                        Case{1u, 2u}}) {
    // The 99 only labels the case without a start in a failure message.
    EXPECT_EQ(nextTarget(list, c.from), c.to) << "from " << c.from.value_or(99);
  }
  EXPECT_EQ(nextTarget({outbreak("only", 1)}, 0u), 0u) << "one encounter stays briefed";
  // With nothing to target the search must end after one round and report none.
  EXPECT_EQ(nextTarget({event}, std::nullopt), std::nullopt);
}

TEST(EncounterBrief, ARivalIsNamedByItsAgentTurfAndRank) {
  Json rival = outbreak("mission", 3);
  rival["isPvP"] = true;
  rival["ghost"] = {{"turf", "Shibuya"}, {"rank", 7}};
  // Without an agentName the question marks stand in, while turf and rank still come from the
  // ghost record.
  EXPECT_EQ(rivalText(rival), "????? - Shibuya #7");
  rival["agentName"] = "Kuro";
  EXPECT_EQ(rivalText(rival), "Kuro - Shibuya #7");
}

TEST(EncounterBrief, EachKindHasItsColourClassAndDetail) {
  Json rival = outbreak("Kuro - Shibuya #7", 3);
  // The builder has already set isInvasion, so this rival carries both flags, and isPvP must take
  // precedence for it to be a Rival and not an Outbreak.
  rival["isPvP"] = true;
  rival["agentName"] = "Kuro";
  rival["ghost"] = {{"turf", "Shibuya"}, {"rank", 7}};
  rival["placeName"] = "Station";
  Json shop = trader("Corner shop");
  shop["placeName"] = "Market";
  Json danger4 = outbreak("Blackout", 4);
  danger4["placeName"] = "Bank";
  struct Case {
    Json encounter;
    EncounterKind kind;
    const char *colour, *place, *classLabel, *detail;
  };
  for (const Case& c : {
           // The detail differs by kind: the trader shows its sid and not its name "Corner shop",
           // while the outbreak shows its name. The place line is the placeName for all three.
           Case{rival, EncounterKind::Rival, "purpleWhite", "Station", "     VS Agency",
                "Kuro - Shibuya #7"},
           Case{shop, EncounterKind::Trader, "yellowDark", "Market", "     SHOP", "gpsShop1"},
           Case{danger4, EncounterKind::Outbreak, "red", "Bank", "     S", "Blackout"},
       }) {
    SCOPED_TRACE(c.detail);
    EXPECT_EQ(encounterKind(c.encounter), c.kind);
    const BriefLook look = briefLook(c.encounter);
    EXPECT_EQ(look.colour, c.colour);
    EXPECT_EQ(look.placeLine, c.place);
    EXPECT_EQ(look.classLabel, c.classLabel);
    EXPECT_EQ(look.detailLine, c.detail);
  }
  EXPECT_EQ(encounterKind(Json{{"isEvent", true}}), EncounterKind::None);
}

TEST(EncounterBrief, GoingInNamesWhereTheMissionIs) {
  Json e = outbreak("Blackout", 2);
  // The position is ordered latitude first, then longitude, and the encounter's name becomes the
  // location.
  e["position"] = {35.5, 139.5};
  e["city"] = "Setagaya";
  EXPECT_EQ(missionLocation(e),
            (Json{{"lat", 35.5}, {"lng", 139.5}, {"location", "Blackout"}, {"city", "Setagaya"}}));
}

TEST(PositionStep, FourSilentRetriesThenAQuestionEverySixthFailure) {
  PositionFailures failures;
  std::vector<int> asked;
  // Failures 1 to 4 pass silently and the 5th asks; the next questions come six failures apart, at
  // 11 and 17, so 17 rounds show the interval twice.
  for (int k = 1; k <= 17; ++k) {
    if (failures.fail() == PositionFailures::Next::Ask) asked.push_back(k);
  }
  EXPECT_EQ(asked, (std::vector<int>{5, 11, 17}));
}

TEST(PositionStep, AFixIsGoodWithACityAndNoError) {
  GeoPosition withCity;
  withCity.lat = 1;
  withCity.lng = 2;
  withCity.city = "Setagaya";
  GeoPosition noCity = withCity;
  noCity.city.clear();
  struct Case {
    GeoAnswer answer;
    bool good, error;
  };
  // Not good does not mean an error: a position without a city, or an empty answer, is neither. A
  // gpsError spoils a fix even when the position and city are complete.
  for (const Case& c : {Case{{.position = withCity}, true, false},
                        Case{{.position = noCity}, false, false},
                        Case{{}, false, false},
                        Case{{.position = withCity, .gpsError = 2}, false, true},
                        Case{{.requestError = "timeout"}, false, true}}) {
    EXPECT_EQ(isGoodFix(c.answer), c.good);
    EXPECT_EQ(hadError(c.answer), c.error);
  }
}

}  // namespace
}  // namespace vostrel::overlays
