/*
 * Plays the battle as a chain of completions, each step handing the next one on as a callback.
 * updateTurn picks the actor, startTurn branches into a wave, proxy or unit turn, and each branch
 * finishes in commitTurn, which queues the next updateTurn. The order, wave and turn counters live
 * in the host's TurnState, while the loop keeps the outcome and the last step. Callbacks hold
 * characters by reference, so an actor has to stay alive until its turn is committed.
 */
#include "battle/control/turn_loop.hpp"

#include <utility>

#include "battle/units/action_results.hpp"
#include "battle/units/character.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

void banner(const std::string& text) { platform::print("INFO", "===== " + text + " ====="); }

ActionInfo actionOf(Character& source, const char* action) {
  ActionInfo info;
  info.action = action;
  info.source = &source;
  return info;
}

// No value means the unit is not timed, so expire leaves it alone.
std::optional<int> wavesLeft(const Character& unit) {
  const platform::Json& rest = unit.spec().rest;
  const auto it = rest.find("waves");
  if (it == rest.end() || !it->is_number()) return std::nullopt;
  return it->get<int>();
}

}  // namespace

TurnLoop::TurnLoop(TurnLoopHost& host) : host_(host), idleHint_(host) {}

// Tasks queued through later and after check this flag by weak pointer before they run, so one
// that fires after destruction does nothing instead of touching a dead loop.
TurnLoop::~TurnLoop() { *alive_ = false; }

void TurnLoop::later(std::function<void()> task) {
  host_.later([alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (const auto a = alive.lock(); a && *a) task();
  });
}

void TurnLoop::after(double ms, std::function<void()> task) {
  host_.startTimer(ms, [alive = std::weak_ptr<bool>(alive_), task = std::move(task)] {
    if (const auto a = alive.lock(); a && *a) task();
  });
}

void TurnLoop::updateTurn(bool isFirst) {
  // commitTurn queues this call without looking at the outcome, so a mission that ended in the
  // meantime is caught here.
  if (ended()) return;
  banner("Update Turn");
  step("updateTurn");
  TurnState& state = host_.turnState();
  ActOrder order = getActOrder(state.orderState, host_.takeCharacters(), false, host_.rules());
  // The new order state is kept because the next call computes from it; the queue is what gets
  // shown.
  state.orderState = std::move(order.state);
  state.order = std::move(order.queue);
  if (state.order.empty() || !state.order.front().character) {
    // Nothing can act: no turn is played and the battle stands still for the watchdog to see.
    platform::print("ERROR", "no unit can take a turn");
    step("updateTurn: empty order");
    return;
  }
  Character* actor = state.order.front().character;
  // The first turn skips the order list and the end check that follows it; startTurn still makes
  // its own.
  if (isFirst) return startTurn(*actor);
  host_.showOrderList(state.order, [this, actor] {
    // Checked before the wave counter moves. If the wave token acts next at wave 2, this check
    // sees 2, then startTurn raises it to 3 and checks again as a wave turn.
    if (finishIfOver(false)) return;
    startTurn(*actor);
  });
}

// True tells the caller to stop: the outcome is recorded and no turn may be started.
bool TurnLoop::finishIfOver(bool isWaveTurn) {
  const TurnState& state = host_.turnState();
  const std::optional<MissionFinish> finish =
      shouldMissionFinish(state.endRules, state.wave, host_.takeCharacters(), isWaveTurn);
  if (!finish) return false;
  if (finish->isFailure) {
    banner("Fail Mission");
    failMission();
  } else {
    banner("Complete Mission");
    completeMission();
  }
  return true;
}

void TurnLoop::startTurn(Character& actor) {
  const bool isWave = actor.isWave();
  // Raised before the end check, so the rules judge the wave about to arrive.
  if (isWave) ++host_.turnState().wave;
  if (finishIfOver(isWave)) return;
  host_.refreshWaveCounter();
  if (isWave) return waveTurn(actor);
  if (actor.getTeam() == C::TEAM::PROXY) return proxyTurn(actor);
  unitTurn(actor);
}

// --- the wave turn

void TurnLoop::waveTurn(Character& waveToken) {
  const TurnState& state = host_.turnState();
  // Copied, because the story hook is built in a later callback and must name this wave.
  const int wave = state.wave;
  banner("WAVE");
  platform::print("INFO", "NEXT WAVE", wave);
  step("wave turn " + std::to_string(wave));
  const std::string label =
      waveLabel(wave, static_cast<int>(state.waves.size()), state.endRules.objectives);
  host_.showPhaseBanner(kNextWaveBanner, label, [this, &waveToken, wave] {
    StoryQuery hook;
    hook.wave = wave;
    host_.playStory(hook, [this, &waveToken] {
      // Expiry runs before the spawn, so a timed token arriving with this wave does not lose one
      // of its waves at once.
      objectDamage(host_.getObjectCharacters(), 0, [this, &waveToken] {
        expire([this, &waveToken] { spawnWave(waveToken); });
      });
    });
  });
}

