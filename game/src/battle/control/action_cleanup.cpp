/*
 * Runs a clean-up as a chain of callbacks around one shared Run. The units are walked first, then
 * the broken walls, then a pause timer starts, and the summons go down last. A removal settles the
 * unit's place in the scene at once and leaves its trigger and presentation to a side task, so the
 * walk can move on while `running` counts what still plays. Cloud drops and rebirths append to the
 * action's summon list, which is worked through at the end. Callbacks check a shared alive flag
 * before they use the clean-up again.
 */
#include "battle/control/action_cleanup.hpp"

#include <utility>
#include <vector>

#include "battle/control/live_board_effect.hpp"
#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

using platform::Json;

// A drop that leaves a cloud: the key it is written under, the puff, the status every unit in
// the fallen unit's zone of control gets and the cloud's sub-kind.
struct CloudDrop {
  const char* key;
  DropPuff puff;
  Status status;
  int subKind;
};
constexpr CloudDrop kCloudDrops[] = {
    {"poison", DropPuff::DarkPurple, Status::Poison, C::STATUS::POISON},
    {"toxic", DropPuff::SickGreen, Status::Intoxicate, C::STATUS::INTOXICATE},
    {"confuse", DropPuff::PalePurple, Status::Confuse, C::STATUS::CONFUSE},
};

// A key that is missing and a value that is no integer, such as 2.5 or "2", both read as nothing.
std::optional<int> wholeNumber(const Json& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int>();
}

std::optional<int> triggerIdOf(const Character& unit) {
  return wholeNumber(unit.spec().rest, "triggerId");
}

// A unit's or a wall's trigger; without one the presentation follows at once.
void fireTrigger(ActionCleanupHost& host, std::optional<int> triggerId, Character* unit,
                 Completion done) {
  if (!triggerId) return done();
  host.activateTrigger(*triggerId, unit, std::move(done));
}

// The unit's drop, taken off it so that no later clean-up finds it again; null for none.
Json takeDrop(Character& unit) {
  Json& rest = unit.state().spec.rest;
  const auto found = rest.find("drop");
  if (found == rest.end()) return Json();
  Json drop = std::move(*found);
  rest.erase("drop");
  return drop;
}

bool isEmptyDrop(const Json& drop) {
  return drop.is_null() || (drop.is_boolean() && !drop) || (drop.is_object() && drop.empty());
}

const CloudDrop* cloudOf(const Json& drop) {
  if (!drop.is_object()) return nullptr;
  // Table order decides when a drop has several cloud keys: with both "poison" and "confuse" it is
  // the poison cloud.
  for (const CloudDrop& cloud : kCloudDrops) {
    if (drop.contains(cloud.key)) return &cloud;
  }
  return nullptr;
}

}  // namespace

Json summonSpec(const SummonRecord& summon) {
  // The typed fields are written over `rest`, so they win over equal keys there. Without a charId
  // above 0 the level is not written either.
  Json spec = summon.rest.is_object() ? summon.rest : Json::object();
  if (summon.charId > 0) {
    spec["charId"] = summon.charId;
    spec["level"] = summon.level;
  }
  if (summon.team) spec["team"] = *summon.team;
  spec.erase("i");
  spec.erase("j");
  return spec;
}

SummonRecord summonOf(const Json& spec) {
  SummonRecord summon;
  if (!spec.is_object()) return summon;
  summon.charId = wholeNumber(spec, "charId").value_or(0);
  summon.level = wholeNumber(spec, "level").value_or(1);
  summon.team = wholeNumber(spec, "team");
  summon.i = wholeNumber(spec, "i");
  summon.j = wholeNumber(spec, "j");
  summon.noSummonEffect = spec.value("noSummonEffect", false) == true;
  summon.rest = spec;
  // The typed keys leave `rest` even when their value was unusable, so summonSpec cannot bring
  // back a charId that was read as 0. `once` is dropped without being read.
  for (const char* typed : {"charId", "level", "team", "i", "j", "noSummonEffect", "once"}) {
    summon.rest.erase(typed);
  }
  return summon;
}

