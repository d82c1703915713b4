#pragma once
// The clean-up after an action, run twice by the action pipeline (after the second combat pass
// and after the board damage): it removes what the action finished, in the scene's unit order
// of that moment. A knocked-out unit leaves its drop (a poison, toxic or confusing cloud, or a
// reward) and its rebirth spawns, fires its trigger and plays its knock-out; a unit with Retire
// leaves from an edge column when nobody flanks it; a unit whose escape is due leaves; a broken
// wall fires its trigger and goes. Then the action's summons are placed, each once across both
// clean-ups.
//
// The walk goes on while the triggers and presentations it started play, but the summons and
// the completion wait for all of them, and for the pause that gives them time (2000 ms after a
// removal, else 0 ms): nothing of one unit's leaving overlaps the team sync that follows.
#include <memory>
#include <optional>

#include "battle/control/action_cleanup_host.hpp"
#include "battle/units/action_results.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// The token spec `addToken` takes for a summon (its cell given apart).
platform::Json summonSpec(const SummonRecord& summon);
// A rebirth spawn or any token spec as a summon record: charId, level and team typed, the rest
// kept as it is.
SummonRecord summonOf(const platform::Json& spec);

// When the unit has Rebirth, each of its spawns joins the summons on `cell` (the unit's own
// without one); a Rebirth without spawns is logged as "ERROR" and adds nothing.
void testRebirth(const Character& unit, ActionResults& results,
                 std::optional<Cell> cell = std::nullopt);

class ActionCleanup {
 public:
  static constexpr int kRemovalPauseMs = 2000;
  static constexpr int kHeroFadeMs = 1500;
  static constexpr int kSummonFlashMs = 300;
  static constexpr int kFirstColumn = 1;

  explicit ActionCleanup(ActionCleanupHost& host) : host_(host) {}
  ActionCleanup(const ActionCleanup&) = delete;
  ActionCleanup& operator=(const ActionCleanup&) = delete;
  ~ActionCleanup();

  // `target` may be none; `results` is borrowed until `done`, which runs once.
  void doCleanup(Character& unit, Character* target, ActionResults& results, Completion done);

 private:
  struct Run;
  using RunPtr = std::shared_ptr<Run>;

  void walk(const RunPtr& run, std::size_t at);
  // The next unit, on a fresh timer tick.
  void walkOnLater(const RunPtr& run, std::size_t at);
  void knockOut(const RunPtr& run, Character& fallen, std::size_t at);
  void leaveByDrop(const RunPtr& run, Character& fallen, std::size_t at);
  void removeFallen(const RunPtr& run, Character& fallen, std::size_t at);
  bool mayRetire(const Character& unit) const;
  void leave(const RunPtr& run, Character& unit, std::size_t at);
  void walkWalls(const RunPtr& run, std::size_t at);
  void pause(const RunPtr& run);
  // A trigger or presentation the clean-up waits for before its summons.
  Completion sideTask(const RunPtr& run);
  void tryPlaceSummons(const RunPtr& run);
  void placeSummon(const RunPtr& run, std::size_t at);
  std::optional<Cell> summonCell(const Run& run, const SummonRecord& summon) const;

  ActionCleanupHost& host_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vostrel::battle
