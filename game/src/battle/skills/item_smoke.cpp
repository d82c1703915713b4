// The smoke grenades: smoke on the chosen cell and on up to a few of its neighbours, the
// neighbours drawn in an order that follows only from the user's action count and the cell.
// The bigger one also blasts the cell first (through a visible carrier when it is empty).
#include <array>
#include <optional>
#include <string>

#include "battle/skills/item_skill_kit.hpp"
#include "battle/units/skill_ids.hpp"
#include "core/random.hpp"
#include "platform/log.hpp"

namespace vostrel::battle::skills {

namespace {

using namespace item;

constexpr int kSmokeGrenade = 2500, kBlastSmokeGrenade = 4000;
constexpr int kSmokeRange = 3;
constexpr int kSmokeCarrierCharId = 20010;
constexpr double kCarrierHealth = 1;

// Clockwise from the cell above.
constexpr std::array<Cell, 8> kNeighbourOffsets{
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

SkillSpec smokeSpec(bool blasts) {
  SkillSpec spec = itemSpec();
  spec.smokeTable = kSmokeTable;
  spec.waveTable = kWaveTable;
  if (blasts) spec.damageTable = kDamageTable;
  return spec;
}

// The laid effect lasts the board's fixed three waves; the per-input count is not read.
void smokeOn(Character& user, Cell cell) {
  BoardEffectSpec smoke;
  smoke.effectsKind = C::BOARD_EFFECTS::KINDS::SMOKE;
  smoke.i = cell.x;
  smoke.j = cell.y;
  user.createBoardEffect(smoke, [] {});
}

// The blast does not hold the skill up: when the carrier stands only after the skill has
// completed, the action's later damage passes resolve its entry.
void blastCell(Character& user, Cell cell, Character* unit, double damage, ActionResults& results) {
  if (unit) {
    results.damageList.push_back(explosiveOn(*unit, damage));
    return;
  }
  TokenSpec carrier;
  carrier.charId = kSmokeCarrierCharId;
  carrier.i = cell.x;
  carrier.j = cell.y;
  carrier.health = kCarrierHealth;
  ActionResults* held = &results;
  user.addUnitToken(carrier, [held, damage](Character* placed) {
    if (!placed) return platform::log("WARN", "Skill:smoke grenade no carrier could be placed");
    held->damageList.push_back(explosiveOn(*placed, damage));
  });
}

void smokeGrenade(bool blasts, SkillCall& call, Completion done) {
  Character* user = &call.source;
  ActionResults* results = &call.results;
  const double damage = blasts ? inputValue(call.effect, "damageTable") : 0;
  const auto most = static_cast<std::size_t>(inputValue(call.effect, "smokeTable"));
  user->selectAny(kSmokeRange, [blasts, user, results, damage, most, done](std::optional<Cell> cell,
                                                                           Character* unit) {
    if (!cell) return done();
    if (blasts) blastCell(*user, *cell, unit, damage, *results);
    smokeOn(*user, *cell);
    const long long seed = smokeSeed(user->state().battleStats.totalActions, *cell);
    const std::vector<Cell> around = getCanCreateBoardEffectPosition(*user, *cell, seed);
    for (std::size_t k = 0; k < std::min(most, around.size()); ++k) smokeOn(*user, around[k]);
    done();
  });
}

}  // namespace

long long smokeSeed(int totalActions, Cell cell) {
  const std::string digits =
      std::to_string(totalActions) + std::to_string(cell.x) + std::to_string(cell.y);
  return std::stoll(digits);
}

std::vector<Cell> getCanCreateBoardEffectPosition(const Character& viewer, Cell centre,
                                                  long long seed) {
  std::vector<Cell> cells;
  for (const Cell offset : kNeighbourOffsets) {
    const Cell cell{centre.x + offset.x, centre.y + offset.y};
    if (!viewer.isOutOfField(cell.x, cell.y)) cells.push_back(cell);
  }
  if (seed < 0 || cells.empty()) return cells;
  // A generator of its own: the battle's streams draw on as if no smoke had been thrown.
  Random local(static_cast<std::uint32_t>(seed));
  const long last = static_cast<long>(cells.size()) - 1;
  for (std::size_t k = cells.size(); k-- > 0;) {
    std::swap(cells[k], cells[static_cast<std::size_t>(local.integer(0, last))]);
  }
  return cells;
}

void addItemSmokeSkills(SkillTable& table, const ItemSkillServices& services) {
  registerItem(table, services, skill_ids::item(kSmokeGrenade), smokeSpec(false),
               [](UnitPresenter&, SkillCall& call, Completion done) {
                 smokeGrenade(false, call, std::move(done));
               });
  registerItem(table, services, skill_ids::item(kBlastSmokeGrenade), smokeSpec(true),
               [](UnitPresenter&, SkillCall& call, Completion done) {
                 smokeGrenade(true, call, std::move(done));
               });
}

}  // namespace vostrel::battle::skills
