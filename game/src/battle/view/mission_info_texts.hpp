#pragma once
// The mission info card's texts and counts, as pure functions of the scene's fields: the
// objective's lines, the weather, wind and temperature lines with their notes, the boost
// counts the heroes start with, and the moon's label and picture.
#include <array>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::battle {

struct ObjectiveLines {
  std::string type;  // the large line: "COVER UP", "EMERGENCY", "SURVIVAL", "SPECIAL"
  std::string sub;
  bool hint = false;  // the sub line is a puzzle's hint: smaller and left-aligned
  bool operator==(const ObjectiveLines&) const = default;
};

// By the first objective's `type`; an unknown type reads as a normal mission. `waveLast` is the
// number of waves the mission file lists.
ObjectiveLines objectiveLines(const platform::Json& objective, int waveLast);

// A condition line: its label and value, and the note under it ("" for none).
struct ConditionLine {
  std::string text;
  std::string note;
  bool operator==(const ConditionLine&) const = default;
};

ConditionLine weatherLine(const platform::Json& weatherSpec);
ConditionLine windLine(const platform::Json& weatherSpec);
ConditionLine temperatureLine(const platform::Json& weatherSpec);

// The four good boost kinds as the card shows them, indexed by kind - 1 (attack, defense,
// health, speed). Each starts at 1; a stage boost +k adds one to kind k, -k takes one away;
// every timed boost whose key reads as a kind adds one. Other values change nothing.
using BoostCounts = std::array<int, 4>;
BoostCounts missionBoostCounts(const platform::Json& stageBoosts, const platform::Json& timeBoosts);

// The order the card's icons stand in: attack, defense, speed, health.
inline constexpr std::array<int, 4> kCardBoostOrder{1, 2, 4, 3};
std::array<int, 4> inCardOrder(const BoostCounts& counts);

struct MoonLine {
  std::string text;  // "   MOON " and the label
  int picture = 1;   // of the asset class "moon"
  bool warned = false;  // the phase was absent or outside 1 to 8
  bool operator==(const MoonLine&) const = default;
};

inline constexpr int kMoonPhases = 8;  // 1 new, 5 full

// Full and new by the moon rule; any other moon is waxing for phases 1 to 4 and waning for 5
// to 8. A bad phase shows picture 1 for a new moon, 5 for a full one, 3 otherwise, and is
// logged as "WARN".
MoonLine moonLine(const platform::Json& weatherSpec);

}  // namespace vostrel::battle
