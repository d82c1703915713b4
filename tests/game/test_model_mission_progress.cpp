// Mission progress records, cool-downs, weekdays, event windows, keys, the dependency graph and
// the two mission lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents_fixture.hpp"
#include "model/kept_save_fields.hpp"
#include "model/mission_progress.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// A `MissionProgress` whose surroundings are plain members: the clock, the weekday, the held items
// and the game tables can be changed in the middle of a test, because the callbacks read them when
// called. Logged events and saves are collected in `events` and `saves`, and requests go to the
// fixture's `request`, where a test answers them by hand.
class MissionRules : public AgentsFixture {
 protected:
  // A table the test has not filled reads as null, not as an empty array.
  Json table(std::string_view name) const {
    const auto it = tables_.find(std::string(name));
    return it == tables_.end() ? Json() : it->second;
  }

  KeptSaveFields kept;
  std::int64_t now = 1'000'000;
  int weekday = 2;  // Monday
  std::vector<std::string> events;
  int saves = 0;
  std::vector<int> heldItems;
  std::map<std::string, Json> tables_;
  MissionProgress progress{{
      .player = player,
      .kept = kept,
      .now = [this] { return now; },
      .localWeekday = [this](std::int64_t) { return weekday; },
      .logDesign = [this](const std::string& e) { events.push_back(e); },
      .save = [this] { ++saves; },
      .hasItems =
          [this](const std::vector<int>& ids) {
            // An empty list of ids is satisfied, since no id in it is lacking.
            for (int id : ids)
              if (std::find(heldItems.begin(), heldItems.end(), id) == heldItems.end())
                return false;
            return true;
          },
      .ownsCharacter = [this](int charId) { return roster.getCharacter(charId).has_value(); },
      .table = [this](std::string_view name) { return table(name); },
      .request = request,
      .devBuild = false,
  }};
};

TEST_F(MissionRules, ARecordBeforeTheFirstSuccessTellsOnlyOfTheLatestAttempt) {
  struct Play {
    bool success;
    bool perfect;
    Json expected;
    std::string event;
  };
  // The rows build on one another, as all six plays go into the same record. Before the first
  // success `f` stays at 1 while `s` rises from 1 to 2; the success at play 3 drops `s`, sets `f`
  // to 0 and adds `i`. Later failures count `f` up from there and are logged as "fail" instead of
  // "stuck".
  const std::vector<Play> plays{
      {false, false, {{"c", 0}, {"p", 0}, {"f", 1}, {"s", 1}, {"l", 1}}, "mission:7:stuck"},
      {false, false, {{"c", 0}, {"p", 0}, {"f", 1}, {"s", 2}, {"l", 2}}, "mission:7:stuck"},
      {true, true, {{"c", 1}, {"p", 1}, {"f", 0}, {"i", 3}, {"l", 3}}, "mission:7:perfect"},
      {false, false, {{"c", 1}, {"p", 1}, {"f", 1}, {"i", 3}, {"l", 4}}, "mission:7:fail"},
      {true, false, {{"c", 2}, {"p", 1}, {"f", 1}, {"i", 3}, {"l", 5}}, "mission:7:replay"},
      {false, false, {{"c", 2}, {"p", 1}, {"f", 2}, {"i", 3}, {"l", 6}}, "mission:7:fail"},
  };
  for (std::size_t n = 0; n < plays.size(); ++n) {
    // The clock shows the number of the play, so the times in the record can be read as plays: `i`
    // stays at 3, the first success, while `l` follows the latest play up to 6.
    now = static_cast<std::int64_t>(n + 1);
    progress.updateMissionsProgress("7", plays[n].success, plays[n].perfect);
    EXPECT_EQ(kept.get(SaveField::DirtyProgress)["7"], plays[n].expected) << "play " << n + 1;
    EXPECT_EQ(events.back(), plays[n].event) << "play " << n + 1;
    EXPECT_EQ(saves, static_cast<int>(n + 1));
  }
  EXPECT_TRUE(progress.isMissionCleared("7"));
  EXPECT_EQ(progress.getMissionLastTime("7"), 6);
}