// Each standing object in turn: its board damage and its statuses' per-turn effects.
void TurnLoop::objectDamage(std::vector<Character*> objects, std::size_t at, Completion done) {
  if (at >= objects.size()) return done();
  Character& object = *objects[at];
  // The list is passed along by value, so the objects to visit are fixed when the first one
  // starts.
  auto next = [this, objects, at, done] { objectDamage(objects, at + 1, done); };
  host_.updateToken(object, [&object, next] {
    object.updatePreTurn([&object, next] {
      // Shared, since the damage steps finish after this frame is gone. Both applyDamage passes
      // use the same results, and the last callback holds them until updatePostTurn is done.
      auto results = std::make_shared<ActionResults>();
      object.applyBoardDamage(results->damageList);
      object.applyDamage(&object, *results, [&object, results, next] {
        object.applyConstants(*results, [&object, results, next] {
          object.applyDamage(&object, *results, [&object, results, next] {
            object.updatePostTurn([results, next] { next(); });
          });
        });
      });
    });
  });
}

void TurnLoop::expire(Completion done) {
  // Ids are collected first and the effects removed after the walk. An effect with 1 wave left
  // drops to 0 and goes now; one with 2 stays until the next wave.
  std::vector<int> expired;
  for (BoardEffect* effect : host_.boardEffects()) {
    if (!effect->waves) continue;
    --*effect->waves;
    if (*effect->waves <= 0) expired.push_back(effect->id);
  }
  removeExpiredEffects(std::move(expired), 0, [this, done] {
    for (Character* unit : host_.getCharacters()) {
      const std::optional<int> left = wavesLeft(*unit);
      if (!left) continue;
      // Written back through the unit's state, so the next wave's count starts from the lowered
      // number.
      unit->state().spec.rest["waves"] = *left - 1;
      if (*left - 1 <= 0) host_.removeToken(*unit);
    }
    done();
  });
}

void TurnLoop::removeExpiredEffects(std::vector<int> ids, std::size_t at, Completion done) {
  if (at >= ids.size()) return done();
  const int id = ids[at];
  host_.removeBoardEffect(id, [this, ids = std::move(ids), at, done] {
    removeExpiredEffects(ids, at + 1, done);
  });
}

platform::Json TurnLoop::waveTokens(int wave) const {
  const TurnState& state = host_.turnState();
  // Wave 0 would wrap to a huge index here; the test for at least 1 rejects it. With three listed
  // waves, wave 2 reads index 1 and wave 4 goes to the cycle.
  const auto listed = static_cast<std::size_t>(wave - 1);
  if (wave >= 1 && state.waves.is_array() && listed < state.waves.size()) {
    return state.waves[listed];
  }
  if (!state.cycle.is_array() || state.cycle.empty()) return platform::Json::array();
  const int length = static_cast<int>(state.cycle.size());
  const int entry = cycleEntry(wave, length);
  platform::print("DEBUG", "Get cycle", length, wave, entry);
  return state.cycle[static_cast<std::size_t>(entry - 1)];
}

void TurnLoop::spawnWave(Character& waveToken) {
  platform::Json list = waveTokens(host_.turnState().wave);
  // Shared because spawning spans several timers. Anything but an array becomes an empty list, so
  // the wave turn still ends, after a single pause.
  auto tokens = std::make_shared<platform::Json>(list.is_array() ? std::move(list)
                                                                 : platform::Json::array());
  auto spawn = [this, tokens, &waveToken] {
    spawnNext(tokens, 0, [this, &waveToken] { endWaveTurn(waveToken); });
  };
  // The first time, spawning waits until the story bit is closed.
  if (!host_.doOnceTutorial(kWavesTutorial)) return spawn();
  host_.showStoryBit(kWaveStoryCharId, kWavesText, spawn);
}

// A pause before each token, and one after the last.
void TurnLoop::spawnNext(std::shared_ptr<platform::Json> tokens, std::size_t at,
                         Completion done) {
  // Two tokens cost three pauses, 900 ms in all.
  after(kSpawnPauseMs, [this, tokens, at, done] {
    if (at >= tokens->size()) return done();
    auto next = [this, tokens, at, done] { spawnNext(tokens, at + 1, done); };
    const platform::Json& spec = (*tokens)[at];
    const bool bossSpec = spec.is_object() && spec.value("isBoss", false);
    host_.addToken(spec, [this, next, bossSpec](Character* unit) {
      // No unit came of this entry: there is nothing to show, but the chain must go on or the turn
      // would hang.
      if (!unit) return next();
      if (bossSpec && unit->isBoss()) return host_.renderBoss(*unit, next);
      host_.zoomIn(*unit, next);
    });
  });
}

void TurnLoop::endWaveTurn(Character& waveToken) {
  // The wave token goes through doTurn like a unit, but its move and action are ignored and "noop"
  // is committed.
  doTurn(waveToken, [this, &waveToken](std::optional<BoardCell>, ActionInfo) {
    StoryQuery hook;
    hook.postWave = host_.turnState().wave;
    host_.playStory(hook, [this, &waveToken] {
      commitTurn(std::nullopt, actionOf(waveToken, "noop"));
    });
  });
}

