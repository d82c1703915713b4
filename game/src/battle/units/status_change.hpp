#pragma once
// The report a status gives when it is made and at each per-turn update: what it does to the
// unit this turn, each field copied from its record and absent when the record has none.
#include <optional>
#include <string>

#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

struct StatusChange {
  std::optional<double> damage, damageRatio;
  std::optional<std::string> dKind;  // the record's damageKind
  std::optional<double> damageBonus, damageMultiplier, piercing, lethal, healing;
  std::optional<std::string> hKind;

  bool operator==(const StatusChange&) const = default;
  static StatusChange of(const platform::Json& record);
};

// Made and updated statuses complete with their report, or with nothing when they give none.
using StatusDone = BasicCompletion<std::optional<StatusChange>>;

}  // namespace vostrel::battle