TEST_F(MissionRules, TheFirstSuccessLogsFirstThenPerfect) {
  // The plays above look at the last event only; here the whole list shows that a first success
  // which is also perfect logs two events, in this order.
  progress.updateMissionsProgress("3", true, true);
  EXPECT_EQ(events, (std::vector<std::string>{"mission:3:first", "mission:3:perfect"}));
}

TEST_F(MissionRules, TheUnsentRecordWinsOverTheStoredOne) {
  player.setPlayer(Json{{"progress", {{"m", {{"5", {{"c", 1}, {"i", 10}, {"l", 10}}}}}}}});
  EXPECT_TRUE(progress.isMissionCleared("5"));
  // The unsent record replaces the stored one whole and is not merged with it. The stored `i` of
  // 10 therefore no longer counts, the mission reads as not cleared, and its last time is 20.
  kept.set(SaveField::DirtyProgress, Json{{"5", {{"c", 0}, {"f", 1}, {"l", 20}}}});
  EXPECT_FALSE(progress.isMissionCleared("5"));
  EXPECT_EQ(progress.getMissionLastTime("5"), 20);
  // A mission without a record has no last time at all, which is different from time 0.
  EXPECT_EQ(progress.getMissionLastTime("6"), std::nullopt);
}

TEST_F(MissionRules, ACoolDownClosesUntilItsEnd) {
  constexpr std::int64_t kHour = 3'600'000;
  // Last played at 5000 with an hour to wait, the mission opens at 3,605,000: one millisecond
  // earlier it is closed, at that moment it is open. The second case gives its `sid` as a number
  // and must find the same record.
  kept.set(SaveField::DirtyProgress, Json{{"9", {{"l", 5000}}}});
  struct Case {
    Json entry;
    std::int64_t now;
    bool open;
  };
  const std::vector<Case> cases{
      {{{"sid", "9"}, {"coolDown", kHour}}, 5000, false},
      {{{"sid", 9}, {"coolDown", kHour}}, 5000 + kHour - 1, false},
      {{{"sid", "9"}, {"coolDown", kHour}}, 5000 + kHour, true},
      {{{"sid", "8"}, {"coolDown", kHour}}, 5000, true},  // never played
      {{{"sid", "9"}}, 5000, true},
  };
  for (const Case& c : cases) {
    now = c.now;
    // Mind the direction: `isMissionCooldown` returns true when the mission may be played, so also
    // when it was never played or has no cool-down.
    EXPECT_EQ(progress.isMissionCooldown(c.entry), c.open) << c.entry.dump() << " at " << c.now;
  }
}

TEST_F(MissionRules, WeekdaysCloseWhereTheyHoldZero) {
  const Json entry{{"days", {0, 1, 1, 1, 1, 1, 0}}};
  const std::vector<bool> open{false, true, true, true, true, true, false};  // Sunday first
  for (int day = 1; day <= 7; ++day) {
    weekday = day;
    // Weekdays run from 1 for Sunday to 7 for Saturday while the list starts at index 0, so day 1
    // reads `days[0]`. An entry with no list, or with an empty one, is open on every day.
    EXPECT_EQ(progress.isDayOk(entry), open[day - 1]) << day;
    EXPECT_TRUE(progress.isDayOk(Json{{"sid", "1"}})) << day;
    EXPECT_TRUE(progress.isDayOk(Json{{"days", Json::array()}})) << day;
  }
}

