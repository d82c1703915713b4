// The clean-up after an action: knocked-out units leave with their drops and spawns, units
// retire or escape, broken walls go, summons are placed once, and the completion waits for
// every trigger and presentation the walk started.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/control/action_cleanup.hpp"
#include "battle/control/live_board_effect.hpp"
#include "battle_harness_fixture.hpp"
#include "platform/timer.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionResults;
using battle::Status;
using platform::Json;

// The step of the test clock. Timers are only updated on these steps, so each time noted is a
// multiple of 10 ms.
constexpr double kTickMs = 10;

bool logged(const platform::testing::LogCapture& capture, const std::string& text) {
  return std::ranges::any_of(capture.lines, [&text](const std::string& line) {
    return line.find(text) != std::string::npos;
  });
}

std::string cellText(Cell cell) { return std::to_string(cell.x) + "," + std::to_string(cell.y); }

// The scene around the clean-up: the units of a drawn board, the timers on a clock the test
// moves, and every call noted in order. Triggers and presentations answer at once unless the
// test holds them.
class CleanupScene final : public battle::ActionCleanupHost {
 public:
  explicit CleanupScene(UnitWorld& world) : world_(world) {}

  // Returns a copy of the list. removeFromScene erases from the mission's own list while a
  // clean-up may still be walking the one it got here.
  std::vector<Character*> cleanupUnits() override { return world_.mission.units; }
  // The pointers are borrowed from walls, and clearWall destroys the wall it erases, so a pointer
  // must not be used after its wall is cleared.
  std::vector<battle::LiveBoardEffect*> getWalls() const override {
    std::vector<battle::LiveBoardEffect*> list;
    for (const auto& wall : walls) list.push_back(wall.get());
    return list;
  }
  bool isOnSide(const Character& unit) const override {
    return world_.board.board().isCharacterOnSide(unit);
  }
  // The first real hero in the mission's unit list stands in for the leader, so the order in which
  // a test adds its heroes decides who that is.
  Character* getLeader() const override {
    for (Character* unit : world_.mission.units) {
      if (unit->isRealHero()) return unit;
    }
    return nullptr;
  }
  int gridWidth() const override { return world_.board.board().info().width; }
  void setCiviliansKO() override { note("civiliansKO"); }
  void setForcedFailure() override { note("forcedFailure"); }

  void unlockEnemyKOAchievement(const Character& source, const Character& fallen) override {
    note("enemyKO " + id(source) + " " + id(fallen));
  }
  void playStory(const battle::StoryQuery& query, Completion done) override {
    if (query.ko) note("story ko " + std::to_string(*query.ko));
    if (query.retire) note("story retire " + std::to_string(*query.retire));
    done();
  }
  // The call is noted before the hold is looked at, so a test can see that a trigger has started
  // while its completion is still kept back. A trigger without a unit is noted with "-".
  void activateTrigger(int triggerId, Character* unit, Completion done) override {
    note("trigger " + std::to_string(triggerId) + " " + (unit ? id(*unit) : std::string("-")));
    if (holdTriggers) return held.push_back(std::move(done));
    done();
  }
  void giveReward(const Json& reward, Character* receiver, Completion done) override {
    note("reward " + (receiver ? id(*receiver) : std::string("-")) + " " + reward.dump());
    done();
  }

  void freeCell(Character& unit) override { unit.removeFromGrid(); }
  void putOnSide(Character& unit) override {
    world_.board.board().addCharacterToSide(unit);
    note("side " + id(unit));
  }
  // Takes the unit off the grid, then off the board if it still has a position there, then out of
  // the mission's list. The unit object itself lives on, and tests read its id afterwards.
  void removeFromScene(Character& unit) override {
    unit.removeFromGrid();
    if (world_.board.board().positionOf(unit)) world_.board.board().removeCharacter(unit);
    std::erase(world_.mission.units, &unit);
    note("removed " + id(unit));
  }
  void removeDrawnToken(Character& unit) override { note("token gone " + id(unit)); }
  void fadeOutHero(Character& unit, int ms, Completion done) override {
    note("fade hero " + id(unit) + " " + std::to_string(ms));
    done();
  }
  // The wall is destroyed before done runs, so the completion already sees the list without it.
  void clearWall(int i, int j, Completion done) override {
    note("clear wall " + cellText({i, j}));
    std::erase_if(walls, [i, j](const auto& wall) {
      return wall->record().i == i && wall->record().j == j;
    });
    done();
  }