void testRebirth(const Character& unit, ActionResults& results, std::optional<Cell> cell) {
  const StatusMap::Record* rebirth = unit.getData(Status::Rebirth);
  if (!rebirth) return;
  const auto spawns = rebirth->find("spawns");
  if (spawns == rebirth->end() || !spawns->is_array()) {
    platform::print("ERROR", "no spawns for rebirth", unit.getId());
    return;
  }
  const std::optional<Cell> at = cell ? cell : unit.getCell();
  if (!results.summons) results.summons.emplace();
  for (const Json& spawn : *spawns) {
    SummonRecord summon = summonOf(spawn);
    // A spawn's own i and j are overwritten. With no cell at all they end up empty, and summonCell
    // picks a cell later.
    summon.i = at ? std::optional(at->x) : std::nullopt;
    summon.j = at ? std::optional(at->y) : std::nullopt;
    results.summons->push_back(std::move(summon));
  }
}

// One clean-up on its way. The walk's side tasks count in `running`; the summons wait for
// them and for the pause.
struct ActionCleanup::Run {
  // The unit that acted, not one being removed. It may receive the rewards, and its cell serves
  // summons that have none.
  Character* unit = nullptr;
  Character* target = nullptr;
  ActionResults* results = nullptr;
  Completion done;
  std::vector<Character*> units;
  std::vector<LiveBoardEffect*> walls;
  bool removedSomething = false;  // sets the pause before the summons
  int running = 0;
  bool paused = false;
  bool placing = false;
};

// Pending callbacks share ownership of the flag, so they can still read it after the clean-up is
// gone. They then return without going on, and `done` is not called.
ActionCleanup::~ActionCleanup() { *alive_ = false; }

void ActionCleanup::doCleanup(Character& unit, Character* target, ActionResults& results,
                              Completion done) {
  auto run = std::make_shared<Run>();
  run->unit = &unit;
  run->target = target;
  run->results = &results;
  run->done = std::move(done);
  // Units added meanwhile (summons, spawns, a trigger's tokens) wait for the next clean-up.
  run->units = host_.cleanupUnits();
  run->walls = host_.getWalls();
  walk(run, 0);
}

void ActionCleanup::walkOnLater(const RunPtr& run, std::size_t at) {
  host_.startTimer(0, [this, alive = alive_, run, at] {
    if (*alive) walk(run, at);
  });
}

// Handles units from `at` until one has to leave, then returns; that removal resumes the walk at
// the next index.
void ActionCleanup::walk(const RunPtr& run, std::size_t at) {
  for (; at < run->units.size(); ++at) {
    Character& unit = *run->units[at];
    const bool knockedOut = unit.isKO();
    // `cleanedUp` keeps a unit from being removed twice, in this run or the next. A unit on the
    // side is passed over unless it is knocked out.
    if (unit.state().cleanedUp || (host_.isOnSide(unit) && !knockedOut)) continue;
    if (knockedOut) return knockOut(run, unit, at);
    // A Retire that is refused ends the check for this unit: its Escape is not looked at. It is
    // not marked, so the next clean-up asks again.
    if (unit.is(Status::Retire)) {
      if (mayRetire(unit)) return leave(run, unit, at);
      continue;
    }
    if (unit.is(Status::Escape) && unit.shouldEscape() && !unit.isRealHero()) {
      return leave(run, unit, at);
    }
  }
  walkWalls(run, 0);
}

void ActionCleanup::knockOut(const RunPtr& run, Character& fallen, std::size_t at) {
  fallen.state().cleanedUp = true;
  run->removedSomething = true;
  host_.unlockEnemyKOAchievement(*run->unit, fallen);
  StoryQuery hook;
  hook.ko = fallen.getId();
  hook.heroKo = fallen.state().charId;
  // The walk waits for this story, since only leaveByDrop and removeFallen carry it on. No side
  // task is needed, as the pause cannot start before the walk has ended.
  host_.playStory(hook, [this, alive = alive_, run, &fallen, at] {
    if (*alive) leaveByDrop(run, fallen, at);
  });
}

