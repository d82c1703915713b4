#pragma once
// What both attack families share when one skill reaches several units: the extra entry made
// from the attack's own entry, the order by hit-point ratio, the forced interactions, and
// applyToAll.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/units/action_results.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle::skills {

// A new entry for `target` holding every field of the attack's entry (done false), for the
// caller to give its own damage, kind and the rest.
DamageEntry extraEntry(const ActionResults& results, Character& target);
// Lowest hit-point ratio first; equal ratios keep their order.
void sortByHpRatio(std::vector<Character*>& list);

// The forced interactions a skill may plan on a unit.
enum class Interaction { Push, Rush, Pull, Drag, Swing, Swap };
// "Push", "Rush", ... ; nothing for another name.
std::optional<Interaction> interactionNamed(std::string_view name);
// The acting unit's forced test of the interaction on the unit and, when it passes, the
// planned moves. The cell-taking ones are asked from `from` (the acting unit's own cell
// without one); the others take no cell.
std::optional<Interactions> forcedInteraction(Character& source, Interaction interaction,
                                              Character& target, std::optional<Cell> from);

using PerUnit = std::function<void(Character& unit, Completion done)>;
// Sorts the list by hit-point ratio, runs `each` on every unit but the primary target without
// a completion, then on the primary target with `done` (at once when there is none).
void applyToAll(Character* primary, std::vector<Character*>& list, const PerUnit& each,
                Completion done);

// Sorts the list by hit-point ratio and makes the status on up to `others` units of it besides
// the primary target, without a completion, then on the primary target with `done` (at once
// when there is none). Gives the other units served.
std::vector<Character*> makeStatusOnMany(Status status, Character* primary,
                                         std::vector<Character*>& list,
                                         const platform::Json& options, std::size_t others,
                                         Completion done);

// A status make's report, dropped, for a caller that only waits for the make.
StatusDone afterStatus(Completion done);

}  // namespace vostrel::battle::skills
