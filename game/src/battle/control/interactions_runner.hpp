#pragma once
// Carries out the token moves of an interaction (a push, rush, pull, drag, throw, swap or
// swing, or the units a trigger's token shoves aside) and gives back the damage entries they
// cause: falls into holes, collisions and, when asked, what the landing cells do to a unit.
// Every named unit is lifted off the board before the first move, so units may trade cells.
#include "battle/control/battle_presenter.hpp"
#include "battle/units/board_queries.hpp"
#include "battle/units/damage_entry.hpp"
#include "battle/units/mission_services.hpp"

namespace vostrel::battle {

// The battle scene's parts the moves need; all outlive the moves.
struct InteractionUses {
  MissionServices& mission;
  BoardQueries& board;
  BattlePresenter& presenter;
};

// What a fall into a hole costs: a share of the current hit points, practically all light
// wounds (lethal is on the 0 to 100 scale).
inline constexpr double kFallDamageRatio = 0.2;
inline constexpr double kFallLethal = 0.2;
// A collision counts the target's defence in full.
inline constexpr double kCollisionPiercing = 0;
inline constexpr double kCollisionLethal = 25;

// Runs the moves in list order, passing over a unit that has left the battle, and calls
// `done` once with the entries made (an empty list when there was nothing to do). A fallen
// unit's fall goes on playing after `done`.
void interactCharacters(const InteractionUses& uses, const Interactions& moves, bool boardEffect,
                        MovesDone done);

}  // namespace vostrel::battle
