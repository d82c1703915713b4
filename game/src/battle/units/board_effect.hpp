#pragma once
// The board's effect tokens as the units read and write them. A unit hands the scene a
// BoardEffectSpec to lay one. The board owns the live tokens; units borrow them.
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/board_effect_spec.hpp"

namespace vostrel::battle {

struct BoardEffect {
  int id = 0;
  int effectsKind = 0;  // C::BOARD_EFFECTS::KINDS
  SubKind subKind;
  int i = 0, j = 0;
  std::optional<double> damage, damageRatio;
  double damageBonus = 0, damageMultiplier = 1;
  std::optional<double> lethal, piercing;  // percent
  std::string damageKind;
  std::string color;        // palette name, the tint a fire's burn carries
  std::optional<int> team;  // who laid a trap; neutral when absent
  bool activated = false;   // a trap that went off, seen by all
  bool once = false;        // removed after it acts once
  int trapId = 0;           // the item image of a trap
  std::optional<int> waves;  // wave turns left
  double alpha = 1;
  bool isVisible = true;
  std::optional<int> ornerId;  // the unit that laid it
  int num = 1;                 // boosts a boost token holds
  bool isWeak = false;         // a wall an explosion breaks
  bool isBroken = false;       // a broken wall, for the controller to remove
  std::optional<double> aiTargetPriority;  // a lure for the AI
  std::vector<int> attractList;            // the unit ids it lures; all without a list
  std::optional<int> proxyLink;            // the proxy token whose turn it answers
};

// The token the board builds from a spec at a cell, with the kind's defaults filled in.
BoardEffect makeBoardEffect(const BoardEffectSpec& spec, int id, int i, int j);

// Whether the effect is a smoke cloud carrying that status code.
bool isCloud(const BoardEffect& effect, int statusCode);
// The text of a fire's or trap's sub-kind; empty for a code or none.
std::string subKindText(const BoardEffect& effect);

}  // namespace vostrel::battle
