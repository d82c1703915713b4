/*
 * Stands in for the scene that a battle::TurnLoop drives, so a test can play turns without drawing
 * or real time. Presentation calls with a completion add a line to `calls` and queue that
 * completion on the world's scheduler, so it never runs inside the call itself. run() and
 * advance() step that scheduler together with the manual clock that holds the loop's pauses. Unit
 * queries read the world's mission list afresh, so tokens added or removed show up in the next
 * query. A test steers the loop through public fields such as `waiting`, `weatherMatches` and
 * `onCommit`, then compares `calls` with the order it expects.
 */
#pragma once
// The turn loop over a fake battle scene: real units on a drawn board (unit_fixture.hpp), the
// turn state the scene would keep, a manual clock for the loop's pauses, and a record of every
// presentation, story and token call in order.
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/control/turn_loop.hpp"
#include "battle/control/turn_loop_host.hpp"
#include "platform/log.hpp"
#include "platform/timer.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {

class TurnLoopScene : public battle::TurnLoopHost {
 public:
  // The step of run() and advance(), which round up to whole frames: advance(120) moves the clock
  // by 150 ms.
  static constexpr double kFrameMs = 50;

  // The one seed serves both the world and `rulesStream`, which is a generator object of its own.
  explicit TurnLoopScene(const std::vector<std::string>& rows, std::uint32_t seed = 7)
      : world(rows, seed), rulesStream(seed) {}

  // The hidden wave token at the board's side, as the set-up makes it.
  Character& addWaveToken() {
    Character& wave = world.build(token(0, [](TokenSpec& s) {
      s.id = battle::kWaveTokenId;
      s.team = C::TEAM::WAVE;
      s.speed = 90;
    }));
    world.board.board().addCharacterToSide(wave);
    return wave;
  }

  // Steps the tasks and the clock, a frame at a time, until the loop has ended, nothing is
  // left to run, or `maxMs` of battle time have passed.
  void run(const battle::TurnLoop& loop, double maxMs = 600000) {
    for (double spent = 0; spent <= maxMs && !loop.ended(); spent += kFrameMs) {
      // Tasks run before the clock moves, since they may end the loop or start the timer that the
      // next step has to reach.
      world.scheduler.settle();
      // With no task and no timer left, more frames would change nothing: the loop is waiting for
      // the test, for example to call `focusChosen`.
      if (loop.ended() || (world.scheduler.pending() == 0 && timers.count() == 0)) break;
      timers.update(timers.now() + kFrameMs);
    }
    // Runs what the last clock step queued when the time ran out, so that `calls` is complete when
    // the test reads it.
    world.scheduler.settle();
  }
  // Just the clock, by `ms`, with the tasks each frame starts.
  void advance(double ms) {
    // The clock moves first here, so tasks queued before the call run only after the first frame's
    // timers. Zero `ms` does nothing.
    for (double spent = 0; spent < ms; spent += kFrameMs) {
      timers.update(timers.now() + kFrameMs);
      world.scheduler.settle();
    }
  }
  // True both after the loop has ended and while it waits for a choice; ask loop.ended() to tell
  // them apart.
  bool idle() const { return world.scheduler.pending() == 0 && timers.count() == 0; }
  // Compares whole entries, arguments included: "zoomIn" does not find "zoomIn 20".
  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  // --- TurnLoopHost
  battle::TurnState& turnState() override { return state; }
  Random& rules() override { return rulesStream; }
  // Hands out a copy of the full list, with neutral, wave and knocked-out units, and leaves the
  // mission's own list in place.
  std::vector<Character*> takeCharacters() override { return world.mission.units; }
  std::vector<Character*> getCharacters() const override {
    std::vector<Character*> out;
    for (Character* u : world.mission.units) {
      // Knocked-out units are in neither this list nor the object list, and the wave token is left
      // out here by its own test.
      if (!u->isNeutral() && !u->isWave() && !u->isKO()) out.push_back(u);
    }
    return out;
  }
  std::vector<Character*> getObjectCharacters() const override {
    std::vector<Character*> out;
    for (Character* u : world.mission.units) {
      if (u->isNeutral() && !u->isKO()) out.push_back(u);
    }
    return out;
  }
  // Built on getCharacters(), so neutral objects, the wave token and knocked-out units are never
  // enemies.
  std::vector<Character*> getEnemyCharacters(const Character& source) const override {
    std::vector<Character*> out;
    for (Character* u : getCharacters()) {
      if (!source.isAlly(*u)) out.push_back(u);
    }
    return out;
  }
  std::vector<battle::BoardEffect*> boardEffects() const override {
    return world.mission.boardEffects();
  }

