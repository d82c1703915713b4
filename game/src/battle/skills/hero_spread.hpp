#pragma once
// How a hero's attack skill reaches further units. V (the skill's value) caps how many are
// served and scales the splash damage.
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/spread_common.hpp"
#include "battle/units/unit_presenter.hpp"

namespace vostrel::battle::skills::hero {

struct DamageOptions {
  bool includeOriginalTarget = false;
  std::optional<std::string> kind;
};

// Every unit of the list (the primary target only with the option, at its place) gets an
// extra entry with the ceiling of the attack's damage times V / 100.
const std::vector<Character*>& manyDamage(Character* primary, const std::vector<Character*>& list,
                                          double value, ActionResults& results,
                                          const DamageOptions& options = {});

// Sorts the list by hit-point ratio, makes the status on up to V - 1 other units with the
// options and no callback, then on the primary target carrying `done`. Returns the others.
std::vector<Character*> manyMakeStatus(Status status, Character* primary,
                                       std::vector<Character*>& list, double value,
                                       const platform::Json& options, Completion done);

// Plans the interaction from the acting unit's cell on the primary target and up to V - 1
// other units (lowest hit-point ratio first); each gets a plain entry with `damage`, `kind`
// and its moves. The others that cannot be moved show "Immovable". Returns the others.
std::vector<Character*> splashInteraction(UnitPresenter& presenter, Interaction interaction,
                                          Character& source, Character* primary,
                                          std::vector<Character*>& list, double value,
                                          ActionResults& results, const std::string& kind,
                                          double damage);

// Grows the chain through zones of control from `start`, depth-first, following the start
// unit's own side; a neutral start gets no links.
void searchZocCharacter(Character& start, std::vector<Character*>& chain);

}  // namespace vostrel::battle::skills::hero