// --- proxy and unit turns

void TurnLoop::proxyTurn(Character& proxy) {
  step("proxy turn " + std::to_string(proxy.getId()));
  proxyUpdate(proxy, [this, &proxy] { commitTurn(std::nullopt, actionOf(proxy, "noop")); });
}

void TurnLoop::proxyUpdate(Character& proxy, Completion done) {
  // All messages are gathered before the first is shown. Unit 5 linked to proxy 12 gives "5
  // onProxy 12".
  auto alerts = std::make_shared<std::vector<std::string>>();
  const auto linked = [&](int id, std::optional<int> link) {
    if (link && *link == proxy.getId()) {
      alerts->push_back(std::to_string(id) + " onProxy " + std::to_string(*link));
    }
  };
  for (Character* unit : host_.takeCharacters()) {
    const platform::Json& rest = unit->spec().rest;
    const auto it = rest.find("proxyLink");
    linked(unit->getId(), it != rest.end() && it->is_number_integer()
                              ? std::optional<int>(it->get<int>())
                              : std::nullopt);
  }
  for (const BoardEffect* effect : host_.boardEffects()) linked(effect->id, effect->proxyLink);
  proxyNext(std::move(alerts), 0, std::move(done));
}

void TurnLoop::proxyNext(std::shared_ptr<std::vector<std::string>> alerts, std::size_t at,
                         Completion done) {
  if (at >= alerts->size()) return done();
  const std::string message = (*alerts)[at];
  host_.alert(message, [this, alerts, at, done] { proxyNext(alerts, at + 1, done); });
}

void TurnLoop::unitTurn(Character& unit) {
  TurnState& state = host_.turnState();
  // Wave and proxy turns do not pass through here, so they take no turn number.
  const int turn = ++state.turn;
  banner("CHARACTER");
  const std::optional<Cell> cell = unit.getCell();
  platform::print("INFO", "wave", state.wave, "turn", turn, "charId", unit.state().charId,
                  "cell", cell ? cell->x : 0, cell ? cell->y : 0);
  step("unit turn " + std::to_string(turn));
  StoryQuery hook;
  hook.preTurn = turn;
  host_.playStory(hook, [this, &unit] {
    host_.updateToken(unit, [this, &unit] {
      unit.updatePreTurn([this, &unit] { later([this, &unit] { runUnitTurn(unit); }); });
    });
  });
}

void TurnLoop::runUnitTurn(Character& unit) {
  // Holds the turn from decision to commit, so it can start at once or after the story bit. The
  // action is moved from callback to callback, so each of them may run only once.
  auto play = [this, &unit] {
    doTurn(unit, [this, &unit](std::optional<BoardCell> move, ActionInfo action) {
      unit.updatePostTurn([this, &unit, move, action = std::move(action)]() mutable {
        StoryQuery hook;
        hook.postTurn = host_.turnState().turn;
        host_.playStory(hook, [this, &unit, move, action = std::move(action)]() mutable {
          host_.menuZoomIn(unit, [this, move, action = std::move(action)]() mutable {
            commitTurn(move, std::move(action));
          });
        });
      });
    });
  };
  const bool alone = unit.isPlayer() && host_.getEnemyCharacters(unit).empty();
  // The tutorial is asked for only when no enemy is left; asking earlier would use up its one
  // showing.
  if (alone && host_.doOnceTutorial(kNoEnemyTutorial)) {
    return host_.showStoryBit(unit.state().charId, kNoEnemyTutorial, play);
  }
  play();
}

void TurnLoop::doTurn(Character& unit, TurnDone done) {
  // A runner takes over completely, for fallen units and the wave token too.
  if (runner_) return runner_(unit, std::move(done));
  if (unit.isKO() && !unit.isWave()) {
    return after(kDeadTurnMs, [&unit, done] { done(std::nullopt, actionOf(unit, "dead")); });
  }
  later([&unit, done] { done(std::nullopt, actionOf(unit, "skip")); });
}

void TurnLoop::commitTurn(const std::optional<BoardCell>& move, ActionInfo action) {
  step("commitTurn");
  // Queued rather than called directly, so the call stack does not grow from turn to turn. The
  // qualified name reaches the free function instead of this method.
  battle::commitTurn(host_, move, action, [this] { later([this] { updateTurn(false); }); });
}

// --- the end of the mission: recorded, then the scene's end sequence takes over

void TurnLoop::completeMission() {
  // The first outcome stands: a later complete or fail call changes nothing.
  if (ended()) return;
  // Recorded before the host is told, so ended() is already true for whatever the host does next.
  outcome_ = MissionOutcome::Complete;
  step("completeMission");
  host_.completeMission();
}

void TurnLoop::failMission() {
  if (ended()) return;
  outcome_ = MissionOutcome::Failure;
  step("failMission");
  host_.failMission();
}

}  // namespace vostrel::battle