  // A wave's token: a unit at its cell, or none when `weather` is given and fails.
  void addToken(const platform::Json& spec, battle::UnitPlaced added) override {
    // Only the presence of the key counts, not its value; a spec without it ignores
    // `weatherMatches`.
    const bool weatherFails = spec.contains("weather") && !weatherMatches;
    Character* unit = nullptr;
    if (!weatherFails) {
      TokenSpec t = token(spec.value("charId", kMonsterId));
      t.team = spec.value("team", C::TEAM::ENEMY);
      t.isBoss = spec.value("isBoss", false);
      t.danger = 1;
      t.level = 1;
      // Copied only when given, so a token without waves has no such key.
      if (spec.contains("waves")) t.rest["waves"] = spec.at("waves");
      unit = &world.build(std::move(t));
      world.place(*unit, spec.value("i", 1), spec.value("j", 1));
    }
    calls.push_back(unit ? "addToken " + std::to_string(unit->getId()) + " at " +
                               std::to_string(spec.value("i", 1)) + "," +
                               std::to_string(spec.value("j", 1))
                         : "addToken none");
    // A failed weather check still answers, with a null unit, so the loop can go on to the next
    // token.
    world.scheduler.later([added, unit] { added(unit); });
  }
  void updateToken(Character& token, Completion done) override {
    calls.push_back("updateToken " + std::to_string(token.getId()));
    world.scheduler.later([done] { done(); });
  }
  void removeToken(Character& token) override {
    calls.push_back("removeToken " + std::to_string(token.getId()));
    world.board.board().removeCharacter(token);
    // Later queries no longer return the unit. Only the pointer is erased here, not the unit it
    // points to.
    std::erase(world.mission.units, &token);
  }
  void removeBoardEffect(int effectId, Completion done) override {
    calls.push_back("removeBoardEffect " + std::to_string(effectId));
    // The mission gets the completion directly, so it decides when `done` runs.
    world.mission.removeBoardEffect(effectId, std::move(done));
  }

  // Each field that is set adds its own entry. A query with none of the four adds nothing but
  // still completes.
  void playStory(const battle::StoryQuery& q, Completion done) override {
    if (q.wave) calls.push_back("story wave " + std::to_string(*q.wave));
    if (q.postWave) calls.push_back("story postWave " + std::to_string(*q.postWave));
    if (q.preTurn) calls.push_back("story preTurn " + std::to_string(*q.preTurn));
    if (q.postTurn) calls.push_back("story postTurn " + std::to_string(*q.postTurn));
    world.scheduler.later([done] { done(); });
  }
  // True the first time a key is asked for and false afterwards. A test can put a key into
  // `tutorials` beforehand to have it count as seen.
  bool doOnceTutorial(const std::string& key) override { return tutorials.insert(key).second; }
  void showStoryBit(int charId, const std::string& key, Completion closed) override {
    calls.push_back("storyBit " + std::to_string(charId) + " " + key);
    world.scheduler.later([closed] { closed(); });
  }
  void alert(const std::string& message, Completion closed) override {
    calls.push_back("alert " + message);
    world.scheduler.later([closed] { closed(); });
  }