  void renderDeath(Character& source, Character& target, Completion done) override {
    note("death " + id(source) + " " + id(target));
    if (holdDeaths) return held.push_back(std::move(done));
    done();
  }
  void renderRetire(Character& unit, Completion done) override {
    note("retire " + id(unit));
    done();
  }
  void smokePuff(Character& over, battle::DropPuff) override { note("puff " + id(over)); }
  void flashWhite(int ms) override { note("flash " + std::to_string(ms)); }
  void zoomToCell(Cell cell, Completion done) override {
    note("zoom " + cellText(cell));
    done();
  }
  // A spec carrying "unplaceable" is answered with no cell, as when a summon finds no room. Any
  // other spec is placed on exactly the cell asked for.
  void placeSummon(const Json& spec, Cell cell, battle::TokenCell placed) override {
    note("token " + spec.dump() + " at " + cellText(cell));
    if (spec.contains("unplaceable")) return placed(std::nullopt);
    placed(cell);
  }
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    return timers.start(ms, [task](const platform::TimerEvent&) { task(); });
  }

  // Ids count up from 900 by the number of walls standing, so the first is 900 and the second 901.
  // Each wall is allocated on its own, so the returned reference survives later additions and ends
  // when the wall is cleared.
  battle::LiveBoardEffect& addWall(int i, int j, std::optional<int> triggerId) {
    battle::BoardEffect record;
    record.id = 900 + static_cast<int>(walls.size());
    record.effectsKind = C::BOARD_EFFECTS::KINDS::WALL;
    record.i = i;
    record.j = j;
    walls.push_back(std::make_unique<battle::LiveBoardEffect>(record, BoardEffectFlags{}));
    walls.back()->triggerId = triggerId;
    return *walls.back();
  }

  // Moves the clock in whole ticks and rounds up: run(25) takes three ticks and ends 30 ms later.
  // Stepping lets a timer started by one task come due within the same run.
  void run(double ms) {
    for (double done = 0; done < ms; done += kTickMs) {
      now += kTickMs;
      timers.update(now);
    }
  }
  // The time of the first call noted so, or -1.
  double timeOf(const std::string& call) const {
    const auto at = std::ranges::find(calls, call);
    return at == calls.end() ? -1 : times[static_cast<std::size_t>(at - calls.begin())];
  }
  // The waiting completions are moved out first because running one may hold a new one. Those land
  // in the emptied list and wait for the next release, and the loop never walks a list that is
  // growing.
  void releaseHeld() {
    auto waiting = std::move(held);
    held.clear();
    for (Completion& done : waiting) done();
  }

  std::vector<std::string> calls;
  std::vector<double> times;
  std::vector<std::unique_ptr<battle::LiveBoardEffect>> walls;
  std::vector<Completion> held;
  bool holdTriggers = false;
  bool holdDeaths = false;
  platform::Timers timers;
  double now = 0;

 private:
  // Uses the unit's own id, since several units in one test share a character id such as
  // kMonsterId.
  static std::string id(const Character& unit) { return std::to_string(unit.getId()); }
  // The only place that appends to calls and times. Both grow together, so an index into one fits
  // the other, which timeOf relies on.
  void note(std::string call) {
    calls.push_back(std::move(call));
    times.push_back(now);
  }
  UnitWorld& world_;
};

// Without a cell, i and j stay unset and the clean-up falls back on the acting unit's cell. What
// is passed as rest reaches the spec given to placeSummon.
battle::SummonRecord summonAt(std::optional<Cell> cell, Json rest = Json::object()) {
  battle::SummonRecord summon;
  summon.charId = kMonsterId;
  if (cell) {
    summon.i = cell->x;
    summon.j = cell->y;
  }
  summon.rest = std::move(rest);
  return summon;
}

// Writes straight to the unit's state, with no hit and no callback. The unit stays where it is
// until a clean-up finds it.
void knockOut(Character& unit) { unit.state().hp.black = 100000; }

