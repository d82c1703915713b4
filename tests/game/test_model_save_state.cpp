// The save state: gathered from the Game's parts, through JSON and back into another Game; what
// happens when a field does not copy; the lifecycle events; the news day.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "model/save_state.hpp"
#include "platform/display/text.hpp"
#include "test_game_navigation_fixture.hpp"
#include "support/time_zone.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// A non-default value in every field. The player record holds none of its own tutorial flags
// beyond those in "tutorial", and no achievements, so the separate fields stand as they are.
Json everyField() {
  return Json::parse(R"({
    "clientVersion": 3.7,
    "player": {
      "account": {"id": 4711, "uuid": "U-4711", "name": "Ann", "country": "DE"},
      "credits": {"cash": 1200, "noAds": true},
      "stats": {"tutorial": {"intro:done": true}, "nextRouletteTime": 5},
      "progress": {"m": {"story.main.1-1": {"c": 1, "p": 0, "f": 0, "i": 1000, "l": 1000}}},
      "fromTheServer": {"kept": [1, 2.5, "\u00e9"]}
    },
    "missionState": {"sid": "story.main.1-2", "team": [10, 20]},
    "abSettings": {"hash": "ab-1", "tests": {"topBanner": 2}},
    "settings": {"celsius": false, "soundVolume": 0.3},
    "tutorial": {"intro:done": true, "menu:shop:01": true},
    "dirtyTutorial": {"menu:shop:01": true},
    "achievements": {"12": {"count": 3, "unlocked": 170000}, "isLoggedIn": true},
    "dirtyAchievements": {"12": {"count": 3}},
    "dailyChallenges": {"3": {"count": 1}},
    "dirtyDailyChallenges": {"3": {"count": 1}},
    "dirtyProgress": {"story.main.1-2": {"c": 0, "p": 0, "f": 1, "s": 5, "l": 6}},
    "dirtyUnconsumed": {"GPA.1": {"productIdentifier": "cash1", "receipt": "r=="}},
    "notifications": {"earnings": {"time": 123, "text": "Your agents are back"}},
    "tasks": [{"type": "url", "data": {"api": "coupon", "data": "ABC"}}],
    "geo": {"lat": 35.681236, "lng": 139.767125, "city": "Tokyo"},
    "weather": {"temp": 12.5, "code": 800, "wind": 0.1},
    "weatherTimeStamp": "20253512",
    "messages": [{"id": 1, "body": "hi \u2713", "time": 1.0e12}],
    "news": " Big news ",
    "newsTopLast": 200,
    "foundTape": {"cash": 500},
    "downloadComplete": 12
  })");
}

// The texts of every text object on the stage, top-down.
void textsUnder(const platform::Group& group, std::vector<std::string>& out) {
  // Visits the children in order and goes into each group as it comes, so the texts come out depth
  // first. The two casts are tested separately, so an object that is both text and group would
  // count as both.
  for (std::size_t i = 0; i < group.numChildren(); ++i) {
    const platform::DisplayObject& child = group.child(i);
    if (const auto* text = dynamic_cast<const platform::Text*>(&child)) out.push_back(text->text());
    if (const auto* inner = dynamic_cast<const platform::Group*>(&child)) textsUnder(*inner, out);
  }
}

// Adds to the navigation fixture a way to read what is on screen, a trip through JSON text and a
// record of unhandled errors.
class SaveState : public GameNavigationFixture {
 protected:
  std::vector<std::string> textsOnStage() {
    std::vector<std::string> out;
    textsUnder(rt.stage(), out);
    return out;
  }
  // Compares whole texts, so an alert is found only if its wording matches exactly.
  bool shows(const std::string& text) {
    const std::vector<std::string> all = textsOnStage();
    return std::ranges::find(all, text) != all.end();
  }
  // Encodes and decodes the state as a save and a later start would. If the decoding fails, the
  // expectation is noted first and the access after it then throws.
  static Json through(const Json& state) {
    auto decoded = platform::decodeJson(platform::encodeJson(state));
    EXPECT_TRUE(std::holds_alternative<Json>(decoded));
    return std::get<Json>(decoded);
  }

  // A member, so it collects for the whole test; a test that loops over cases has to clear it
  // itself.
  platform::testing::ErrorCapture unhandled;
};