TEST_F(MissionRules, EventsOpenBetweenStartAndStop) {
  // The table holds seconds while `getEvents` takes milliseconds, so event 1 starts at
  // 1,420,070,400,000. An event without a start has always been open, and one without a stop stays
  // open once it has begun.
  tables_["events"] = Json::array({
      Json{{"sid", 1}, {"start", 1420070400}, {"stop", 1451606400}},
      Json{{"sid", 2}, {"stop", 1451606400}},
      Json{{"sid", 3}, {"start", 1440000000}},
  });
  struct Case {
    std::int64_t ms;
    std::vector<int> open;
  };
  // Both ends belong to the window. At the stop second events 1 and 2 are still open next to event
  // 3, which began at 1,440,000,000; one millisecond later just event 3 is left.
  const std::vector<Case> cases{
      {1'430'000'000'000, {1, 2}},
      {1'460'000'000'000, {3}},
      {1'420'070'400'000, {1, 2}},  // the start second itself
      {1'451'606'400'000, {1, 2, 3}},  // the stop second itself
      {1'451'606'400'001, {3}},
      {1'000'000'000'000, {2}},
  };
  for (const Case& c : cases) {
    std::vector<int> open;
    for (const Json& event : progress.getEvents(c.ms)) open.push_back(event["sid"].get<int>());
    EXPECT_EQ(open, c.open) << c.ms;
  }
  now = 1'430'000'000'000;
  EXPECT_TRUE(progress.isMissionTimeframeOk(Json{{"eventId", 1}}));
  EXPECT_TRUE(progress.isMissionTimeframeOk(Json{{"eventId", "1"}}));
  // Event 3 has not started at 1,430,000,000 seconds, and an event the table does not hold is
  // treated as closed. An entry that names no event has no window to miss.
  EXPECT_FALSE(progress.isMissionTimeframeOk(Json{{"eventId", 3}}));
  EXPECT_FALSE(progress.isMissionTimeframeOk(Json{{"eventId", 99}}));
  EXPECT_TRUE(progress.isMissionTimeframeOk(Json{{"sid", "1"}}));
  // A time passed in takes the place of the clock: `now` lies within event 1, the given time after
  // its stop.
  EXPECT_FALSE(progress.isMissionTimeframeOk(Json{{"eventId", 1}}, 1'460'000'000'000));
}