// A clean-up run over a drawn board; the acting unit is the one at `actor`.
class CleanUp : public ::testing::Test {
 protected:
  explicit CleanUp(std::vector<std::string> rows = {".........", ".........", ".........",
                                                        ".........", "........."})
      : world(rows) {}

  // Starts a clean-up and runs the clock until it completes (at most `limitMs`).
  void cleanUp(Character& unit, Character* target = nullptr, double limitMs = 10000) {
    Completion done = [this] { ++completions; };
    // Compared with the count before the call, not with zero, so a test can clean up several times
    // without resetting the counter. If the completion never comes, the loop ends at limitMs and
    // the test has to check completions itself.
    const int before = completions;
    cleanup.doCleanup(unit, target, results, done);
    for (double waited = 0; waited < limitMs && completions == before; waited += kTickMs) {
      scene.run(kTickMs);
    }
  }
  int count(const std::string& call) const {
    return static_cast<int>(std::ranges::count(scene.calls, call));
  }
  std::string id(const Character& unit) const { return std::to_string(unit.getId()); }

  // A captured line starting with "ERROR" fails the test even when all its own checks passed.
  void TearDown() override {
    for (const std::string& line : info.lines) {
      if (line.starts_with("ERROR")) ADD_FAILURE() << line;
    }
  }

  platform::testing::LogCapture info;
  UnitWorld world;
  // The scene keeps a reference to the world and the clean-up is built on the scene, so these
  // members must stay in this order.
  CleanupScene scene{world};
  battle::ActionCleanup cleanup{scene};
  // Kept across the cleanUp calls of one test, so a second clean-up meets the same summon records
  // as the first.
  ActionResults results;
  int completions = 0;
};

TEST_F(CleanUp, AKnockOutGoesAtTheCleanUpAfterItAndOnlyOnce) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 2, 3);
  Character& first = world.add(kMonsterId, C::TEAM::ENEMY, 3, 3);
  Character& second = world.add(kMonsterId, C::TEAM::ENEMY, 6, 3);
  knockOut(first);
  cleanUp(hero, &first);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(count("removed " + id(first)), 1);
  EXPECT_EQ(count("removed " + id(second)), 0);

  // Knocked out later in the action (board damage, a bomb): the second clean-up takes it.
  knockOut(second);
  completions = 0;
  cleanUp(hero);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(count("removed " + id(second)), 1);
  EXPECT_EQ(count("enemyKO " + id(hero) + " " + id(first)), 1);
  EXPECT_EQ(count("enemyKO " + id(hero) + " " + id(second)), 1);
  // The achievement and the story come while the unit is still in the scene. The death plays after
  // the removal, and the drawn token goes last, so there is still something to show the death on.
  EXPECT_TRUE(inOrder(scene.calls, {"enemyKO " + id(hero) + " " + id(second),
                                    "story ko " + id(second), "removed " + id(second),
                                    "death " + id(hero) + " " + id(second),
                                    "token gone " + id(second)}));
}

TEST_F(CleanUp, AHeroFadesToTheSideAMonsterIsRemoved) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 2, 3);
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 3, 3);
  knockOut(hero);
  cleanUp(monster, &hero);
  EXPECT_EQ(count("side " + id(hero)), 1);
  EXPECT_EQ(count("fade hero " + id(hero) + " 1500"), 1);
  EXPECT_EQ(count("removed " + id(hero)), 0);
  EXPECT_TRUE(world.board.board().isCharacterOnSide(hero));
  EXPECT_FALSE(hero.getCell());

  knockOut(monster);
  completions = 0;
  // The monster is both the acting unit and the fallen one, and no target is given: the clean-up
  // looks through the units itself and does not depend on being told who fell.
  cleanUp(monster);
  EXPECT_EQ(count("removed " + id(monster)), 1);
  EXPECT_EQ(count("token gone " + id(monster)), 1);
  // The fallen hero, at the side and already dealt with, is not touched again.
  EXPECT_EQ(count("side " + id(hero)), 1);
}

