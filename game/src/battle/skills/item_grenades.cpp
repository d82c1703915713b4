// The grenades: the plain one, which blasts the unit on its cell (or an invisible carrier laid
// on an empty cell), and the gas and blast grenades that hit a 3x3 area with a kind and a
// status of their own, walked from one table.
#include <array>
#include <optional>
#include <string_view>

#include "battle/skills/item_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"
#include "platform/log.hpp"

namespace vostrel::battle::skills {

namespace {

using namespace item;
namespace DK = C::DAMAGE::KINDS;

// The id the plain grenade is registered under. It has no row in areaGrenadeRows, because it
// follows its own path through grenade.
constexpr int kGrenade = 3900;
constexpr int kCarrierCharId = 20090;  // the grenade's invisible 1-HP carrier
constexpr double kCarrierHealth = 1;
constexpr double kAcidDefenseFactor = 0.9;
constexpr int kAcidTurns = 1;

// The centre, then its neighbours clockwise from the cell above.
constexpr std::array<Cell, 9> kAreaOffsets{
    {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

// What an area grenade does to each unit it lists, before any damage is dealt.
enum class AreaAfterEffect { None, AcidDelta, Make, Remove };

// One row drives one area grenade: kind and piercing go into every damage entry, after selects the
// branch in afterBlast. Rows with None or AcidDelta leave status at its default, which those
// branches do not read.
struct AreaGrenadeRow {
  int itemId;
  std::string_view kind;
  double piercing;
  AreaAfterEffect after;
  Status status = Status::Amnesia;  // for Make and Remove
};

// The rows are a function-local static so that their addresses hold for the rest of the run.
// addItemGrenadeSkills keeps pointers to them and areaGrenade captures one by reference until a
// cell is chosen, so a table returned by value would leave both dangling.
const std::array<AreaGrenadeRow, 9>& areaGrenadeRows() {
  using A = AreaAfterEffect;
  static const std::array<AreaGrenadeRow, 9> kRows{{
      {3903, DK::NORMAL, 50, A::None},
      {3904, DK::ACID, 33, A::AcidDelta},
      {3905, DK::FIRE, 33, A::Make, Status::Burn},
      {3906, DK::ICE, 33, A::Make, Status::Cold},
      {3907, DK::SONIC, 33, A::Remove, Status::SonarVision},
      {3908, DK::ELECTRIC, 33, A::None},
      {3909, DK::ORGANIC, 33, A::Make, Status::Poison},
      {3910, DK::PSYCHIC, 5, A::Make, Status::Intoxicate},
      {3911, DK::PSYCHIC, 5, A::Make, Status::Intoxicate},
  }};
  return kRows;
}

// Both kinds of grenade look up "rangeTable" and "damageTable" by name through inputValue, so the
// spec has to carry both; a table that cannot be read counts as 0.
SkillSpec grenadeSpec() {
  SkillSpec spec = itemSpec();
  spec.rangeTable = kRangeTable;
  spec.damageTable = kDamageTable;
  return spec;
}

// With the table 2, 3, 4 an input of 2 reads the second value, so the cell may be picked at range
// 3.
int pickRange(const Effect& effect) { return static_cast<int>(inputValue(effect, "rangeTable")); }

// The damage is read before the selection opens, and the user and results are held as pointers
// because the callbacks may run after this function has returned; both must still be alive then.
// Each branch ends in one done(), including a cancelled selection, which adds no entry.
void grenade(UnitPresenter&, SkillCall& call, Completion done) {
  Character* user = &call.source;
  ActionResults* results = &call.results;
  const double damage = inputValue(call.effect, "damageTable");
  user->selectAny(pickRange(call.effect),
                  [user, results, damage, done](std::optional<Cell> cell, Character* unit) {
                    if (!cell) return done();
                    if (unit) {
                      results->damageList.push_back(explosiveOn(*unit, damage));
                      return done();
                    }
                    // A damage entry needs a unit as its target, and an empty cell has none, so
                    // the carrier stands in for it.
                    TokenSpec carrier;
                    carrier.charId = kCarrierCharId;
                    carrier.i = cell->x;
                    carrier.j = cell->y;
                    carrier.health = kCarrierHealth;
                    // The entry can only be made once the carrier exists, so done waits for this
                    // callback; calling it earlier would complete the skill with no blast in the
                    // results.
                    user->addUnitToken(carrier, [results, damage, done](Character* placed) {
                      if (!placed) {
                        platform::log("WARN", "Skill:grenade no carrier could be placed");
                        return done();
                      }
                      DamageEntry blast = explosiveOn(*placed, damage);
                      blast.isVisible = false;  // the carrier's own number is not shown
                      results->damageList.push_back(std::move(blast));
                      done();
                    });
                  });
}

// Runs once for each entry of the area list. No completion is passed to make or remove, so the
// skill does not wait for these changes. A unit changed here already has its damage entry, whose
// values are not altered.
void afterBlast(const AreaGrenadeRow& row, Character& unit) {
  switch (row.after) {
    case AreaAfterEffect::None:
      return;
    case AreaAfterEffect::AcidDelta:
      // 0.9 takes a tenth off, the same form hugBear computes for a value of 10: (100 - 10) / 100.
      unit.makeDelta({{"defenseFactor", kAcidDefenseFactor}, {"duration", kAcidTurns}});
      return;
    case AreaAfterEffect::Make:
      unit.make(row.status);
      return;
    case AreaAfterEffect::Remove:
      unit.remove(row.status);
      return;
  }
}

// The row is captured by reference and must therefore be one from the static table, while the
// options are copied into the callback. The second callback argument is ignored: the blast finds
// its units from the cell alone, so an occupied and an empty centre are treated alike.
void areaGrenade(const AreaGrenadeRow& row, SkillCall& call, Completion done) {
  Character* user = &call.source;
  ActionResults* results = &call.results;
  const AreaDamageOptions options{
      .damage = inputValue(call.effect, "damageTable"), .piercing = row.piercing, .kind = row.kind};
  user->selectAny(pickRange(call.effect),
                  [&row, user, results, options, done](std::optional<Cell> cell, Character*) {
                    if (!cell) return done();
                    // The list may be empty when nobody stands in the area; nothing is appended
                    // then and the skill still completes.
                    const DamageList area = getAreaDamageList(*user, *cell, options);
                    // Entries are copied rather than moved, since the loop below still reads their
                    // targets from area.
                    results->damageList.insert(results->damageList.end(), area.begin(), area.end());
                    for (const DamageEntry& entry : area) afterBlast(row, *entry.target);
                    done();
                  });
}

}  // namespace

DamageList getAreaDamageList(const Character& viewer, Cell centre,
                             const AreaDamageOptions& options) {
  const std::vector<Character*> tokens = viewer.getAllTokens();
  DamageList out;
  // The outer loop runs over cells, so entries come out in offset order, and units sharing a cell
  // follow the order of getAllTokens. Around (3, 2) the cells are (3, 2), (3, 1), (4, 1) and so
  // on, ending at (2, 1).
  for (const Cell offset : kAreaOffsets) {
    const Cell cell{centre.x + offset.x, centre.y + offset.y};
    if (viewer.isOutOfField(cell.x, cell.y)) continue;
    for (Character* unit : tokens) {
      // A unit that is off the board has no cell, which compares unequal to any cell, so it is
      // left out.
      if (unit->getCell() != cell) continue;
      DamageEntry entry;
      entry.target = unit;
      entry.damage = options.damage.value_or(0);
      entry.piercing = options.piercing.value_or(0);
      entry.kind = std::string(options.kind.value_or(DK::NORMAL));
      out.push_back(std::move(entry));
    }
  }
  return out;
}

void addItemGrenadeSkills(SkillTable& table, const ItemSkillServices& services) {
  registerItem(table, services, skill_ids::item(kGrenade), grenadeSpec(), grenade);
  for (const AreaGrenadeRow& row : areaGrenadeRows()) {
    // Points at the element in the static table, not at the loop variable's scope, so it stays
    // valid after the loop when the skill is used.
    const AreaGrenadeRow* held = &row;
    registerItem(table, services, skill_ids::item(row.itemId), grenadeSpec(),
                 [held](UnitPresenter&, SkillCall& call, Completion done) {
                   areaGrenade(*held, call, std::move(done));
                 });
  }
}

}  // namespace vostrel::battle::skills