TEST_F(SaveState, EveryFieldComesBackEqualThroughJsonAndAnotherGame) {
  const Json fixture = everyField();
  // Guards the fixture itself: a save field added without a value here fails at once instead of
  // going untested.
  ASSERT_EQ(fixture.size(), kSaveFieldCount);
  game.restoreSaveState(fixture);
  const std::optional<Json> first = game.prepareSaveState();
  ASSERT_TRUE(first);

  // A separate Game, so a value can only reach it through the saved state.
  Game second{gameUses(noTables)};
  second.restoreSaveState(through(*first));
  const std::optional<Json> again = second.prepareSaveState();
  ASSERT_TRUE(again);
  // Checks field by field first, so a failure names the field rather than printing two whole
  // states.
  for (const SaveField field : saveFields()) {
    const std::string name(saveFieldName(field));
    SCOPED_TRACE(name);
    ASSERT_TRUE(again->contains(name));
    EXPECT_EQ(again->at(name), fixture.at(name));
  }
  // Also catches what the loop cannot see, a field too many. Mission 1-2 stands in dirtyProgress
  // but not in the player's progress, so the two must not have been merged either.
  EXPECT_EQ(*again, fixture);
  // The fields no part reads yet come back byte for byte.
  for (const SaveField field : KeptSaveFields::kFields) {
    const std::string name(saveFieldName(field));
    // Json holds 1 and 1.0 to be equal, so only the encoded text shows whether a number kept its
    // form.
    EXPECT_EQ(platform::encodeJson(again->at(name)), platform::encodeJson(fixture.at(name)))
        << name;
  }
  // Asks the parts themselves, to show that the restored values are in use and not merely carried
  // along to the next save.
  EXPECT_EQ(second.getPlayerName(), "Ann");
  EXPECT_EQ(second.getSetting("celsius"), false);
  EXPECT_EQ(second.getNewsTicker(), " Big news ");
  EXPECT_TRUE(second.isTutorialDone("menu:shop:01"));
  EXPECT_FALSE(second.isTutorialMode()) << "the first tutorial mission is cleared";
}

// A new game starts with empty maps and lists; the battle, the tape, the position, the weather
// and its stamp and the news day are absent until something sets them.
TEST_F(SaveState, AFirstStartSavesEveryFieldButThoseNotSetYet) {
  EXPECT_FALSE(game.downloadComplete()) << "nothing to save before a download or a restore";
  // Restoring an empty object is enough to make the Game ready to save; every part then stands at
  // its starting value.
  game.restoreSaveState(Json::object());
  const std::optional<Json> state = game.prepareSaveState();
  ASSERT_TRUE(state);
  const std::set<std::string> unset = {"missionState", "foundTape", "geo", "weather",
                                       "weatherTimeStamp", "newsTopLast"};
  for (const SaveField field : saveFields()) {
    const std::string name(saveFieldName(field));
    // Works in both directions: a field listed as unset must be absent, and every other one must
    // be present even if it is empty.
    EXPECT_EQ(state->contains(name), !unset.contains(name)) << name;
  }
  EXPECT_EQ(state->size(), kSaveFieldCount - unset.size());
  EXPECT_EQ(state->at("clientVersion"), kClientVersion);
  EXPECT_EQ(state->at("downloadComplete"), 0);
  EXPECT_EQ(state->at("abSettings"), AbTest::defaultSettings());
  EXPECT_EQ(state->at("player"), Json::object());
  EXPECT_EQ(state->at("news"), "");
  EXPECT_EQ(state->at("achievements"), Json::object());
  EXPECT_EQ(state->at("tasks"), Json::array());
  EXPECT_EQ(state->at("messages"), Json::array());
}

struct VersionCase {
  const char* name;
  Json clientVersion;  // null: absent
  bool missionKept;
};