void ActionCleanup::leaveByDrop(const RunPtr& run, Character& fallen, std::size_t at) {
  const Json drop = takeDrop(fallen);
  if (const CloudDrop* cloud = cloudOf(drop)) {
    if (run->target) host_.smokePuff(*run->target, cloud->puff);
    const Json& strength = drop[cloud->key];
    // {"poison": 5} passes on a damage of 5; a value that is no number passes empty options.
    const Json options = strength.is_number() ? Json{{"damage", strength}} : Json::object();
    // Done while the fallen unit still holds its cell, which removeFallen gives up. The smoke's
    // cell is read before that for the same reason.
    for (Character* near : fallen.getTokensWithinZoc()) near->make(cloud->status, options);
    SummonRecord smoke;
    smoke.noSummonEffect = true;
    if (const std::optional<Cell> cell = fallen.getCell()) {
      smoke.i = cell->x;
      smoke.j = cell->y;
    }
    smoke.rest = {{"effectsKind", C::BOARD_EFFECTS::KINDS::SMOKE}, {"subKind", cloud->subKind}};
    if (!run->results->summons) run->results->summons.emplace();
    // Queued ahead of any rebirth spawns, which removeFallen adds next. A cloud drop ends here, so
    // no reward is given for it.
    run->results->summons->push_back(std::move(smoke));
    return removeFallen(run, fallen, at);
  }
  if (isEmptyDrop(drop)) return removeFallen(run, fallen, at);
  Character* receiver = run->unit->isRealHero() ? run->unit : host_.getLeader();
  host_.giveReward(drop, receiver, [this, alive = alive_, run, &fallen, at] {
    if (*alive) removeFallen(run, fallen, at);
  });
}

void ActionCleanup::removeFallen(const RunPtr& run, Character& fallen, std::size_t at) {
  // Must come before freeCell, because the spawns take the unit's current cell.
  testRebirth(fallen, *run->results);
  const bool hero = fallen.isRealHero();
  host_.freeCell(fallen);
  if (hero) {
    host_.putOnSide(fallen);
  } else {
    host_.removeFromScene(fallen);
  }
  // This only schedules the next step, so sideTask below has counted this removal before the walk
  // can reach the pause.
  walkOnLater(run, at + 1);

  Completion ended = sideTask(run);
  Character& source = *run->unit;
  fireTrigger(host_, triggerIdOf(fallen), &fallen, [this, alive = alive_, &source, &fallen,
                                                       hero, ended] {
    if (!*alive) return;
    host_.renderDeath(source, fallen, [this, alive, &fallen, hero, ended] {
      if (!*alive) return;
      // Set before `ended` runs, so a civilian's death is on record before the summons and the
      // completion.
      if (fallen.isCivilian()) {
        host_.setCiviliansKO();
        host_.setForcedFailure();
      }
      if (hero) return host_.fadeOutHero(fallen, kHeroFadeMs, ended);
      host_.removeDrawnToken(fallen);
      ended();
    });
  });
}

bool ActionCleanup::mayRetire(const Character& unit) const {
  if (unit.isRealHero()) {
    platform::print("INFO", "Hero cannot retire", unit.getId());
    return false;
  }
  const std::optional<Cell> cell = unit.getCell();
  // Columns count from 1, so on a grid 8 wide only columns 1 and 8 qualify.
  if (!cell || (cell->x != kFirstColumn && cell->x != host_.gridWidth())) {
    platform::print("INFO", "self not at edge cannot retire", unit.getId());
    return false;
  }
  if (unit.getFlankedCount(host_.cleanupUnits()) > 0) {
    platform::print("INFO", "self is flanked cannot retire", unit.getId());
    return false;
  }
  return true;
}

void ActionCleanup::leave(const RunPtr& run, Character& unit, std::size_t at) {
  unit.state().cleanedUp = true;
  run->removedSomething = true;
  // Its cell goes with it; the spawns of a Rebirth still rise where it stood.
  const std::optional<Cell> stoodOn = unit.getCell();
  host_.removeFromScene(unit);
  walkOnLater(run, at + 1);

  Completion ended = sideTask(run);
  StoryQuery hook;
  hook.retire = unit.getId();
  // Unlike a knock-out, the story is part of the side task and the walk does not wait for it. The
  // spawns still join in time, since placing cannot start until `ended` has run.
  host_.playStory(hook, [this, alive = alive_, run, &unit, stoodOn, ended] {
    if (!*alive) return;
    testRebirth(unit, *run->results, stoodOn);
    fireTrigger(host_, triggerIdOf(unit), &unit, [this, alive, &unit, ended] {
      if (!*alive) return;
      host_.renderRetire(unit, [this, alive, &unit, ended] {
        if (!*alive) return;
        host_.removeDrawnToken(unit);
        ended();
      });
    });
  });
}