TEST_F(CleanUp, APoisonDropPoisonsTheZoneAndLeavesSmokeAfterThePause) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  Character& barrel = world.add(kObjectId, C::TEAM::NEUTRAL, 5, 3);
  Character& near = world.add(kMonsterId, C::TEAM::ENEMY, 6, 3);
  // The barrel falls at 5,3. The hero at 4,3 and the near monster at 6,3 stand right beside it and
  // are poisoned, while this one, four columns away, is out of reach.
  Character& far = world.add(kMonsterId, C::TEAM::ENEMY, 9, 1);
  barrel.state().spec.rest["drop"] = {{"poison", 7}};
  knockOut(barrel);
  cleanUp(hero, &barrel);

  ASSERT_EQ(completions, 1);
  EXPECT_TRUE(hero.is(Status::Poison));
  EXPECT_TRUE(near.is(Status::Poison));
  EXPECT_FALSE(far.is(Status::Poison));
  EXPECT_EQ(near.getData(Status::Poison)->value("damage", 0), 7);
  EXPECT_EQ(count("puff " + id(barrel)), 1);
  const std::string smoke = "token {\"effectsKind\":7,\"subKind\":4} at 5,3";
  EXPECT_EQ(count(smoke), 1);
  // The scene's clock starts at 0 and this is the first clean-up, so the noted time can be
  // compared with the pause directly.
  EXPECT_GE(scene.timeOf(smoke), battle::ActionCleanup::kRemovalPauseMs);
  EXPECT_EQ(count("flash 300"), 0);  // the cloud comes without a flash
  // The drop is gone from the spec once used, so a later clean-up has nothing to give a second
  // time.
  EXPECT_FALSE(barrel.spec().rest.contains("drop"));
}

TEST_F(CleanUp, ARewardDropGoesToTheHeroOrElseToTheLeader) {
  Character& leader = world.add(kHeroId, C::TEAM::HERO, 1, 1);
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 6, 3);
  Character& crate = world.add(kObjectId, C::TEAM::NEUTRAL, 5, 3);
  Character& chest = world.add(kObjectId, C::TEAM::NEUTRAL, 5, 4);
  crate.state().spec.rest["drop"] = {{"boost", 1}};
  chest.state().spec.rest["drop"] = {{"itemId", 3}};

  knockOut(crate);
  cleanUp(hero, &crate);
  EXPECT_EQ(count("reward " + id(hero) + " {\"boost\":1}"), 1);

  knockOut(chest);
  completions = 0;
  // A monster broke the chest, and a monster receives no rewards, so this one goes to the leader.
  // In the first half the acting hero took the reward although a leader was present.
  cleanUp(monster, &chest);
  EXPECT_EQ(count("reward " + id(leader) + " {\"itemId\":3}"), 1);
  // The removal waits for the reward.
  EXPECT_TRUE(inOrder(scene.calls, {"reward " + id(leader) + " {\"itemId\":3}",
                                    "removed " + id(chest)}));
}

TEST_F(CleanUp, RebirthSpawnsJoinTheSummonsOnTheUnitsCell) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 6, 2);
  monster.state().statusEffects.set(
      Status::Rebirth, Json{{"spawns", Json::array({{{"charId", kMonsterId}, {"level", 2}}})}});
  // The list starts with one summon and the rebirth adds its spawn behind it, so the one at 8,5 is
  // placed first. The spawn names no cell and takes 6,2, where the monster fell.
  results.summons.emplace();
  results.summons->push_back(summonAt(Cell{8, 5}));
  knockOut(monster);
  cleanUp(hero, &monster);

  ASSERT_EQ(completions, 1);
  ASSERT_EQ(results.summons->size(), 2U);
  EXPECT_TRUE(inOrder(scene.calls, {"flash 300",
                                    "token {\"charId\":10010,\"level\":1} at 8,5", "zoom 8,5",
                                    "flash 300",
                                    "token {\"charId\":10010,\"level\":2} at 6,2", "zoom 6,2"}));
}

TEST_F(CleanUp, RebirthWithoutSpawnsAddsNothing) {
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 6, 2);
  monster.state().statusEffects.set(Status::Rebirth, Json::object());
  platform::testing::LogCapture errors{"ERROR"};
  battle::testRebirth(monster, results);
  // The optional itself stays unset; a rebirth with nothing to spawn does not even create an empty
  // list.
  EXPECT_FALSE(results.summons);
  EXPECT_TRUE(logged(errors, "no spawns for rebirth"));
}