// A battle saved by another client version is not resumed; the rest of its state is.
TEST_F(SaveState, ABattleOfAnotherClientVersionIsDropped) {
  // A missing version is let through, as in the second case. The text "3.7" is turned down
  // although its digits match, because a string is not equal to a number.
  const std::vector<VersionCase> cases = {
      {"this version", kClientVersion, true},
      {"no version", nullptr, true},
      {"an older version", 3.6, false},
      {"a version as text", "3.7", false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json state = everyField();
    if (c.clientVersion.is_null()) state.erase("clientVersion");
    else state["clientVersion"] = c.clientVersion;
    // The same Game is restored for each case. The third must therefore also remove the battle
    // that the first two left in it, not merely ignore the new one.
    game.restoreSaveState(state);
    const std::optional<Json> saved = game.prepareSaveState();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->contains("missionState"), c.missionKept);
    EXPECT_EQ(saved->at("foundTape"), state.at("foundTape"));
    EXPECT_EQ(saved->at("clientVersion"), kClientVersion) << "written by this build";
  }
}

struct FailureCase {
  const char* name;
  const char* field;
  const char* alert;
  const char* error;
};

// Saving without the player or the battle would store another game: nothing is saved, the
// player is told, and the application ends once the alert is closed.
TEST_F(SaveState, APlayerOrMissionThatDoesNotCopySavesNothingAndEndsAfterTheAlert) {
  const std::vector<FailureCase> cases = {
      {"player", "player", "ERROR: cant save player data", "can't save player data"},
      {"mission", "missionState", "ERROR: cant save mission data", "can't save mission data"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case ended with an error that would otherwise spoil the check made before the
    // alert is closed.
    unhandled.errors.clear();
    Json state = everyField();
    // JSON has no notation for "not a number", so the object holding it cannot be copied through
    // JSON and come back the same.
    state[c.field]["broken"] = std::numeric_limits<double>::quiet_NaN();
    game.restoreSaveState(state);
    // No partial state is returned: the caller gets nothing at all, and so has nothing to
    // overwrite an earlier save with.
    EXPECT_FALSE(game.prepareSaveState());
    // Lets the alert reach the stage before the texts are read.
    settle();
    EXPECT_TRUE(shows(c.alert));
    EXPECT_TRUE(unhandled.errors.empty()) << "not before the player has read it";
    // Closes the alert. The error is raised only as a result of this, and exactly once.
    pressKey("enter");
    settle();
    ASSERT_EQ(unhandled.errors.size(), 1u);
    EXPECT_EQ(unhandled.errors[0].message, c.error);
    EXPECT_FALSE(shows(c.alert));
  }
}

// Any other field that does not copy is left out alone, and logged.
TEST_F(SaveState, AnotherFieldThatDoesNotCopyIsLeftOutAlone) {
  // Set up before the state is prepared, so the line logged while saving is caught.
  platform::testing::LogCapture errors{"ERROR"};
  Json state = everyField();
  // The bytes FF and FE never occur in UTF-8, so this text cannot be written as JSON.
  state["messages"][0]["body"] = std::string("\xff\xfe");  // no UTF-8
  game.restoreSaveState(state);
  const std::optional<Json> saved = game.prepareSaveState();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->contains("messages"));
  // Every other field is still saved; the count shows that exactly one is gone.
  EXPECT_EQ(saved->size(), kSaveFieldCount - 1);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("messages"), std::string::npos);
  settle();
  // Neither the alert nor the ending error may appear, as those belong to the player and the
  // battle alone.
  EXPECT_FALSE(shows("ERROR: cant save player data"));
  EXPECT_TRUE(unhandled.errors.empty());
}

// The separate fields and the player record's own: the record wins, as the server's word.
TEST_F(SaveState, ThePlayerRecordsFlagsAndAchievementsWinOverTheSeparateOnes) {
  Json state = everyField();
  // The record knows one flag that the separate map lacks, and lacks the map's "intro:done". That
  // flag is missing from the result, so the separate map is replaced, not merged.
  state["player"]["stats"]["tutorial"] = {{"agency:top:01", true}};
  // The daily challenges sit inside the record's achievements here, but are expected back under
  // their own field and not among the achievements.
  state["player"]["achievements"] = {{"40", {{"count", 9}}},
                                     {"isLoggedIn", false},
                                     {"dailyChallenges", {{"7", {{"count", 2}}}}}};
  game.restoreSaveState(state);
  const std::optional<Json> saved = game.prepareSaveState();
  ASSERT_TRUE(saved);
  // Entry 12 comes from the unsent map alone, with its count but without the "unlocked" time of
  // the separate map. That missing time shows which of the two was used.
  EXPECT_EQ(saved->at("achievements"),
            (Json{{"12", {{"count", 3}}}, {"40", {{"count", 9}}}, {"isLoggedIn", false}}))
      << "the record's achievements, the unsent ones laid over them";
  EXPECT_EQ(saved->at("dailyChallenges"), (Json{{"3", {{"count", 1}}}, {"7", {{"count", 2}}}}));
  EXPECT_EQ(saved->at("tutorial"), (Json{{"agency:top:01", true}, {"menu:shop:01", true}}))
      << "the record's flags, the unsent one laid over them";
  // Laying the unsent entries over the record does not mark them as sent; they must still be there
  // for the next save.
  EXPECT_EQ(saved->at("dirtyAchievements"), state.at("dirtyAchievements"));
}

