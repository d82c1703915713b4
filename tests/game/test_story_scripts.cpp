// The mission's story scripts over a fake scene with real units: the search and its re-search,
// the matching of queries, the speaker rules, the script kinds, the continuations into triggers
// and chained story ids, nested searches, the stock lines and the chance filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/control/recording_battle_presenter.hpp"
#include "battle/control/story_host.hpp"
#include "battle/control/story_scripts.hpp"
#include "platform/timer.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::StoryQuery;
using battle::StoryScripts;
using Json = platform::Json;

// Plays story scripts against a scripted scene and compares the recorded presenter and host calls.
// A query is matched against the script list; a match picks a speaker, shows its line, may fire a
// trigger or a chained story id, and then the search goes on. Scripts that have played carry a
// _done flag in the shared JSON, so they do not play twice. Most steps finish through the
// scheduler or a timer, so tests have to call run before looking at the results.
constexpr double kFrameMs = 50;

// The scene as the story scripts see it: a team of up to four slots over real units, the
// scripts, both random streams and the trigger hook, with every call it gets recorded.
class StoryScene : public battle::StoryHost {
 public:
  // The cosmetic stream gets the next seed, so that a draw from the wrong stream gives different
  // numbers.
  explicit StoryScene(Json story, std::uint32_t seed = 7)
      : world({"......", "......", "......"}, seed),
        rulesStream(seed),
        cosmeticStream(seed + 1),
        scripts(std::move(story)) {}

  // Takes the next team slot, so the order of these calls decides who member 1 is. Enemies are
  // added to the world only.
  Character& hero(int i, int j) {
    Character& u = world.add(kHeroId, C::TEAM::HERO, i, j);
    team.push_back(&u);
    return u;
  }
  Character& enemy(int i, int j) { return world.add(kMonsterId, C::TEAM::ENEMY, i, j); }

  // Steps the tasks and the clock a frame at a time until nothing is left to run.
  void run(double maxMs = 60000) {
    // Tasks may start timers and timers may queue tasks, so both must be empty before the loop
    // ends. Time moves in 50 ms frames, and the limit keeps a timer that never ends from hanging
    // the test.
    for (double spent = 0; spent <= maxMs; spent += kFrameMs) {
      world.scheduler.settle();
      if (world.scheduler.pending() == 0 && timers.count() == 0) break;
      timers.update(timers.now() + kFrameMs);
    }
    world.scheduler.settle();
  }
  // Reads the mark that StoryScripts leaves in the entry; a missing mark counts as not played.
  bool done(std::size_t index) const { return scripts[index].value("_done", false); }