TEST_F(CleanUp, RetireLeavesOnlyFromAnEdgeColumnUnflanked) {
  struct RetireCase {
    const char* name;
    Cell at;
    std::optional<Cell> flanker;  // a hero standing there
    bool leaves;
  };
  const RetireCase cases[] = {
      {"column 5 waits", {5, 3}, std::nullopt, false},
      {"column 1 leaves", {1, 3}, std::nullopt, true},
      {"column 9 leaves", {9, 2}, std::nullopt, true},
      {"flanked in column 1 stays", {1, 3}, Cell{2, 3}, false},
  };
  for (const RetireCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a board, scene and clean-up of its own, so units and notes from one case
    // cannot affect the next.
    UnitWorld board({".........", ".........", ".........", ".........", "........."});
    CleanupScene around(board);
    battle::ActionCleanup run(around);
    Character& actor = board.add(kHeroId, C::TEAM::HERO, 5, 5);
    // The flanker stands at 2,3, next to the monster at 1,3. The column alone would let the
    // monster leave, so this case shows that the neighbour holds it back.
    if (c.flanker) board.add(kHeroId, C::TEAM::HERO, c.flanker->x, c.flanker->y);
    Character& monster = board.add(kMonsterId, C::TEAM::ENEMY, c.at.x, c.at.y);
    monster.state().statusEffects.set(Status::Retire, Json::object());
    int done = 0;
    ActionResults record;
    run.doCleanup(actor, nullptr, record, [&done] { ++done; });
    around.run(3000);
    EXPECT_EQ(done, 1);
    const std::string who = std::to_string(monster.getId());
    EXPECT_EQ(std::ranges::count(around.calls, "removed " + who), c.leaves ? 1 : 0);
    if (c.leaves) {
      // A retiring unit is removed before its story plays, while a knocked-out one has its story
      // first.
      EXPECT_TRUE(inOrder(around.calls, {"removed " + who, "story retire " + who,
                                         "retire " + who,
                                         "token gone " + who}));
    }
  }
}

TEST_F(CleanUp, ARetiringMonsterInTheMiddleLeavesOnceItReachesTheEdge) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 5, 5);
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 5, 1);
  monster.state().statusEffects.set(Status::Retire, Json::object());
  cleanUp(hero);
  EXPECT_EQ(count("removed " + id(monster)), 0);
  EXPECT_TRUE(logged(info, "self not at edge cannot retire"));

  // The board and the unit each keep a position, so both are moved. The Retire status survived the
  // refused attempt and is not set again.
  world.board.board().moveCharacter(monster, 9, 1);
  monster.setGridCell(9, 1);
  completions = 0;
  cleanUp(hero);
  EXPECT_EQ(count("removed " + id(monster)), 1);
}

TEST_F(CleanUp, AHeroNeverRetiresAndAnEscapeLeavesWhenDue) {
  // The hero stands in column 1, an edge column, so it is refused for being a hero and not for its
  // place.
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 1, 3);
  hero.state().statusEffects.set(Status::Retire, Json::object());
  Character& copy = world.add(kMonsterId, C::TEAM::ENEMY, 5, 3);
  copy.state().statusEffects.set(Status::Escape, Json{{"wait", 1}});
  cleanUp(hero);
  EXPECT_TRUE(logged(info, "Hero cannot retire"));
  EXPECT_EQ(count("removed " + id(copy)), 0);

  // With wait at 1 the copy stayed; at 0 it leaves from column 5, so an escape, unlike a
  // retirement, needs no edge column. It is still shown through renderRetire.
  copy.state().statusEffects.set(Status::Escape, Json{{"wait", 0}});
  completions = 0;
  cleanUp(hero);
  EXPECT_EQ(count("removed " + id(copy)), 1);
  EXPECT_EQ(count("retire " + id(copy)), 1);
  EXPECT_EQ(count("removed " + id(hero)), 0);
}