  void showOrderList(const std::vector<battle::ActOrderEntry>&, Completion done) override {
    calls.push_back("showOrderList");
    world.scheduler.later([done] { done(); });
  }
  void showPhaseBanner(const std::string& banner, const std::string& label,
                       Completion closed) override {
    // The quotes keep an empty label visible in the entry.
    calls.push_back("banner " + banner + " '" + label + "'");
    world.scheduler.later([closed] { closed(); });
  }
  void zoomIn(const Character& unit, Completion done) override {
    calls.push_back("zoomIn " + std::to_string(unit.getId()));
    world.scheduler.later([done] { done(); });
  }
  void renderBoss(Character& boss, Completion done) override {
    calls.push_back("renderBoss " + std::to_string(boss.getId()));
    world.scheduler.later([done] { done(); });
  }
  void refreshWaveCounter() override { calls.push_back("waveCounter " + std::to_string(state.wave)); }
  void menuZoomIn(const Character& unit, Completion done) override {
    calls.push_back("menuZoomIn " + std::to_string(unit.getId()));
    world.scheduler.later([done] { done(); });
  }
  void wiggleLookButton(bool on) override { calls.push_back(on ? "wiggle" : "stop wiggle"); }
  // Called by every commit: the test's hook sees each turn end.
  void hideBloodFilter() override {
    calls.push_back("hideBloodFilter");
    // Counted before the hook runs, so the first commit passes 1. The hook runs inside the loop's
    // own call, and what it changes is in place when the loop continues.
    ++commits;
    if (onCommit) onCommit(commits);
  }
  void collectGarbage() override { calls.push_back("collectGarbage"); }

  Character* waitingHero() const override { return waiting; }
  void performAction(Character& unit, Character& target, battle::TurnDone chosen) override {
    calls.push_back("performAction " + std::to_string(unit.getId()) + " on " +
                    std::to_string(target.getId()));
    // Kept, not called: the turn waits until the test calls it with a choice. A second call
    // replaces the first callback.
    focusChosen = std::move(chosen);
  }
  void updateGrid() override { calls.push_back("updateGrid"); }
  // The cell is added only when there is a move: "endAction 20 skip" without one, "endAction 20
  // attack 2,3" with one.
  void endAction(Character& unit, std::optional<BoardCell> move,
                 battle::ActionInfo action) override {
    calls.push_back("endAction " + std::to_string(unit.getId()) + " " + action.action +
                    (move ? " " + std::to_string(move->i) + "," + std::to_string(move->j) : ""));
  }

  void later(std::function<void()> task) override { world.scheduler.later(std::move(task)); }
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    // The wrapper drops the timer event, which the loop's tasks do not take.
    return timers.start(ms, [task = std::move(task)](const platform::TimerEvent&) { task(); });
  }
  void cancelTimer(platform::TimerHandle handle) override { timers.cancel(handle); }

  UnitWorld world;
  Random rulesStream;
  platform::Timers timers;
  battle::TurnState state;
  std::vector<std::string> calls;
  std::set<std::string> tutorials;
  bool weatherMatches = true;
  Character* waiting = nullptr;
  battle::TurnDone focusChosen;
  int commits = 0;
  std::function<void(int)> onCommit;
};

// The log lines written while it lives.
class TurnLogCapture {
 public:
  // Replaces the sink for the whole process and keeps the previous one, which gets no lines
  // meanwhile. Nested captures must end in reverse order, or an outdated sink is put back.
  TurnLogCapture() {
    previous_ = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      // Copied into strings because the views need not outlive the call.
      lines.push_back(std::string(tag) + " " + std::string(message));
    });
  }
  ~TurnLogCapture() { platform::setLogSink(previous_); }
  // The sink holds `this`, so a copy would not receive lines, yet its destructor would restore the
  // previous sink a second time.
  TurnLogCapture(const TurnLogCapture&) = delete;
  TurnLogCapture& operator=(const TurnLogCapture&) = delete;
  // Finds `text` anywhere in "tag message", unlike the scene's count(), and counts a line once
  // however often it occurs there.
  std::size_t count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  std::vector<std::string> lines;

 private:
  platform::LogSink previous_;
};

// One objective, as a mission file lists it.
inline battle::Objective objective(int type, std::optional<int> waves = std::nullopt) {
  battle::Objective o;
  o.type = type;
  // Left out, this passes on an empty optional and not 0.
  o.waves = waves;
  return o;
}

}  // namespace vostrel::testing