  // --- StoryHost
  Json& storyScripts() override { return scripts; }
  bool skipStory() const override { return skip; }
  void hideAds() override { calls.push_back("hideAds"); }
  Random& rules() override { return rulesStream; }
  Random& cosmetic() override { return cosmeticStream; }
  // Real weather is replaced by one flag in the script's conditions, and a missing flag means a
  // match.
  bool doWeatherConditionsMatch(const Json& conditions) const override {
    return conditions.value("fits", true);
  }
  Character* getGuestTeamMember() const override {
    for (Character* u : world.mission.units) {
      if (u->state().isGuest || u->state().locked) return u;
    }
    return nullptr;
  }
  // Counts filled slots from 1. With slots {a, empty, b}, index 2 gives b, and so does index 4,
  // since an index past the end falls back to the last filled slot. An empty team gives null.
  Character* getTeamMemberByIndex(int index) const override {
    Character* last = nullptr;
    int counted = 0;
    for (Character* u : team) {
      if (!u) continue;
      last = u;
      if (++counted == index) return u;
    }
    return last;
  }
  Character* getCharacter(int id) const override { return world.mission.getCharacter(id); }
  Character* getCharacterByCharId(int charId) const override {
    for (Character* u : world.mission.units) {
      if (u->state().charId == charId) return u;
    }
    return nullptr;
  }
  Character* currentCharacter() const override { return acting; }
  CharacterQuotes getQuotes(int) const override { return quotes; }
  void stopZoomTimer() override { calls.push_back("stopZoom"); }
  void restartZoomTimer() override { calls.push_back("restartZoom"); }
  // The completion goes through the scheduler and is not called here, so the scripts must cope
  // with a zoom that ends later.
  void zoomIn(Cell cell, Completion done) override {
    calls.push_back("zoomIn " + std::to_string(cell.x) + "," + std::to_string(cell.y));
    world.scheduler.later([done] { done(); });
  }
  void zoomOut(Completion done) override {
    calls.push_back("zoomOut");
    world.scheduler.later([done] { done(); });
  }
  void showUI() override { calls.push_back("showUI"); }
  void activateTrigger(int triggerId, Character* character, Completion done) override {
    calls.push_back("trigger " + std::to_string(triggerId) + " by " +
                    (character ? std::to_string(character->getId()) : "none"));
    // A test's hook takes over the completion too; if it never calls it, the story stays stopped
    // at this trigger.
    if (onTrigger) return onTrigger(triggerId, done);
    world.scheduler.later([done] { done(); });
  }
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    return timers.start(ms, [task = std::move(task)](const platform::TimerEvent&) { task(); });
  }

  // The presenter is built from the world's scheduler and the timers, so both must be declared
  // before it.
  UnitWorld world;
  Random rulesStream;
  Random cosmeticStream;
  platform::Timers timers;
  battle::RecordingBattlePresenter presenter{world.scheduler, timers};
  Json scripts;
  std::vector<Character*> team;  // slots in order; null for an empty one
  Character* acting = nullptr;
  // Four lists of quotes. The stock line tests below expect the s lines at the start, the w lines
  // on completion and the f lines on failure.
  CharacterQuotes quotes{{"c1", "c2", "c3"}, {"s1", "s2", "s3"}, {"w1", "w2", "w3"}, {"f1", "f2"}};
  bool skip = false;
  std::vector<std::string> calls;
  std::function<void(int, Completion)> onTrigger;
};

// One element of the story list: what has to match, and what to play when it does.
Json entry(Json trigger, Json script) {
  return {{"trigger", std::move(trigger)}, {"script", std::move(script)}};
}

// A line spoken by the leader.
Json line(Json trigger, const std::string& text, Json extra = Json::object()) {
  // Keys in extra are merged last and replace the defaults, so a caller can also change the
  // speaker or the text.
  Json script = {{"member", 1}, {"text", text}};
  script.update(extra);
  return entry(std::move(trigger), std::move(script));
}

// Counts the completion's calls.
struct Calls {
  int count = 0;
  Completion done() {
    return [this] { ++count; };
  }
};

StoryQuery turnQuery(int turn) {
  StoryQuery q;
  q.turn = turn;
  return q;
}