TEST_F(CleanUp, ABrokenWallFiresOnceAndIsCleared) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  // Only the broken flag separates this wall from the next one. Its trigger fires without a unit,
  // hence the "-" in the expected call.
  scene.addWall(6, 3, 12).record().isBroken = true;
  scene.addWall(7, 3, 13);  // standing: passed over
  cleanUp(hero);
  EXPECT_EQ(count("trigger 12 -"), 1);
  EXPECT_EQ(count("trigger 13 -"), 0);
  EXPECT_TRUE(inOrder(scene.calls, {"trigger 12 -", "clear wall 6,3"}));
  EXPECT_EQ(scene.walls.size(), 1U);

  completions = 0;
  cleanUp(hero);
  EXPECT_EQ(count("trigger 12 -"), 1);
}

TEST_F(CleanUp, ASummonIsPlacedOnceAcrossBothCleanUps) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  results.summons.emplace();
  results.summons->push_back(summonAt(std::nullopt));
  results.summons->push_back(
      summonAt(std::nullopt, {{"unplaceable", true}}));
  cleanUp(hero);
  // Both calls share the same results, so a summon that was not marked as dealt with would be
  // placed twice. The unplaceable one brings no zoom, yet both clean-ups still complete.
  cleanUp(hero);
  // Without a cell of its own a summon stands on the acting unit's.
  EXPECT_EQ(count("token {\"charId\":10010,\"level\":1} at 4,3"), 1);
  EXPECT_EQ(count("zoom 4,3"), 1);
  EXPECT_EQ(completions, 2);
}

TEST_F(CleanUp, ACivilianKnockOutFailsTheMission) {
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 4, 3);
  Character& civilian = world.add(kCivilianId, C::TEAM::CIVILIAN, 5, 3);
  knockOut(civilian);
  cleanUp(monster, &civilian);
  // The mission fails only after the civilian's death has been shown.
  EXPECT_TRUE(inOrder(scene.calls, {"death " + id(monster) + " " + id(civilian), "civiliansKO",
                                    "forcedFailure"}));
}

TEST_F(CleanUp, NothingToDoCompletesWithoutThePause) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  cleanUp(hero);
  EXPECT_EQ(completions, 1);
  // The clock starts at 0 and cleanUp stops stepping as soon as the completion comes, so the time
  // left on it is how long the clean-up took.
  EXPECT_LE(scene.now, 2 * kTickMs);
}

TEST_F(CleanUp, TheCompletionWaitsForTheTriggersAndPresentationsItStarted) {
  Character& hero = world.add(kHeroId, C::TEAM::HERO, 4, 3);
  Character& monster = world.add(kMonsterId, C::TEAM::ENEMY, 5, 3);
  Character& civilian = world.add(kCivilianId, C::TEAM::CIVILIAN, 7, 3);
  monster.state().spec.rest["triggerId"] = 5;
  results.summons.emplace();
  results.summons->push_back(summonAt(Cell{8, 5}));
  knockOut(monster);
  knockOut(civilian);
  scene.holdTriggers = true;
  // With the trigger held no completion can come, so this runs the full 5000 ms. That rules out a
  // clean-up that is merely slow.
  cleanUp(hero, &monster, 5000);

  // The walk went on past both, but nothing is placed and nobody hears back yet.
  EXPECT_EQ(count("trigger 5 " + id(monster)), 1);
  EXPECT_EQ(count("removed " + id(monster)), 1);
  EXPECT_EQ(count("removed " + id(civilian)), 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(count("token {\"charId\":10010,\"level\":1} at 8,5"), 0);

  scene.holdTriggers = false;
  // Set before the release, because the deaths start once the trigger ends. They are then held in
  // turn and need the second releaseHeld.
  scene.holdDeaths = true;
  scene.releaseHeld();  // the triggers end; the knock-outs now play and are held
  scene.run(100);
  EXPECT_EQ(completions, 0);
  scene.releaseHeld();
  scene.run(100);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(inOrder(scene.calls, {"token gone " + id(civilian),
                                    "token {\"charId\":10010,\"level\":1} at 8,5"}));
  // Runs on well past the end to show that no leftover timer completes the clean-up a second time.
  scene.run(5000);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace vostrel::testing