TEST_F(MissionRules, TheGraphTestsEachConditionInTurn) {
  player.setPlayer(Json{{"progress", {{"keys", {{"4", 1}}}, {"m", {{"10", {{"i", 1}, {"l", 1}}}}}}}});
  // Mission 12 was last played at 999,000 and the clock stands at 1,000,000, so exactly 1,000 ms
  // have passed. A cool-down of 10,000 is still running, while one of 1,000 has just ended.
  kept.set(SaveField::DirtyProgress, Json{{"12", {{"c", 0}, {"l", 999'000}}}});
  heldItems = {501};
  weekday = 1;  // Sunday
  struct Case {
    const char* what;
    Json entry;
    bool open;
  };
  // An empty value sets no condition: no items, key 0, an empty previous mission and a cool-down
  // of 0 all leave the entry open. The last case names event 77, which no table holds, and is open
  // all the same, so a caller that cares about event windows has to ask `isMissionTimeframeOk`
  // too.
  const std::vector<Case> cases{
      {"bare", {{"sid", "1"}}, true},
      {"items held", {{"sid", "1"}, {"requiredItemIds", {501}}}, true},
      {"an item lacking", {{"sid", "1"}, {"requiredItemIds", {501, 502}}}, false},
      {"no items asked", {{"sid", "1"}, {"requiredItemIds", Json::array()}}, true},
      {"key held", {{"sid", "1"}, {"key", 4}}, true},
      {"key lacking", {{"sid", "1"}, {"key", 5}}, false},
      {"key 0", {{"sid", "1"}, {"key", 0}}, true},
      {"previous cleared", {{"sid", "1"}, {"prevMission", "10"}}, true},
      {"previous not cleared", {{"sid", "1"}, {"prevMission", "11"}}, false},
      {"previous empty", {{"sid", "1"}, {"prevMission", ""}}, true},
      {"cooling down", {{"sid", "12"}, {"coolDown", 10'000}}, false},
      {"cooled down", {{"sid", "12"}, {"coolDown", 1'000}}, true},
      {"cool-down 0", {{"sid", "12"}, {"coolDown", 0}}, true},
      {"weekday closed", {{"sid", "1"}, {"days", {0, 1, 1, 1, 1, 1, 0}}}, false},
      {"weekday open", {{"sid", "1"}, {"days", {1, 1, 1, 1, 1, 1, 0}}}, true},
      {"event windows are not part of it", {{"sid", "1"}, {"eventId", 77}}, true},
  };
  Json all = Json::array();
  std::vector<std::string> expectedOpen;
  for (const Case& c : cases) {
    EXPECT_EQ(progress.fulfillsDependencyGraph(c.entry), c.open) << c.what;
    Json entry = c.entry;
    // Most entries share `sid` "1", so each gets its description as a tag by which the filtered
    // list can be told apart. The filter must agree with the single test and keep the order.
    entry["what"] = c.what;
    all.push_back(entry);
    if (c.open) expectedOpen.push_back(c.what);
  }
  std::vector<std::string> filtered;
  for (const Json& e : progress.filterGraphEntries(all)) filtered.push_back(e["what"]);
  EXPECT_EQ(filtered, expectedOpen);
}

TEST_F(MissionRules, TheArcListHoldsOpenArcsWithTheirLatestMissionsFirst) {
  // The gold key is held and mission 101 is cleared; everything in the expected list follows from
  // these two facts.
  player.setPlayer(Json{{"progress", {{"keys", {{"gold", 1}}}, {"m", {{"101", {{"i", 1}}}}}}}});
  tables_["arcs"] = Json::array({
      Json{{"id", 1}, {"kind", "normal"}},
      Json{{"id", 2}, {"kind", "special"}, {"key", "silver"}},  // key lacking
      Json{{"id", 3}, {"kind", "special"}, {"key", "gold"}},
      Json{{"id", 4}, {"kind", "normal"}},  // every mission closed
      Json{{"id", 5}, {"kind", "normal"}, {"isDev", true}},
  });
  // In arc 1, mission 102 is open because 101 is cleared, while 103 waits for 102 and is left out.
  // Mission 401 needs key 9, which is not held, so arc 4 has nothing to show and drops out as a
  // whole. Arcs 1 and 3 remain.
  tables_["missions"] = Json::array({
      Json{{"sid", 101}, {"arc", 1}},
      Json{{"sid", 102}, {"arc", 1}, {"prevMission", "101"}},
      Json{{"sid", 103}, {"arc", 1}, {"prevMission", "102"}},
      Json{{"sid", 201}, {"arc", 2}},
      Json{{"sid", 301}, {"arc", 3}, {"lastSid", "101"}},
      Json{{"sid", 401}, {"arc", 4}, {"key", 9}},
      Json{{"sid", 501}, {"arc", 5}},
  });
  const Json list = progress.getArcMissionList();
  ASSERT_EQ(list.size(), 2u) << list.dump();
  EXPECT_EQ(list[0]["id"], 1);
  EXPECT_EQ(list[0]["hasNew"], true);
  ASSERT_EQ(list[0]["missions"].size(), 2u);
  // The table lists 101 before 102; the arc's missions come out the other way round, the latest
  // first.
  EXPECT_EQ(list[0]["missions"][0]["sid"], 102);
  EXPECT_EQ(list[0]["missions"][0]["new"], true);
  EXPECT_EQ(list[0]["missions"][1]["sid"], 101);
  EXPECT_EQ(list[0]["missions"][1]["new"], false);
  EXPECT_EQ(list[1]["id"], 3);
  // Mission 301 itself was never cleared. It is not new because its `lastSid` points to 101, which
  // was.
  EXPECT_EQ(list[1]["hasNew"], false) << "judged on lastSid, which is cleared";
}

TEST_F(MissionRules, ArcsMarkedForDevelopersShowOnlyInDeveloperBuilds) {
  tables_["arcs"] = Json::array({Json{{"id", 5}, {"isDev", true}}});
  tables_["missions"] = Json::array({Json{{"sid", 501}, {"arc", 5}}});
  EXPECT_TRUE(progress.getArcMissionList().empty());
  // A second object over the same player, save fields and tables, differing in what matters here
  // by `devBuild` alone, so the arc that appears now was hidden by the flag and not by its data.
  MissionProgress dev{{.player = player, .kept = kept, .now = [this] { return now; },
                       .localWeekday = [](std::int64_t) { return 2; },
                       .logDesign = [](const std::string&) {}, .save = [] {},
                       .hasItems = [](const std::vector<int>&) { return true; },
                       .ownsCharacter = [](int) { return false; },
                       .table = [this](std::string_view name) { return table(name); },
                       .request = request, .devBuild = true}};
  EXPECT_EQ(dev.getArcMissionList().size(), 1u);
}

TEST_F(MissionRules, TheSalesListDropsArcsWhoseHeroIsOwnedOrWhoseKeyIsHeld) {
  tables_["missionShop"] = Json::array({
      Json{{"id", 1}, {"isReleased", true}},
      Json{{"id", 2}, {"isReleased", false}},
      Json{{"id", 3}, {"isReleased", true}},
      Json{{"id", 4}, {"isReleased", true}},
  });
  player.setPlayer(Json{{"progress", {{"keys", {{"4", 1}}}}}});
  own({agent(10)});  // arc 1's hero, without its key
  // Each dropped arc has its own reason: 1 because its hero is owned, 2 because it is not
  // released, 4 because its key is held. Arc 3 is what is left to sell.
  const Json list = progress.getSalesArcList();
  ASSERT_EQ(list.size(), 1u) << list.dump();
  EXPECT_EQ(list[0]["id"], 3);
}

TEST_F(MissionRules, AKeyComesFromTheServerOnce) {
  std::vector<std::string> results;
  // The request is kept in `sent` until the test calls `done`, so nothing is decided when
  // `addMissionKey` returns. The callback receives an empty string on success and the error text
  // otherwise.
  progress.addMissionKey("arc7", [&](const std::string& err) { results.push_back(err); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].action, "unlockKey");
  EXPECT_EQ(sent[0].payload, (Json{{"key", "arc7"}}));
  sent[0].done("Network Error", Json());
  EXPECT_EQ(results, std::vector<std::string>{"Network Error"});
  EXPECT_FALSE(progress.hasMissionKey("arc7"));

  progress.addMissionKey("arc7", [&](const std::string& err) { results.push_back(err); });
  ASSERT_EQ(sent.size(), 2u);
  // No error, but a null result: the key is not stored and the callback hears "key refused". A
  // caller cannot take the lack of a transport error for success.
  sent[1].done("", Json());
  EXPECT_FALSE(progress.hasMissionKey("arc7")) << "a reply without a result is a refusal";

  progress.addMissionKey("arc7", [&](const std::string& err) { results.push_back(err); });
  ASSERT_EQ(sent.size(), 3u);
  sent[2].done("", Json(true));
  EXPECT_TRUE(progress.hasMissionKey("arc7"));
  EXPECT_EQ(events.back(), "keys:add:arc7");

  // With the key held the callback runs at once with an empty string and no fourth request goes
  // out, so asking again does no harm.
  progress.addMissionKey("arc7", [&](const std::string& err) { results.push_back(err); });
  EXPECT_EQ(sent.size(), 3u) << "a held key is not asked for";
  EXPECT_EQ(results, (std::vector<std::string>{"Network Error", "key refused", "", ""}));
}

}  // namespace
}  // namespace vostrel::testing
