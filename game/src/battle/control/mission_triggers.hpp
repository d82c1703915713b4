#pragma once
// A mission's numbered triggers: one-shot or repeating effects a mission file scripts its
// battle with. activateTrigger tests a trigger's filters and counters against the unit that set
// it off, performs its one effect (the first effect key present, in a fixed order) and then
// follows its chain. The records are the battle's own copies: their counters and flags change
// as the battle goes, and they start again from the mission file at every set-up.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/battle_presenter.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/mission_triggers_host.hpp"
#include "battle/units/board_queries.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// The trigger records by their whole-number ids; each carries its own id as `triggerId`.
using TriggerMap = std::map<int, platform::Json>;

// The mission file's `triggers` with their keys read as numbers. A key that is no whole number,
// or a record that is no record, is dropped with a "WARN".
TriggerMap readTriggers(const platform::Json& missionTriggers);

// The battle scene's parts the triggers use; all outlive the triggers.
struct TriggerUses {
  MissionTriggersHost& host;
  BoardQueries& board;
  BattlePresenter& presenter;
  Dialogs& dialogs;
};

class MissionTriggers {
 public:
  // Past this many chained steps a chain is taken for a cycle and stopped.
  static constexpr int kMaxChainDepth = 32;
  // Trigger damage: all of it serious, defence ignored, unless the entry says otherwise.
  static constexpr double kDefaultDamage = 9999;
  static constexpr double kDefaultLethal = 100;
  static constexpr double kDefaultPiercing = 100;
  static constexpr double kEndPauseMs = 1000;  // after a victory, a failure or new music
  static constexpr int kRemoveFadeMs = 300;
  static constexpr const char* kSecretAreaText = "A secret area was unlocked";
  static constexpr const char* kOccupiedText = "Target area is occupied";

  MissionTriggers(TriggerUses uses, TriggerMap triggers);
  MissionTriggers(const MissionTriggers&) = delete;
  MissionTriggers& operator=(const MissionTriggers&) = delete;
  ~MissionTriggers();

  // Runs the trigger set off by `character` (none: a wall, a story, no unit at all);
  // `onComplete` once, when it and its chain have finished or it declined to act.
  void activateTrigger(int triggerId, Character* character, Completion onComplete);
  // The records that carry `timer`.
  std::vector<const platform::Json*> getTimeTriggers() const;

  const TriggerMap& triggers() const { return triggers_; }
  platform::Json* find(int triggerId);

  // One activation on its way: what its effect and its finish need.
  struct Run {
    int triggerId = 0;
    Character* unit = nullptr;
    int depth = 0;
    Completion done;
  };
  // An effect handler: `ended` is the trigger's finish; `run.done` skips it.
  using Effect = void (MissionTriggers::*)(platform::Json& record, const platform::Json& value,
                                           const Run& run, Completion ended);

 private:
  void activate(Run run);
  // True when the filters let the unit through (a warning is logged when they cannot tell).
  bool passesFilters(const platform::Json& record, const Character* unit) const;
  // Raises or lowers the counters; true when the trigger acts this time.
  bool countsDown(platform::Json& record) const;
  void finish(platform::Json& record, const Run& run);
  void chain(const platform::Json& record, const Run& run);

  // --- the effects, in the order their keys are looked up
  void alert(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void banner(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void choose(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void story(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void sound(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void bgm(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void fx(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void turnOff(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void turnOn(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void switchOnOff(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void victory(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void failure(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void tokens(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void damage(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void remove(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void alter(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void teleport(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void forceNextMission(platform::Json&, const platform::Json& value, const Run&,
                        Completion ended);
  void chooseNextMission(platform::Json&, const platform::Json& value, const Run&,
                         Completion ended);
  void teamSync(platform::Json&, const platform::Json& value, const Run&, Completion ended);
  void reward(platform::Json&, const platform::Json& value, const Run&, Completion ended);

  struct TokensRun;
  void placeNext(std::shared_ptr<TokensRun> placing, Completion ended);
  void afterPlacing(std::shared_ptr<TokensRun> placing, Completion ended);
  void removeNext(std::shared_ptr<const platform::Json> entries, std::size_t at,
                  Completion ended);
  void teleportIn(Character& unit, Cell to, Completion ended);

  // The unit of `target` ({id} or {i, j}), else the unit that set the trigger off.
  Character* targetOf(const platform::Json& record, Character* unit) const;
  // Sets a named trigger's `off` with the change; a missing one is logged.
  void setOff(const platform::Json& value, bool (*change)(bool off));
  void after(double ms, std::function<void()> task);

  TriggerUses uses_;
  TriggerMap triggers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vostrel::battle
