#pragma once
// The skills items trigger in battle: the actives of usable items (C::SKILLS::ITEM + item id)
// and the passives of worn gear (C::SKILLS::GEAR + item id). An active scales with the item's
// `input` (1 to 3) through the per-input tables of its spec; a passive runs at every refresh
// of its wearer and changes nothing further once it has taken hold.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/skills/attack_hero.hpp"
#include "battle/skills/skill_spec.hpp"
#include "battle/units/character.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle::skills {

// What the entries show through; outlives the table.
struct ItemSkillServices {
  UnitPresenter& presenter;
};

// The family table: 23 item actives and 4 gear passives. A second registration of an id
// raises DuplicateKey ("DUPE KEY:" + id).
SkillTable itemSkills(const ItemSkillServices& services);

void addItemCareSkills(SkillTable& table, const ItemSkillServices& services);
void addItemGrenadeSkills(SkillTable& table, const ItemSkillServices& services);
void addItemSmokeSkills(SkillTable& table, const ItemSkillServices& services);
void addGearPassives(SkillTable& table, const ItemSkillServices& services);

// What every listed unit of an area blast takes; absent fields take 0, 0 and NORMAL.
struct AreaDamageOptions {
  std::optional<double> damage;
  std::optional<double> piercing;
  std::optional<std::string_view> kind;  // C::DAMAGE::KINDS
};

// One entry for every unit on the cell and its eight neighbours: the centre first, then
// clockwise from the cell above. Cells off the board and empty cells are skipped; the user,
// its allies and objects count like any other unit. `viewer` only reads the board.
DamageList getAreaDamageList(const Character& viewer, Cell centre,
                             const AreaDamageOptions& options);

// The neighbours of the cell on the board, in the fixed order above; a seed of 0 or more
// shuffles them with a generator of their own, so one seed always gives one order and the
// battle's streams are untouched. A negative seed keeps the fixed order.
std::vector<Cell> getCanCreateBoardEffectPosition(const Character& viewer, Cell centre,
                                                  long long seed);

// The smoke's seed: the unit's action count, the column and the row written out one after
// the other and read as one number (7 actions at (3, 2) give 732).
long long smokeSeed(int totalActions, Cell cell);

// The item's input as a table row, 1 to 3; anything else is clamped and logged as "WARN".
int itemInput(const Effect& effect);
// The value of the spec's per-input table (e.g. "rangeTable") at the item's input.
double inputValue(const Effect& effect, std::string_view table);

}  // namespace vostrel::battle::skills
