#pragma once
// An entry of an action's damage list: one hit, heal, message, status or move for the damage
// resolution to carry out, and the token moves an interaction plans. Producers set only what
// they mean; an absent field takes the acting unit's default when the list is resolved.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/status_names.hpp"
#include "core/grid_geometry.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

// One token move: where the unit ends (its own cell when it stays) and what it takes on arrival.
struct InteractionMove {
  int targetId = 0;
  Cell position;
  std::optional<Cell> occupiedPosition;  // first move of a crash into a unit: that unit's cell
  std::optional<int> damage;             // collision damage
  bool teleport = false;                 // put on the cell at once, with a white flash

  static InteractionMove to(int targetId, Cell position) {
    InteractionMove m;
    m.targetId = targetId;
    m.position = position;
    return m;
  }
  bool operator==(const InteractionMove&) const = default;
};

// Carried out in list order; empty means nothing happens.
using Interactions = std::vector<InteractionMove>;

// A status to make on the target, with the record to make it with.
struct PostEffect {
  Status status = Status::Amnesia;
  platform::Json options = platform::Json::object();
  // The name as the data wrote it, first letter upper-cased, when it names no status.
  std::optional<std::string> unknown;

  // By a name held in data (its first letter may be lower case).
  static PostEffect named(std::string_view name, platform::Json options);
};

struct MessageOptions {
  std::optional<std::string> color;
};

struct DamageEntry {
  Character* target = nullptr;  // borrowed; every entry names one
  bool done = false;            // resolved (or replaced by a skill)
  std::optional<double> damage;
  std::optional<double> damageRatio;  // a share of the target's current hit points
  std::optional<double> heal;
  std::optional<std::string> kind;        // C::DAMAGE::KINDS
  std::optional<std::string> damageKind;  // an explosion's kind; wins over `kind`
  std::optional<double> damageBonus;
  std::optional<double> damageMultiplier;
  std::optional<double> piercing;  // percent
  std::optional<double> lethal;    // percent
  std::optional<double> attackDampening;
  bool ignoreDamageRange = false;
  std::optional<bool> isVisible;  // false hides the number
  bool explosive = false;
  bool isExplodeRangeDamage = false;
  std::optional<Interactions> interaction;
  std::optional<std::string> message;
  std::optional<MessageOptions> options;
  std::optional<std::string> color;
  std::optional<PostEffect> postEffect;
  std::optional<Cell> shakePosition;
  Character* movedToken = nullptr;
  bool isMiss = false, isBlock = false, isCounter = false, isFumble = false;
};

using DamageList = std::vector<DamageEntry>;

}  // namespace vostrel::battle
