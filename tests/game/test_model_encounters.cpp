// Encounters at nearby places: place seeds, the hour's shop, outbreak candidates (rate, norma,
// PvP rows and the unlock graph), the outbreak's danger, PvP stages and the place-type groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/encounters.hpp"
#include "model/place_groups.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kHoursPerDay = 24;

// The world around the encounters is made of plain members: tables, clock, agency rank, closed
// missions. The callbacks look at them on each call, so a test changes a member and calls again
// without building anything anew.
class EncountersTest : public ::testing::Test {
 protected:
  // A place whose id ends in seven digits of the given seed's text ("AAAAAAA" is seed 0).
  static Json place(const std::string& id, bool isShop = false) {
    return Json{{"id", id},
                {"placeName", "Corner Cafe"},
                {"position", {35.66, 139.65}},
                {"types", {"cafe"}},
                {"isShop", isShop}};
  }
  // A row that passes the chance and strength tests at every hour.
  static Json openRow(int id, const std::string& sid) {
    // The chance test compares a value from 0 to 99 with rate, so 99 lets all of them through. The
    // strength test compares a remainder plus the rank with norma, which at -100 is far below any
    // rank used with these rows.
    return Json{{"id", id}, {"sid", sid}, {"rate", 99}, {"norma", -100}};
  }

  // The hours of the day (0-23) at which the place has an outbreak.
  std::vector<int> outbreakHours(const std::string& id) {
    std::vector<int> hours;
    // Sets the shared clock for each hour and leaves it at 23, so a test that needs a certain hour
    // afterwards has to set it again.
    for (int h = 0; h < kHoursPerDay; ++h) {
      local.hour = h;
      // A new place for each hour, since getLocationStatus writes the seed into the place it is
      // given.
      Json p = place(id);
      if (encounters.getLocationStatus(p)) hours.push_back(h);
    }
    return hours;
  }

  std::map<std::string, Json> tables;
  CalendarTime local{.hour = 0, .yearDay = 1};
  int rank = 1;
  std::set<std::string> closedSids;  // the unlock graph closes these
  // Records what the graph was asked, which tells a row that failed its own tests from one that
  // the graph closed.
  std::vector<Json> graphCalls;
  std::map<std::string, int> fileDanger;  // the danger a mission's file gives
  Random random{11};
  // Declared after random, which it is given here and which must already exist at that point. The
  // callbacks capture the test object, so they find later changes to its members.
  Encounters encounters{{
      .table =
          [this](std::string_view name) {
            const auto it = tables.find(std::string(name));
            // A table that was not set comes back as null rather than as an error, which is how
            // the tests try a missing list.
            return it == tables.end() ? Json() : it->second;
          },
      .localNow = [this] { return local; },
      .agencyRank = [this] { return rank; },
      .filterGraph =
          [this](const Json& entries) {
            graphCalls.push_back(entries);
            // The order of the rows is kept. The hour picks by index among the rows left, so
            // another order would change the expected missions.
            Json open = Json::array();
            for (const Json& e : entries)
              if (!closedSids.contains(e.value("sid", ""))) open.push_back(e);
            return open;
          },
      .extend = [this](const Json& entry) -> MissionResult {
        const std::string sid = entry.value("sid", "");
        // The result is either the completed mission or an error text. This sid stands for a
        // mission whose file cannot be loaded.
        if (sid == "nofile") return std::string("module 'missions.nofile' not found");
        Json done = entry;
        done["name"] = "Mission " + sid;
        done["new"] = true;
        // A danger in the row wins. The file's figure fills in only where the row has none, and
        // with neither the mission comes back without a danger.
        if (!done.contains("danger") && fileDanger.contains(sid)) done["danger"] = fileDanger[sid];
        return done;
      },
      .localize = [](const std::string& key) { return "[" + key + "]"; },
      .random = random,
  }};
};

