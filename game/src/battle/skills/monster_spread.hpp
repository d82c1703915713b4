#pragma once
// How a monster's attack skill reaches further units: up to eight others, unscaled damage,
// moves only for the units that can be moved, chains through every non-ally.
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/spread_common.hpp"
#include "battle/units/unit_presenter.hpp"

namespace vostrel::battle::skills::monster {

inline constexpr std::size_t kMaxOthers = 8;

struct DamageOptions {
  bool includeOriginalTarget = false;
  std::optional<double> damage;  // none: the attack's damage
  std::optional<std::string> kind;
};

// The primary target first when the option asks for it, then every other list unit.
const std::vector<Character*>& manyDamage(Character* primary, const std::vector<Character*>& list,
                                          ActionResults& results, const DamageOptions& options);

// As the hero copy, serving up to eight other units.
std::vector<Character*> manyMakeStatus(Status status, Character* primary,
                                       std::vector<Character*>& list,
                                       const platform::Json& options, Completion done);

struct InteractionOptions {
  std::optional<std::string> kind;
  std::optional<Cell> from;  // none: the interaction's own origin
};

// Entries only for the units that can be moved; every other list unit, and a primary target
// met in the list unmoved, shows "Immovable". Returns the others handled.
std::vector<Character*> splashInteraction(UnitPresenter& presenter, Interaction interaction,
                                          Character& source, Character* primary,
                                          std::vector<Character*>& list, ActionResults& results,
                                          const InteractionOptions& options);

// Grows the chain depth-first through zones of control with every unit not allied with the
// acting unit, objects included.
void searchZocCharacter(const Character& source, Character& start, std::vector<Character*>& chain);

}  // namespace vostrel::battle::skills::monster