// None of the queries has a matching script. The completion must then be called inside playStory
// itself, without waiting for the scheduler.
TEST(StoryScripts, UnansweredQueryCompletesAtOnceAndMarksNothing) {
  StoryScene scene(Json::array({line({{"turn", 2}}, "later"),
                                line({{"event", "start"}}, "hello"),
                                line({{"ko", 3}}, "down")}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  StoryQuery perfectNotReached;  // a battle that was not perfect asks with no event
  StoryQuery retired;
  retired.retire = 3;
  StoryQuery perfect;
  perfect.event = std::string(C::STORY::PERFECT);
  for (const StoryQuery& q : {turnQuery(1), perfectNotReached, retired, perfect}) {
    Calls calls;
    stories.playStory(q, calls.done());
    EXPECT_EQ(calls.count, 1);  // before any tick
  }
  scene.run();
  EXPECT_TRUE(scene.presenter.calls.empty());
  for (std::size_t i = 0; i < scene.scripts.size(); ++i) EXPECT_FALSE(scene.done(i)) << i;
}

TEST(StoryScripts, TwoScriptsOfOneTurnPlayOnceEachInListOrder) {
  StoryScene scene(Json::array({line({{"turn", 1}}, "first"), line({{"turn", 2}}, "other"),
                                line({{"turn", 1}}, "second")}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(scene.presenter.calls,
            (std::vector<std::string>{"storyBit 10 \"first\"", "storyBit 10 \"second\""}));
  EXPECT_TRUE(scene.done(0));
  EXPECT_FALSE(scene.done(1));
  EXPECT_TRUE(scene.done(2));

  // The same query again finds both scripts marked, so it completes without adding a presenter
  // call.
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 2);
  EXPECT_EQ(scene.presenter.calls.size(), 2u);
}

TEST(StoryScripts, QueriesMatchTheirOwnKeys) {
  // Each row pairs one trigger with a function that fills the query. The health rows need the same
  // unit id and a value at or below the trigger's: with 0.5, both 0.4 and 0.5 play and 0.6 does
  // not. A numeric story id in the JSON matches its text form.
  struct Row {
    const char* name;
    Json trigger;
    std::function<void(StoryQuery&)> ask;
    bool plays;
  };
  const std::vector<Row> rows = {
      {"wave", {{"wave", 2}}, [](StoryQuery& q) { q.wave = 2; }, true},
      {"postWave not wave", {{"postWave", 2}}, [](StoryQuery& q) { q.wave = 2; }, false},
      {"hit", {{"hit", 100}}, [](StoryQuery& q) { q.hit = 100; }, true},
      {"health below", {{"health", 0.5}, {"id", 3}},
       [](StoryQuery& q) { q.health = 0.4; q.id = 3; }, true},
      {"health equal", {{"health", 0.5}, {"id", 3}},
       [](StoryQuery& q) { q.health = 0.5; q.id = 3; }, true},
      {"health above", {{"health", 0.5}, {"id", 3}},
       [](StoryQuery& q) { q.health = 0.6; q.id = 3; }, false},
      {"health other unit", {{"health", 0.5}, {"id", 3}},
       [](StoryQuery& q) { q.health = 0.1; q.id = 4; }, false},
      {"heroKo", {{"heroKo", 10}}, [](StoryQuery& q) { q.ko = 1; q.heroKo = 10; }, true},
      {"event", {{"event", "complete"}},
       [](StoryQuery& q) { q.event = std::string(C::STORY::COMPLETE); }, true},
      {"trigger", {{"trigger", 7}}, [](StoryQuery& q) { q.trigger = 7; }, true},
      {"story id", {{"storyId", "reply"}}, [](StoryQuery& q) { q.storyId = "reply"; }, true},
      {"numeric story id", {{"storyId", 5}}, [](StoryQuery& q) { q.storyId = "5"; }, true},
      {"item id", {{"itemId", 300}}, [](StoryQuery& q) { q.itemId = 300; }, true},
  };
  for (const Row& row : rows) {
    // A new scene for each row, so no mark from an earlier row hides a match.
    StoryScene scene(Json::array({line(row.trigger, "said")}));
    scene.hero(1, 1);
    StoryScripts stories(scene, scene.presenter);
    StoryQuery q;
    row.ask(q);
    Calls calls;
    stories.playStory(q, calls.done());
    scene.run();
    EXPECT_EQ(calls.count, 1) << row.name;
    EXPECT_EQ(scene.done(0), row.plays) << row.name;
    EXPECT_EQ(scene.presenter.calls.size(), row.plays ? 1u : 0u) << row.name;
  }
}

// The wet script matches the turn but fails its conditions, so the search moves on to the dry one.
// Being unmarked, the wet one can still play at a later query.
TEST(StoryScripts, FailedWeatherPassesTheScriptOverAndLeavesItUnplayed) {
  StoryScene scene(Json::array(
      {line({{"turn", 1}}, "wet", {{"weather", {{"fits", false}}}}),
       line({{"turn", 1}}, "dry", {{"weather", {{"fits", true}}}})}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(scene.presenter.calls, std::vector<std::string>{"storyBit 10 \"dry\""});
  EXPECT_FALSE(scene.done(0));
  EXPECT_EQ(calls.count, 1);
}

TEST(StoryScripts, SpeakerRules) {
  // Calls chooseSpeaker directly, without playing anything. The rows show the order of choice:
  // what the script names comes first, then the unit of the query, then the acting hero, and only
  // with anyone a standing team member.
  struct Row {
    const char* name;
    Json script;
    // Sets the scene up and gives the unit expected to speak (null for none).
    std::function<Character*(StoryScene&, StoryQuery&)> arrange;
  };
  const std::vector<Row> rows = {
      {"guest", {{"guest", true}, {"member", 1}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         Character& guest = s.hero(2, 1);
         guest.state().isGuest = true;
         return &guest;
       }},
      {"no guest standing in", {{"guest", true}},
       [](StoryScene& s, StoryQuery&) {
         // The acting hero must not stand in for a missing guest.
         s.acting = &s.hero(1, 1);
         return static_cast<Character*>(nullptr);
       }},
      {"member past the last slot", {{"member", 4}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         // The empty slot in the middle must not count, nor end the search for the last member.
         s.team.push_back(nullptr);
         return &s.hero(2, 1);
       }},
      {"member skips empty slots", {{"member", 2}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         s.team.push_back(nullptr);
         Character& second = s.hero(2, 1);
         // A third hero makes the row strict: falling back to the last slot would give the wrong
         // unit.
         s.hero(3, 1);
         return &second;
       }},
      {"token id", {{"id", 2}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         return &s.enemy(5, 2);
       }},
      {"charId, fallen", {{"charId", kMonsterId}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         Character& e = s.enemy(5, 2);
         // A unit asked for by charId may speak although it has fallen.
         e.state().hp.red = 1000;
         return &e;
       }},
      {"the query's unit", Json::object(),
       [](StoryScene& s, StoryQuery& q) {
         // There is an acting hero as well, but the unit of the query comes first, even as an
         // enemy.
         s.acting = &s.hero(1, 1);
         q.character = &s.enemy(5, 2);
         return q.character;
       }},
      {"the acting hero", {{"anyone", true}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         s.acting = &s.hero(2, 1);
         return s.acting;
       }},
      {"an acting enemy is no speaker", Json::object(),
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1);
         s.acting = &s.enemy(5, 2);
         return static_cast<Character*>(nullptr);
       }},
      {"anyone: the first standing member", {{"anyone", true}},
       [](StoryScene& s, StoryQuery&) {
         s.hero(1, 1).state().hp.red = 1000;
         return &s.hero(2, 1);
       }},
      {"anyone with none standing: member 1", {{"anyone", true}},
       [](StoryScene& s, StoryQuery&) {
         Character& leader = s.hero(1, 1);
         // With nobody standing, the leader speaks although fallen, so the line is not lost.
         leader.state().hp.red = 1000;
         s.hero(2, 1).state().hp.red = 1000;
         return &leader;
       }},
  };
  for (const Row& row : rows) {
    StoryScene scene(Json::array());
    StoryQuery q;
    // Units are created by the row itself, so the expected speaker is a pointer into this row's
    // scene.
    Character* expected = row.arrange(scene, q);
    StoryScripts stories(scene, scene.presenter);
    EXPECT_EQ(stories.chooseSpeaker(row.script, q), expected) << row.name;
  }
}

TEST(StoryScripts, ChainedStoryIdPlaysItsRepliesThenTheFirstQueryResumes) {
  // The search for "reply" runs through the whole list before the turn's search resumes. The
  // entries therefore play in the order 0, 1, 3, 2, and "after" waits for both replies.
  StoryScene scene(Json::array({
      entry({{"turn", 1}}, {{"charId", kHeroId}, {"text", "ask"}, {"nextStoryId", "reply"}}),
      line({{"storyId", "reply"}}, "reply one"),
      line({{"turn", 1}}, "after"),
      line({{"storyId", "reply"}}, "reply two"),
  }));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(scene.presenter.calls,
            (std::vector<std::string>{"storyBit 10 \"ask\"", "storyBit 10 \"reply one\"",
                                      "storyBit 10 \"reply two\"", "storyBit 10 \"after\""}));
}

TEST(StoryScripts, ScriptChainedToItsOwnStoryIdPlaysOnce) {
  // This entry answers both the turn and its own chained id. It has to be marked before the chain
  // is followed, or it would find itself again without end.
  StoryScene scene(Json::array(
      {line({{"turn", 1}, {"storyId", "loop"}}, "again", {{"nextStoryId", "loop"}})}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(scene.presenter.calls, std::vector<std::string>{"storyBit 10 \"again\""});
}

TEST(StoryScripts, BubbleWithoutSpeakerWarnsAndFiresItsTrigger) {
  // No unit has id 99, so the first bubble cannot be shown. Its trigger still fires, without a
  // character, and the second bubble still plays.
  StoryScene scene(Json::array(
      {entry({{"turn", 1}}, {{"isBubble", true}, {"id", 99}, {"text", "hey"}, {"triggerId", 4}}),
       entry({{"turn", 1}}, {{"isBubble", true}, {"member", 1}, {"text", "ho"}})}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  platform::testing::LogCapture log("WARN");
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"no character for bubble"});
  EXPECT_EQ(scene.presenter.calls, std::vector<std::string>{"bubble 1 ho"});
  EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "trigger 4 by none"), 1);
  // The interface comes back once for the whole story, not once per script.
  EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "showUI"), 1);
}

TEST(StoryScripts, UnreadableTriggerIdWarnsAndTheChainGoesOn) {
  // The trigger id is a text that cannot be read as a number, so it is dropped with a warning. The
  // chained id is a number here and a text in the reply's trigger, and the two must still match.
  StoryScene scene(Json::array({
      line({{"turn", 1}}, "fires", {{"triggerId", "soon"}, {"nextStoryId", 3}}),
      line({{"storyId", "3"}}, "chained"),
  }));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  platform::testing::LogCapture log("WARN");
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(std::none_of(scene.calls.begin(), scene.calls.end(),
                           [](const std::string& c) { return c.starts_with("trigger"); }));
  EXPECT_EQ(scene.presenter.calls,
            (std::vector<std::string>{"storyBit 10 \"fires\"", "storyBit 10 \"chained\""}));
}

TEST(StoryScripts, ArrowWithNothingToPointAtIsSkipped) {
  // No cell, no screen point and an empty team leave the arrow without a target. The script still
  // counts as played and the story completes.
  StoryScene scene(Json::array({entry({{"turn", 1}}, {{"isArrow", true}, {"text", "lost"}})}));
  StoryScripts stories(scene, scene.presenter);
  platform::testing::LogCapture log("WARN");
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(scene.presenter.calls.empty());
  EXPECT_TRUE(scene.done(0));
}

TEST(StoryScripts, TriggerStoryInsideAStoryKeepsItsOwnSearch) {
  StoryScene scene(Json::array({
      line({{"turn", 1}}, "opens", {{"triggerId", 8}}),
      line({{"trigger", 8}}, "from the trigger"),
      line({{"turn", 1}}, "closes"),
  }));
  Character& leader = scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  Calls inner;
  // Starts a second story while the first waits on its trigger. The outer story goes on only when
  // the inner completion calls done, so "closes" comes after the trigger's line. Sharing one
  // search position between the two would lose or repeat scripts.
  scene.onTrigger = [&](int id, Completion done) {
    StoryQuery q;
    q.trigger = id;
    q.character = &leader;
    stories.playStory(q, [&inner, done] {
      ++inner.count;
      done();
    });
  };
  Calls outer;
  stories.playStory(turnQuery(1), outer.done());
  scene.run();
  EXPECT_EQ(outer.count, 1);
  EXPECT_EQ(inner.count, 1);
  EXPECT_EQ(scene.presenter.calls,
            (std::vector<std::string>{"storyBit 10 \"opens\"", "storyBit 10 \"from the trigger\"",
                                      "storyBit 10 \"closes\""}));
  EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "trigger 8 by 1"), 1);
}

