#pragma once
// The board's effect tokens as the units read and write them, and the spec a unit hands the
// scene to lay one. The board owns the live tokens; units borrow them.
#include <optional>
#include <string>
#include <variant>

namespace vostrel::battle {

// A fire's or a trap's damage kind (C::DAMAGE::KINDS), or a code: the status a smoke carries
// (C::STATUS), the kind of a boost token (C::BOOSTS::KINDS).
using SubKind = std::variant<std::monostate, int, std::string>;

struct BoardEffect {
  int id = 0;
  int effectsKind = 0;  // C::BOARD_EFFECTS::KINDS
  SubKind subKind;
  int i = 0, j = 0;
  std::optional<double> damage, damageRatio;
  double damageBonus = 0, damageMultiplier = 1;
  std::optional<double> lethal, piercing;  // percent
  std::string damageKind;
  std::string color;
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
};

struct BoardEffectSpec {
  int effectsKind = 0;
  std::optional<int> i, j;  // the laying unit's cell when absent
  std::optional<int> waves;
  std::string color = "orange";
  std::optional<int> ornerId;
  std::optional<int> delayMs;  // before a smoke or fire starts its animation
  SubKind subKind;
  std::optional<double> damage, damageRatio, damageBonus, damageMultiplier, lethal, piercing;
  std::optional<std::string> damageKind;
  std::optional<int> team;
  bool once = false;
  std::optional<int> trapId;
  bool isWeak = false;
};

// The token the board builds from a spec at a cell: a fire's and a trap's defaults filled in.
BoardEffect makeBoardEffect(const BoardEffectSpec& spec, int id, int i, int j);

// Whether the effect is a smoke cloud carrying that status code.
bool isCloud(const BoardEffect& effect, int statusCode);
// The text of a fire's or trap's sub-kind; empty for a code or none.
std::string subKindText(const BoardEffect& effect);

}  // namespace vostrel::battle