TEST(PlaceSeed, TheLastSevenCharactersReadAsBase64) {
  struct Case {
    Json id;
    std::optional<std::int64_t> seed;
  };
  // Each character is a base-64 digit worth 6 bits, the last one the lowest: B in the last place
  // is 1, one place further left 64. An underscore is 63 in the URL-safe alphabet, so seven of
  // them fill 42 bits, more than a 32-bit int can hold. A number is refused even if it has seven
  // digits, and a single character outside the alphabet among the last seven spoils the id.
  const std::vector<Case> cases{
      {"AAAAAAA", 0},
      {"AAAAAAB", 1},
      {"AAAAABA", 64},
      {"_______", (std::int64_t{1} << 42) - 1},
      {"ChIJrTLr-GyuEmsRBfy61i59si0AAAAAAB", 1},  // only the end counts
      {"ab.c/AAAAAAB", 1},                        // whatever comes before it
      {"AAAAAA", std::nullopt},                   // six characters
      {"", std::nullopt},
      {"AAAAAA.", std::nullopt},
      {"AAA AAA", std::nullopt},
      {"AAAAAA+", std::nullopt},  // "+" is the other alphabet's
      {"AAAAAA=", std::nullopt},
      {"AAAAAA\xc3\xa9", std::nullopt},
      {1234567, std::nullopt},
      {Json(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(placeSeed(c.id), c.seed) << c.id.dump();
}

TEST_F(EncountersTest, ABadPlaceIdHasNoEncounterEvenWhereEveryRowOpens) {
  // Both tables would give an encounter at any hour for a good id, the second through its PvP row
  // as well. An empty answer can therefore only come from the id.
  tables["shops"] = Json::array({{{"id", 1}, {"sid", "shop1"}}});
  tables["outbreaks"] =
      Json::array({openRow(1, "o1"), {{"id", 2}, {"sid", "pvp"}, {"isPvP", true}}});
  for (const Json& id : {Json("AAAAAA"), Json("AAAAAA."), Json("AAAAAA+"), Json(7), Json()}) {
    for (bool isShop : {true, false}) {
      Json p = place("x", isShop);
      p["id"] = id;
      EXPECT_EQ(encounters.getLocationStatus(p), std::nullopt) << id.dump() << " shop " << isShop;
      // A refused id leaves no seed behind in the place, so a later call for shops or outbreaks
      // cannot work with a wrong one.
      EXPECT_FALSE(p.contains("placeSeed")) << id.dump();
    }
  }
  Json noId = place("AAAAAAA");
  // A place without an id is treated like one with a bad id.
  noId.erase("id");
  EXPECT_EQ(encounters.getLocationStatus(noId), std::nullopt);
  EXPECT_TRUE(graphCalls.empty()) << "a bad place never reaches the candidates";
}

TEST_F(EncountersTest, TheStatusStoresThePlaceSeed) {
  // The prefix does not count. The last seven characters are all underscores, the largest seed
  // there is.
  Json p = place("ChIJ_______");
  (void)encounters.getLocationStatus(p);
  EXPECT_EQ(p["placeSeed"], (std::int64_t{1} << 42) - 1);
}

TEST_F(EncountersTest, ConsecutiveHoursWalkThroughTheShopList) {
  tables["shops"] = Json::array({
      {{"id", 1}, {"sid", "gpsShop1"}, {"items", {101, 102}}},
      {{"id", 2}, {"sid", "gpsShop2"}, {"items", {201}}},
      {{"id", 3}, {"sid", "gpsShop3"}, {"items", Json::array()}},
  });
  // Seed 1 on day 5: the hour h picks entry (1 + h + 5) mod 3, counted from 0.
  const std::vector<int> shopByHour{1, 2, 3, 1, 2, 3, 1};
  local.yearDay = 5;
  for (int h = 0; h < static_cast<int>(shopByHour.size()); ++h) {
    // Hour 0 gives (1 + 0 + 5) mod 3 = 0, the entry with id 1, hour 1 gives the next one, and hour
    // 3 is back at the first.
    local.hour = h;
    Json p = place("AAAAAAB", true);
    const std::optional<Json> shop = encounters.getLocationStatus(p);
    ASSERT_TRUE(shop) << "hour " << h;
    const int id = shopByHour[static_cast<std::size_t>(h)];
    EXPECT_EQ((*shop)["id"], id) << "hour " << h;
    EXPECT_EQ((*shop)["sid"], "gpsShop" + std::to_string(id));
    EXPECT_EQ((*shop)["items"], tables["shops"][static_cast<std::size_t>(id - 1)]["items"]);
    EXPECT_EQ((*shop)["isShop"], true);
    EXPECT_EQ((*shop)["danger"], 0);
    // The brackets come from the localize callback, so they show that the name was looked up under
    // a key made from the entry's id.
    EXPECT_EQ((*shop)["name"], "[GPSShop:" + std::to_string(id) + "]");
    EXPECT_EQ((*shop)["placeName"], "Corner Cafe");
    EXPECT_EQ((*shop)["position"], Json({35.66, 139.65}));
    EXPECT_FALSE(shop->contains("types")) << "a shop is the table's entry, not the place";
    // The place already holds its seed from the first call. A second call must come to the same
    // shop in spite of that.
    EXPECT_EQ(encounters.getLocationStatus(p), shop) << "the same within the hour";
  }
  // The answer gets fields such as isShop and danger, so it has to be a copy of the entry. Writing
  // to the table would carry them into later hours.
  EXPECT_EQ(tables["shops"][0].contains("isShop"), false) << "the table itself is untouched";
  // The next day moves the walk on by one.
  local.yearDay = 6;
  local.hour = 0;
  Json p = place("AAAAAAB", true);
  // (1 + 0 + 6) mod 3 = 1, the second entry.
  EXPECT_EQ((*encounters.getLocationStatus(p))["id"], 2);
}

TEST_F(EncountersTest, AShopListOfOneOrNoneAndAShopPlaceNeverGetsAnOutbreak) {
  tables["outbreaks"] = Json::array({openRow(1, "o1")});
  Json p = place("AAAAAAA", true);
  EXPECT_EQ(encounters.getLocationStatus(p), std::nullopt) << "no shop list, no outbreak either";
  // An empty list has to be caught before the pick, since a remainder by its size would be a
  // division by zero.
  tables["shops"] = Json::array();
  EXPECT_EQ(encounters.getLocationStatus(p), std::nullopt);
  // With one entry the remainder is 0 at any hour, so the same shop stays all day.
  tables["shops"] = Json::array({{{"id", 4}, {"sid", "only"}}});
  for (int h = 0; h < kHoursPerDay; ++h) {
    local.hour = h;
    const std::optional<Json> shop = encounters.getLocationStatus(p);
    ASSERT_TRUE(shop);
    EXPECT_EQ((*shop)["sid"], "only") << "hour " << h;
  }
}

TEST_F(EncountersTest, TheStrengthThresholdOpensRowsByHourAndRank) {
  // Seed 0, row id 1, day 1: s = h + 2 and a row with norma 6 needs s mod 5 + rank above 6.
  tables["outbreaks"] = Json::array({{{"id", 1}, {"sid", "o1"}, {"rate", 99}, {"norma", 6}}});
  struct Case {
    int rank;
    std::vector<int> hours;
  };
  // At rank 2 the best remainder gives 4 + 2 = 6, which is not above 6. Rank 3 needs a remainder
  // of 4, first reached at hour 2 where s is 4, and then every five hours. Rank 4 also takes a
  // remainder of 3, one hour earlier. At rank 7 even a remainder of 0 is enough.
  const std::vector<Case> cases{
      {2, {}},
      {3, {2, 7, 12, 17, 22}},
      {4, {1, 2, 6, 7, 11, 12, 16, 17, 21, 22}},
      {7, [] {
         std::vector<int> all(kHoursPerDay);
         for (int h = 0; h < kHoursPerDay; ++h) all[static_cast<std::size_t>(h)] = h;
         return all;
       }()},
  };
  for (const Case& c : cases) {
    rank = c.rank;
    EXPECT_EQ(outbreakHours("AAAAAAA"), c.hours) << "rank " << c.rank;
  }
}

TEST_F(EncountersTest, TheChanceThresholdIsAPercentIncludingItsEdge) {
  // Seed 0, row id 1, day 98: s = h + 99, so s mod 100 is 99 at hour 0, then 0, 1, 2 ...
  local.yearDay = 98;
  struct Case {
    int rate;
    std::vector<int> hours;
  };
  std::vector<int> allDay(kHoursPerDay);
  for (int h = 0; h < kHoursPerDay; ++h) allDay[static_cast<std::size_t>(h)] = h;
  // A rate of r opens the row where s mod 100 is at most r. Rate 0 leaves hour 1, where s is 100.
  // Rate 21 covers the remainders 0 to 21, hours 1 to 22, and shuts out hour 0 with 99 and hour 23
  // with 22. A negative rate opens nothing.
  const std::vector<Case> cases{
      {0, {1}},
      {1, {1, 2}},
      {21, [] {
         std::vector<int> upTo22(22);
         for (int h = 1; h <= 22; ++h) upTo22[static_cast<std::size_t>(h - 1)] = h;
         return upTo22;
       }()},
      {99, allDay},
      {-1, {}},
  };
  for (const Case& c : cases) {
    // The norma of -100 takes the strength test out of play, so the hours depend on the rate
    // alone.
    tables["outbreaks"] =
        Json::array({{{"id", 1}, {"sid", "o1"}, {"rate", c.rate}, {"norma", -100}}});
    EXPECT_EQ(outbreakHours("AAAAAAA"), c.hours) << "rate " << c.rate;
  }
}

TEST_F(EncountersTest, APvPRowComesUpEveryHourButStillNeedsTheGraph) {
  // No rate and no norma: a PvP row is not judged by them at all.
  tables["outbreaks"] = Json::array({{{"id", 9}, {"sid", "pvp1"}, {"isPvP", true}}});
  std::vector<int> allDay(kHoursPerDay);
  for (int h = 0; h < kHoursPerDay; ++h) allDay[static_cast<std::size_t>(h)] = h;
  // A rank this low would fail the strength test of a usual row, so the full day shows that the
  // test is not applied.
  rank = -100;
  EXPECT_EQ(outbreakHours("AAAAAAA"), allDay);
  ASSERT_FALSE(graphCalls.empty());
  EXPECT_EQ(graphCalls.back(), tables["outbreaks"]) << "the row went to the graph";

  closedSids = {"pvp1"};
  EXPECT_EQ(outbreakHours("AAAAAAA"), std::vector<int>{});
}

TEST_F(EncountersTest, RowsThatCannotBeJudgedNeverComeUp) {
  // Each row would need a guess to be judged: no id, rate or norma, a rate given as text, an id
  // with a fraction or one too large for an integer. A false isPvP does not make a PvP row, so
  // that one lacks its rate and norma. The last entry is not an object, and it must be passed over
  // without an exception.
  tables["outbreaks"] = Json::array({
      {{"sid", "noid"}, {"rate", 99}, {"norma", -100}},
      {{"id", 1}, {"sid", "norate"}, {"norma", -100}},
      {{"id", 2}, {"sid", "nonorma"}, {"rate", 99}},
      {{"id", 3}, {"sid", "textrate"}, {"rate", "99"}, {"norma", -100}},
      {{"id", 4}, {"sid", "pvpfalse"}, {"isPvP", false}},
      {{"id", 1e300}, {"sid", "hugeid"}, {"rate", 99}, {"norma", -100}},
      {{"id", 1.5}, {"sid", "halfid"}, {"rate", 99}, {"norma", -100}},
      "not a row",
  });
  EXPECT_EQ(outbreakHours("AAAAAAA"), std::vector<int>{});
}

TEST_F(EncountersTest, TheHourChoosesAmongTheRowsTheGraphKeeps) {
  tables["outbreaks"] = Json::array({openRow(1, "a"), openRow(2, "b"), openRow(3, "c")});
  // All three rows pass their own tests and b is taken out afterwards. The remainder must be taken
  // by the two rows left, not by three.
  closedSids = {"b"};
  fileDanger = {{"a", 3}, {"c", 3}};
  // Seed 0 on day 1: entry (h + 1) mod 2 of {a, c}.
  const std::vector<std::string> sidByHour{"c", "a", "c", "a"};
  for (int h = 0; h < static_cast<int>(sidByHour.size()); ++h) {
    // Hour 0 gives (0 + 0 + 1) mod 2 = 1, which is c, and hour 1 gives 0, which is a.
    local.hour = h;
    Json p = place("AAAAAAA");
    const std::optional<Json> encounter = encounters.getLocationStatus(p);
    ASSERT_TRUE(encounter) << "hour " << h;
    const std::string sid = sidByHour[static_cast<std::size_t>(h)];
    EXPECT_EQ((*encounter)["sid"], sid) << "hour " << h;
    EXPECT_EQ((*encounter)["name"], "Mission " + sid) << "completed";
    EXPECT_EQ((*encounter)["isInvasion"], true);
    EXPECT_EQ((*encounter)["placeName"], "Corner Cafe") << "the place's own fields stay";
    EXPECT_EQ((*encounter)["types"], Json({"cafe"}));
    EXPECT_EQ((*encounter)["placeSeed"], 0);
    // Both the place and the mission have an id. The mission's wins, so the place's own id can no
    // longer be read from the encounter.
    EXPECT_EQ((*encounter)["id"], sid == "a" ? 1 : 3) << "the mission's fields go over the place's";
    Json again = place("AAAAAAA");
    // Only the sid is compared. The danger is drawn anew on each call, so the two encounters need
    // not be equal.
    EXPECT_EQ((*encounters.getLocationStatus(again))["sid"], sid) << "the same within the hour";
  }
}

TEST_F(EncountersTest, AnOutbreakWhoseMissionCannotBeCompletedIsNoEncounter) {
  tables["outbreaks"] = Json::array({openRow(1, "nofile")});
  // The capture has to exist before the call. The failure reaches the caller only as no encounter,
  // and the log line is the one place where the reason appears.
  platform::testing::LogCapture warnings("WARN");
  Json p = place("AAAAAAA");
  EXPECT_EQ(encounters.getLocationStatus(p), std::nullopt);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("missions.nofile"), std::string::npos) << warnings.lines[0];
}

TEST_F(EncountersTest, TheDangerMovesAroundTheMissionsOwnAndIsDrawnAnewEachCall) {
  struct Case {
    std::optional<int> own;  // none: drawn from 1 to 5 first
    int lowest;
    int highest;
  };
  // The shift runs from -1 to 2 and the sum is then held to 1 to 5. From 3 that gives 2 to 5. From
  // 1 the lowest would be 0 and becomes 1. A danger of 0 gives 1 to 2, and from 9 every result is
  // above 5 and becomes 5.
  const std::vector<Case> cases{
      {3, 2, 5}, {1, 1, 3}, {5, 4, 5}, {4, 3, 5}, {std::nullopt, 1, 5}, {0, 1, 2}, {9, 5, 5},
  };
  for (const Case& c : cases) {
    Json row = openRow(1, "o1");
    if (c.own) row["danger"] = *c.own;
    tables["outbreaks"] = Json::array({row});
    std::map<int, int> seen;
    // The rarest shift comes up once in 16 draws. Missing it in 200 calls has a chance of a few in
    // a million, so the limits can be checked exactly.
    for (int call = 0; call < 200; ++call) {
      // Calls the outbreak step directly, so the seed that getLocationStatus would have stored is
      // given by hand.
      const std::optional<Json> mission = encounters.getLocationOutbreaks({{"placeSeed", 0}});
      ASSERT_TRUE(mission);
      ++seen[(*mission)["danger"].get<int>()];
    }
    const std::string label = c.own ? std::to_string(*c.own) : "none";
    EXPECT_EQ(seen.begin()->first, c.lowest) << "own danger " << label;
    EXPECT_EQ(seen.rbegin()->first, c.highest) << "own danger " << label;
    // As many different values as the range has members means there are no gaps between the lowest
    // and the highest.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << "own danger " << label;
  }
}

TEST_F(EncountersTest, TheDangerShiftFloorsTheMeanOfTwoDraws) {
  // From 3: shifts -1, -0.5, 0, 0.5, 1, 1.5, 2 floored give 2, 2, 3, 3, 4, 4, 5 with the two
  // draws' 16 pairs weighing 1, 2, 3, 4, 3, 2, 1: 2 comes up 3 times in 16, 5 once.
  tables["outbreaks"] = Json::array({[] {
    Json row = openRow(1, "o1");
    row["danger"] = 3;
    return row;
  }()});
  std::map<int, int> seen;
  // With 4000 calls the standard deviation of each share is below 0.007, so a tolerance of 0.03 is
  // more than four of them.
  constexpr int kCalls = 4000;
  for (int call = 0; call < kCalls; ++call)
    ++seen[(*encounters.getLocationOutbreaks({{"placeSeed", 0}}))["danger"].get<int>()];
  // This is the share that tells flooring from cutting off towards zero. Cut off, -0.5 would
  // become 0 and a danger of 2 would come up once in 16, far outside the tolerance.
  EXPECT_NEAR(static_cast<double>(seen[2]) / kCalls, 3.0 / 16, 0.03) << "shifts -1 and -0.5";
  EXPECT_NEAR(static_cast<double>(seen[5]) / kCalls, 1.0 / 16, 0.03);
  EXPECT_NEAR(static_cast<double>(seen[3] + seen[4]) / kCalls, 12.0 / 16, 0.03);
}

TEST_F(EncountersTest, AnOutbreakNeedsTheStoredSeed) {
  tables["outbreaks"] = Json::array({openRow(1, "o1")});
  tables["shops"] = Json::array({{{"id", 1}}});
  // The seed must be there and be a number, so the text "0" is refused. The last place has a good
  // id but no seed: these two methods do not work it out themselves, getLocationStatus has to run
  // first.
  for (const Json& p : {Json::object(), Json{{"placeSeed", "0"}}, Json{{"id", "AAAAAAA"}}}) {
    EXPECT_EQ(encounters.getLocationOutbreaks(p), std::nullopt) << p.dump();
    EXPECT_EQ(encounters.getLocationShops(p), std::nullopt) << p.dump();
  }
}

TEST_F(EncountersTest, ThePvPStageFollowsTheAgencyAndTheHour) {
  tables["missions.pvp"] =
      Json::array({{{"sid", "pvp.1"}}, {{"sid", "pvp.2"}}, {{"sid", "pvp.3"}}});
  // Agency 10 on day 1: stage (10 + h + 1) mod 3, counted from 0.
  const std::vector<std::string> stageByHour{"pvp.3", "pvp.1", "pvp.2", "pvp.3"};
  for (int h = 0; h < static_cast<int>(stageByHour.size()); ++h) {
    local.hour = h;
    EXPECT_EQ(encounters.getPvPStage({{"ghostId", 10}}), stageByHour[static_cast<std::size_t>(h)])
        << "hour " << h;
  }
  local.hour = 0;
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", "10"}}), "pvp.3") << "an id sent as text";
  // (11 + 0 + 1) mod 3 = 0, so the neighbouring agency is one stage further on in the same hour.
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", 11}}), "pvp.1") << "another agency";
  EXPECT_EQ(encounters.getPvPStage(Json::object()), std::nullopt);
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", "agency"}}), std::nullopt);
  // A fraction is refused, not rounded, just as text that is no number is.
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", 10.5}}), std::nullopt);
  // Ids past what a double holds exactly are refused rather than summed past the int range.
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", std::numeric_limits<std::int64_t>::max()}}),
            std::nullopt);
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", 1e300}}), std::nullopt);
  // An empty stage list and a missing one both give no stage, so the remainder is not taken by
  // zero.
  tables["missions.pvp"] = Json::array();
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", 10}}), std::nullopt);
  tables.erase("missions.pvp");
  EXPECT_EQ(encounters.getPvPStage({{"ghostId", 10}}), std::nullopt);
}

TEST(PlaceGroups, ATypeNamesEachGroupOnceForEveryListing) {
  // The group health lists vet twice on purpose. The value of broken is a plain text instead of a
  // list, so it must be skipped even though the text equals a type that is looked up.
  const Json locations{{"food", {"cafe", "bar"}},
                       {"health", {"vet", "gym", "vet"}},
                       {"leisure", {"bar", "zoo"}},
                       {"broken", "bar"}};
  struct Case {
    std::string type;
    std::vector<std::string> groups;
  };
  const std::vector<Case> cases{
      {"bar", {"food", "leisure"}},
      {"vet", {"health", "health"}},
      {"gym", {"health"}},
      {"bank", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(getLocationGroups(locations, c.type), c.groups) << c.type;
  EXPECT_TRUE(getLocationGroups(Json(), "bar").empty());

  // The place repeats bar and has a number among its types. In the result both lists are sorted
  // and free of repeats, and the 7 is dropped. The groups are those of all its types together, so
  // health appears once although vet names it twice.
  const LocationInfo info =
      getLocationInfo(locations, Json{{"types", {"zoo", "vet", "bar", "bar", "cafe", 7}}});
  EXPECT_EQ(info.groups, (std::vector<std::string>{"food", "health", "leisure"}));
  EXPECT_EQ(info.types, (std::vector<std::string>{"bar", "cafe", "vet", "zoo"}));
  // A place without types gives two empty lists rather than an error.
  const LocationInfo none = getLocationInfo(locations, Json{{"placeName", "x"}});
  EXPECT_TRUE(none.groups.empty());
  EXPECT_TRUE(none.types.empty());
}

}  // namespace
}  // namespace vostrel::testing