void ActionCleanup::walkWalls(const RunPtr& run, std::size_t at) {
  for (; at < run->walls.size(); ++at) {
    LiveBoardEffect& wall = *run->walls[at];
    if (!wall.record().isBroken) continue;
    // Fired once: the next clean-up may still see the wall while it is being cleared.
    wall.record().isBroken = false;
    run->removedSomething = true;
    // Copied so that the callback does not have to read the wall after its trigger has played.
    const int i = wall.record().i, j = wall.record().j;
    // Walls go one at a time: the next is looked at only when this one is cleared. The pause
    // follows the last, so they need no side task.
    fireTrigger(host_, wall.triggerId, nullptr, [this, alive = alive_, run, i, j, at] {
      if (!*alive) return;
      host_.clearWall(i, j, [this, alive, run, at] {
        if (*alive) walkWalls(run, at + 1);
      });
    });
    return;
  }
  pause(run);
}

void ActionCleanup::pause(const RunPtr& run) {
  host_.startTimer(run->removedSomething ? kRemovalPauseMs : 0, [this, alive = alive_, run] {
    if (!*alive) return;
    run->paused = true;
    tryPlaceSummons(run);
  });
}

// Counts up when called, not when the task starts. The returned completion must run exactly once:
// left out, the summons would wait forever; run twice, they could start too early.
Completion ActionCleanup::sideTask(const RunPtr& run) {
  ++run->running;
  return [this, alive = alive_, run] {
    if (!*alive) return;
    --run->running;
    tryPlaceSummons(run);
  };
}

void ActionCleanup::tryPlaceSummons(const RunPtr& run) {
  // Called by the pause and by each side task that ends. If the pause ends with 2 running, nothing
  // happens until the second of them brings the count to 0. `placing` lets the chain start once,
  // so `done` cannot run twice.
  if (!run->paused || run->running > 0 || run->placing) return;
  run->placing = true;
  placeSummon(run, 0);
}

std::optional<Cell> ActionCleanup::summonCell(const Run& run, const SummonRecord& summon) const {
  // Both coordinates are needed; with only one, the acting unit's cell is used, then its preI and
  // preJ.
  if (summon.i && summon.j) return Cell{*summon.i, *summon.j};
  if (const std::optional<Cell> cell = run.unit->getCell()) return cell;
  const UnitState& acting = run.unit->state();
  if (acting.preI && acting.preJ) return Cell{*acting.preI, *acting.preJ};
  return std::nullopt;
}

void ActionCleanup::placeSummon(const RunPtr& run, std::size_t at) {
  std::optional<std::vector<SummonRecord>>& summons = run->results->summons;
  // The size is read again at each step, so summons appended while one is being placed are reached
  // too.
  for (; summons && at < summons->size(); ++at) {
    SummonRecord& summon = (*summons)[at];
    if (summon.once) continue;
    // Marked before the cell is known, so a summon without one is logged once and not tried again.
    // The mark stays in the results, which is how the second clean-up skips what the first has
    // placed.
    summon.once = true;
    const std::optional<Cell> cell = summonCell(*run, summon);
    if (!cell) {
      platform::print("WARN", "summon without a cell", summon.charId);
      continue;
    }
    if (!summon.noSummonEffect) host_.flashWhite(kSummonFlashMs);
    host_.placeSummon(summonSpec(summon), *cell,
                   [this, alive = alive_, run, at](std::optional<Cell> placed) {
                     if (!*alive) return;
                     // No cell came back, so there is nothing to zoom to and the next summon
                     // follows directly.
                     if (!placed) return placeSummon(run, at + 1);
                     host_.zoomToCell(*placed, [this, alive, run, at] {
                       if (*alive) placeSummon(run, at + 1);
                     });
                   });
    return;
  }
  run->done();
}

}  // namespace vostrel::battle