TEST(StoryScripts, SkipStoryPlaysNothing) {
  StoryScene scene(Json::array({line({{"turn", 1}}, "skipped")}));
  scene.hero(1, 1);
  scene.skip = true;
  StoryScripts stories(scene, scene.presenter);
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  // Checked before run: skipping completes inside playStory. Even the host calls around a story,
  // such as hiding the ads, are left out.
  EXPECT_EQ(calls.count, 1);
  scene.run();
  EXPECT_TRUE(scene.presenter.calls.empty());
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_FALSE(scene.done(0));
}

TEST(StoryScripts, RatioPlaysOnAboutThreeHitsInTen) {
  StoryScene scene(Json::array({line({{"hit", 100}}, "ouch", {{"ratio", 0.3}})}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  StoryQuery hit;
  hit.hit = 100;
  constexpr int kHits = 1000;
  int plays = 0;
  for (int n = 0; n < kHits; ++n) {
    // A null completion is allowed.
    stories.playStory(hit, nullptr);
    scene.run();
    if (scene.done(0)) {
      ++plays;
      scene.scripts[0].erase("_done");  // as if a new battle: it may play again
    }
  }
  EXPECT_EQ(static_cast<int>(scene.presenter.calls.size()), plays);
  // 300 plays are expected, with a standard deviation of about 14.5, so the bounds lie more than
  // three deviations away. The fixed seed makes the count the same on each run.
  EXPECT_GT(plays, 250);
  EXPECT_LT(plays, 350);
}

TEST(StoryScripts, RatioDrawComesFromTheRulesStream) {
  StoryScene scene(Json::array({line({{"hit", 100}}, "ouch", {{"ratio", 0.3}})}));
  scene.hero(1, 1);
  StoryScripts stories(scene, scene.presenter);
  // A copy taken before the first play, so the draws can be repeated on their own afterwards.
  Random sameSeed = scene.rulesStream;
  const Random cosmeticBefore = scene.cosmeticStream;
  StoryQuery hit;
  hit.hit = 100;
  int draws = 0;
  // The limit ends the loop even if the script never plays.
  while (!scene.done(0) && draws < 100) {
    stories.playStory(hit, nullptr);
    scene.run();
    ++draws;
  }
  // Repeats the rule on the copy: a draw above 0.3 is a miss. Draws of 0.8, 0.5 and 0.2 would mean
  // the third attempt plays. The counts agree only if each attempt takes exactly one number from
  // the rules stream.
  int expected = 1;
  while (sameSeed.uniform() > 0.3) ++expected;
  EXPECT_EQ(draws, expected);
  Random untouched = cosmeticBefore;
  // Both give the same next number only if the story took nothing from the cosmetic stream.
  EXPECT_EQ(scene.cosmeticStream.uniform(), untouched.uniform());
}

TEST(StoryScripts, ArrowsPointAtACellAScreenPointOrTheSpeaker) {
  // Each row holds the script, the camera calls it should cause and the arrow shown. An arrow at a
  // screen point zooms too, here to cell 5,3, and one without a position of its own points at the
  // speaker.
  struct Row {
    Json script;
    std::vector<std::string> scene;
    std::string arrow;
  };
  const std::vector<Row> rows = {
      {{{"isArrow", true}, {"i", 4}, {"j", 2}, {"text", "here"}},
       {"zoomIn 4,2", "zoomOut"}, "arrow cell 4,2 here"},
      {{{"isArrow", true}, {"x", 120}, {"y", 40}, {"text", "there"}},
       {"zoomIn 5,3", "zoomOut"}, "arrow screen 120,40 there"},
      {{{"isArrow", true}, {"member", 1}, {"text", "you"}}, {"zoomIn 2,3", "zoomOut"},
       "arrow unit 1 you"},
  };
  for (const Row& row : rows) {
    StoryScene scene(Json::array({entry({{"turn", 1}}, row.script)}));
    scene.hero(2, 3);
    StoryScripts stories(scene, scene.presenter);
    Calls calls;
    stories.playStory(turnQuery(1), calls.done());
    // One millisecond short of the delay, so an arrow shown too early is caught.
    scene.timers.update(StoryScripts::kArrowDelayMs - 1);
    scene.world.settle();
    EXPECT_TRUE(scene.presenter.calls.empty()) << row.arrow;  // not before the arrow's delay
    scene.run();
    EXPECT_EQ(calls.count, 1) << row.arrow;
    EXPECT_EQ(scene.presenter.calls, std::vector<std::string>{row.arrow});
    std::vector<std::string> camera;
    for (const std::string& c : scene.calls) {
      // Only calls starting with "zoom" are kept, which leaves out stopZoom and restartZoom.
      if (c.starts_with("zoom")) camera.push_back(c);
    }
    EXPECT_EQ(camera, row.scene) << row.arrow;
  }
}

TEST(StoryScripts, ArrowOverAUnitRisesWithItsHeight) {
  // A height of 50 puts the point 20 above the given position, at y = 180, with a lift of 25. The
  // aperture grows with the height, from 0.08 at 50 to 0.2 at 200.
  const battle::ArrowOverUnit small = battle::arrowOverUnit({100, 200}, 50);
  EXPECT_DOUBLE_EQ(small.point.x, 100);
  EXPECT_DOUBLE_EQ(small.point.y, 200 - 10 - 10);
  EXPECT_DOUBLE_EQ(small.arrowLift, 25);
  EXPECT_DOUBLE_EQ(small.aperture, 0.08);
  EXPECT_DOUBLE_EQ(battle::arrowOverUnit({0, 0}, 200).aperture, 0.2);
}

TEST(StoryScripts, MessageCardsPlayWithoutASpeaker) {
  // There is no unit in the scene, which would leave a spoken line without a speaker; message
  // cards do not need one.
  StoryScene scene(
      Json::array({entry({{"turn", 1}}, {{"isMessage", true}, {"text", "cards"}, {"type", 2}})}));
  StoryScripts stories(scene, scene.presenter);
  Calls calls;
  stories.playStory(turnQuery(1), calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(scene.presenter.calls, std::vector<std::string>{"tutorial \"cards\""});
}

TEST(StoryScripts, StockLinesAreAddedOnlyForEventsTheMissionLacks) {
  // The mission brings its own start line, so only complete and failure are appended after its two
  // entries, four in all. An empty story gets all three stock lines.
  const Json story = battle::withStockScripts(Json::array(
      {line({{"event", "start"}}, "own start"), line({{"turn", 1}}, "turn")}));
  ASSERT_EQ(story.size(), 4u);
  EXPECT_EQ(story[2]["trigger"], (Json{{"event", "complete"}}));
  EXPECT_EQ(story[2]["script"], (Json{{"anyone", true}, {"isGeneric", "complete"}}));
  EXPECT_EQ(story[3]["trigger"], (Json{{"event", "failure"}}));
  EXPECT_EQ(story[3]["script"], (Json{{"member", 1}, {"isGeneric", "failure"}}));
  EXPECT_EQ(battle::withStockScripts(Json()).size(), 3u);
}

TEST(StoryScripts, StockLinesSpeakTheTemplatesQuotes) {
  // The quote is picked from a list, so any line of the right list is accepted, and a line from
  // another list fails.
  struct Row {
    std::string_view event;
    std::vector<std::string> lines;
  };
  const std::vector<Row> rows = {{C::STORY::START, {"s1", "s2", "s3"}},
                                 {C::STORY::COMPLETE, {"w1", "w2", "w3"}},
                                 {C::STORY::FAILURE, {"f1", "f2"}}};
  for (const Row& row : rows) {
    StoryScene scene(battle::withStockScripts(Json::array()));
    scene.hero(1, 1);
    StoryScripts stories(scene, scene.presenter);
    StoryQuery q;
    q.event = std::string(row.event);
    Calls calls;
    stories.playStory(q, calls.done());
    scene.run();
    EXPECT_EQ(calls.count, 1);
    ASSERT_EQ(scene.presenter.calls.size(), 1u) << row.event;
    const std::string& shown = scene.presenter.calls[0];
    EXPECT_TRUE(std::any_of(row.lines.begin(), row.lines.end(), [&](const std::string& l) {
      return shown == "storyBit 10 \"" + l + "\"";
    })) << shown;
  }
}

TEST(StoryScripts, GenericLineWithoutQuotesGoesOnAtOnce) {
  StoryScene scene(battle::withStockScripts(Json::array()));
  scene.hero(1, 1);
  // With no quotes there is nothing to say. The script must still be marked and the completion
  // called, or the battle would wait for a line that never shows.
  scene.quotes = {};
  StoryScripts stories(scene, scene.presenter);
  StoryQuery q;
  q.event = std::string(C::STORY::START);
  Calls calls;
  stories.playStory(q, calls.done());
  scene.run();
  EXPECT_EQ(calls.count, 1);
  EXPECT_TRUE(scene.presenter.calls.empty());
  EXPECT_TRUE(scene.done(0));
}

}  // namespace
}  // namespace vostrel::testing