struct LifecycleCase {
  const char* name;
  std::vector<std::string> calls;
  std::vector<std::string> events;
  bool paused;
};

TEST_F(SaveState, PauseUnpauseSaveAndRebootRaiseTheirSystemEvents) {
  // Only a change raises an event: a second pause is silent, one unpause ends both, and an unpause
  // without a pause does nothing. Saving and rebooting leave the paused state alone.
  const std::vector<LifecycleCase> cases = {
      {"pause twice, unpause once", {"pause", "pause", "unpause"}, {"pause", "unpause"}, false},
      {"unpause without a pause", {"unpause"}, {}, false},
      {"pause, unpause, pause", {"pause", "unpause", "pause"}, {"pause", "unpause", "pause"},
       true},
      {"save", {"save"}, {"applicationSave"}, false},
      {"reboot", {"reboot"}, {"reboot"}, false},
  };
  for (const LifecycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own Game, because the paused state would carry over into the next.
    Game fresh{gameUses(noTables)};
    // Cleared after the Game is built, so only events raised by the listed calls are compared.
    systemEvents.clear();
    for (const std::string& call : c.calls) {
      if (call == "pause") fresh.pause();
      if (call == "unpause") fresh.unpause();
      if (call == "save") fresh.save();
      if (call == "reboot") fresh.reboot();
    }
    EXPECT_EQ(systemEvents, c.events);
    EXPECT_EQ(fresh.isPaused(), c.paused);
  }
}

using testing::TimeZone;

struct NewsDayCase {
  const char* name;
  std::int64_t seenAt;  // ms
  std::int64_t askedAt;
  bool need;
};

TEST_F(SaveState, TheNewsShowsOncePerLocalDayOfTheYear) {
  // In this notation the sign is reversed, so JST-9 lies nine hours ahead of UTC. The object stays
  // in scope for the whole test because every case depends on the local day.
  const TimeZone tokyo("JST-9");
  constexpr std::int64_t kDay = 86'400'000;
  constexpr std::int64_t kMorning = 1'767'225'600'000;  // 2026-01-01 09:00 in Tokyo
  // Fourteen hours after 09:00 is 23:00 on the same day, fifteen is exactly midnight and already
  // the next day. In UTC that moment would still be 15:00 on the first, so the case shows that
  // local time decides. Since 2026 has 365 days, the last case lands on 1 January again, and only
  // the day of the year is compared.
  const std::vector<NewsDayCase> cases = {
      {"the same day", kMorning, kMorning + 14 * 3'600'000, false},
      {"past local midnight", kMorning, kMorning + 15 * 3'600'000, true},
      {"the next day", kMorning, kMorning + kDay, true},
      {"a year on, the same day of the year", kMorning, kMorning + 365 * kDay, false},
  };
  {
    Game fresh{gameUses(noTables)};
    EXPECT_TRUE(fresh.needSeeNews()) << "a first start";
  }
  for (const NewsDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameUses uses = gameUses(noTables);
    // Pins the clock of this Game to the moment the news was read.
    uses.devClock = {.devTimeMs = c.seenAt};
    Game seen{uses};
    seen.didSeeNews();
    // Asked at the same instant, the news must already count as seen.
    EXPECT_FALSE(seen.needSeeNews());
    uses.devClock = {.devTimeMs = c.askedAt};
    Game later{uses};
    // The second Game learns of the earlier reading only from the restored state, so the case also
    // checks that the day is saved.
    later.restoreSaveState(*seen.prepareSaveState());
    EXPECT_EQ(later.needSeeNews(), c.need);
  }
}

}  // namespace
}  // namespace vostrel::testing
