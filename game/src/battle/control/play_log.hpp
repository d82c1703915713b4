#pragma once
// What closes or frames a turn: the play log of committed actions, the commit that starts the
// next turn, the idle hint that wiggles the side menu's look button when the player has left
// the game waiting, and the focus command for the waiting hero.
#include <functional>
#include <optional>
#include <variant>

#include "battle/control/turn_loop_host.hpp"
#include "battle/units/action_records.hpp"
#include "model/mission_scene.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"

namespace vostrel::battle {

// The action as the log keeps it: a plain record whose `source` and `target` are unit ids
// (`target` absent without one).
platform::Json playLogAction(const ActionInfo& action);

// An action's `results` record read back as the action keeps them: {"interaction"} as
// InteractResults, any other record as MinigameResults under the log's field names (a field
// absent or of the wrong type keeps its default). Nothing for what is not a record.
std::variant<std::monostate, MinigameResults, InteractResults> readPlayLogResults(
    const platform::Json& results);

// A move as the log keeps it: the two-element list [i, j].
platform::Json playLogMove(const BoardCell& move);
// A logged move read back: the list [i, j], or the record {i, j} that older logs hold. None
// for an entry without a move or with anything else.
std::optional<BoardCell> readPlayLogMove(const platform::Json& logged);

// Appends [move or null, the action with ids] and marks the action as logged, with its ids.
// An action logged before is an error ("probably action completed twice"): nothing is
// appended, and false is returned.
bool appendPlayLog(platform::Json& playLog, const std::optional<BoardCell>& move,
                   ActionInfo& action);

// Logs the turn, hides the blood filter, collects garbage, then `next` starts the next turn.
// A turn committed twice is logged once and still moves on.
void commitTurn(TurnLoopHost& host, const std::optional<BoardCell>& move, ActionInfo& action,
                const std::function<void()>& next);

// The side menu's look button starts wiggling after the player has waited kIdleMs.
class IdleHint {
 public:
  static constexpr double kIdleMs = 7000;

  explicit IdleHint(TurnLoopHost& host) : host_(host) {}
  IdleHint(const IdleHint&) = delete;
  IdleHint& operator=(const IdleHint&) = delete;
  ~IdleHint() { stopZoomTimer(); }

  // While a hint is pending or shown: the wiggle stops and the timer is cancelled.
  void stopZoomTimer();
  // Stops, then waits kIdleMs again.
  void restartZoomTimer();
  bool pending() const { return !timer_.empty(); }

 private:
  TurnLoopHost& host_;
  platform::TimerHandle timer_;  // kept after it fired, until stopped
};

// The focus command: the waiting hero acts on itself (its focus menu); what it picks goes,
// after the grid is redrawn, to its endAction. Nothing without a waiting hero.
void performFocus(TurnLoopHost& host);

}  // namespace vostrel::battle
