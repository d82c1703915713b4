/*
 * Builds a battle unit's state from its token spec and keeps its items, cell and status lookups in
 * step afterwards. Construction runs in one pass: the spec's gaps are filled, the model turns it
 * into a record, the spec's own fields go over that record, and the result is spread over the
 * unit's state and its JSON stats. Item bonuses, wounds and the first statuses come last because
 * they build on those stats. Later item changes go through the same bonus refresh, while the cell
 * methods keep a last position that outlives removal from the board.
 */
#include "battle/units/character.hpp"

#include <array>
#include <cmath>

#include "battle/units/item_bonuses.hpp"
#include "battle/units/spec_overrides.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"
#include "util/patches_assert.hpp"

namespace vostrel::battle {

namespace {

// Level by danger when a token gives none.
constexpr std::array<int, 7> kLevelByDanger{1, 3, 10, 25, 50, 90, 99};
constexpr int kLevelPastTable = 99;
constexpr double kBossScale = 1.1;
constexpr int kBossHpFactor = 2;
constexpr int kXpBaseShare = 3;   // a unit is worth a third of its xpBase
constexpr int kXpLevelBase = 99;  // (99 + level) / 100 scales the reward
constexpr int kFirstBoostKind = 1;
constexpr int kLastBoostKind = 4;

// Rounds up without floating point. Division already truncates toward zero, which is upward for a
// negative quotient, so only a positive one with a remainder gains 1: 5/2 gives 3, -3/2 gives -1.
long ceilDiv(long a, long b) { return a / b + ((a % b != 0 && (a < 0) == (b < 0)) ? 1 : 0); }

// Clamps at both ends: danger -1 gives level 1, 3 gives 25, and 7 gives 99 instead of reading past
// the table.
int levelOfDanger(int danger) {
  if (danger < 0) return kLevelByDanger.front();
  if (danger >= static_cast<int>(kLevelByDanger.size())) return kLevelPastTable;
  return kLevelByDanger[static_cast<std::size_t>(danger)];
}

template <class T>
void override(T& field, const std::optional<T>& given) {
  if (given) field = *given;
}

}  // namespace

Character::Character(UnitServices services, TokenSpec spec) : sv_(services) {
  s_.spec = std::move(spec);
  construct();
}

std::unique_ptr<Character> makeCharacter(UnitServices services, TokenSpec spec) {
  return std::make_unique<Character>(services, std::move(spec));
}

// The order matters: danger comes before level, both before the record, and the record before the
// stats. Defaults are written back into the stored spec, so later readers of the spec find them
// filled in.
void Character::construct() {
  TokenSpec& spec = s_.spec;
  s_.i = s_.preI = s_.postI = spec.i;
  s_.j = s_.preJ = s_.postJ = spec.j;
  s_.isGuest = spec.isGuest.value_or(false);
  s_.locked = spec.locked.value_or(false);
  s_.boss = spec.isBoss.value_or(false);
  s_.isPlaced = spec.isPlaced.value_or(false);
  if (spec.isPvP) {
    s_.pvp = *spec.isPvP;
    // Set in the spec before the record is made, so the record, the team override and the civilian
    // test below all see this team.
    spec.team = C::TEAM::HERO2;
  }

  s_.characterTemplate = sv_.model.getCharacterTemplate(spec.charId);

  // Averages the template's and the mission's danger, rounding up, then adds 1 for a boss: 2 and 3
  // give 3, or 4 for a boss, which makes the default level 50. A danger given by the spec is taken
  // as it is, with no boss point.
  if (!spec.danger) {
    const int sum = s_.characterTemplate.danger.value_or(0) + sv_.mission.danger();
    spec.danger = static_cast<int>(ceilDiv(sum, 2)) + (s_.boss ? 1 : 0);
  }
  if (!spec.level) spec.level = levelOfDanger(*spec.danger);

  // The record, then every field the spec gives over it.
  UnitRecord base = sv_.model.makeRecord(spec);
  override(base.id, spec.id);
  override(base.level, spec.level);
  if (spec.team) base.team = spec.team;
  if (spec.boost) base.boost = spec.boost;
  override(base.xp, spec.xp);
  override(base.sp, spec.sp);
  override(base.name, spec.name);
  override(base.health, spec.health);
  override(base.attack, spec.attack);
  override(base.defense, spec.defense);
  override(base.speed, spec.speed);
  override(base.movement, spec.movement);
  override(base.aiId, spec.aiId);
  override(base.alterSet, spec.alterSet);
  override(base.slots, spec.slots);
  // Runs after the typed overrides, so it has the later word over them; danger and charId are
  // assigned after it and always match the spec.
  overrideRecordFields(base, spec.rest);
  base.danger = spec.danger;
  base.charId = spec.charId;

  s_.id = base.id;
  s_.charId = base.charId;
  s_.visualId = base.visualId;
  s_.alterCharId = base.alterCharId;
  s_.alterList = base.alterList;
  s_.alterSet = base.alterSet;
  s_.playerId = base.playerId;
  s_.name = base.name;
  s_.items = base.items;
  s_.slots = base.slots;
  s_.openSlots = base.openSlots;
  s_.xpBase = base.xpBase;
  s_.skillInfo = base.skillInfo;

  const int danger = *spec.danger;
  const int level = *spec.level;
  platform::Json& st = s_.stats;
  st = platform::Json::object();
  st["xp"] = base.xp;
  st["sp"] = base.sp;
  st["level"] = level;
  st["team"] = base.team ? platform::Json(*base.team) : platform::Json();
  st["supportRange"] = base.supportRange;
  st["movement"] = base.movement;
  st["range"] = base.range;
  st["ranged"] = base.ranged;
  st["minigameTime"] = base.minigameTime;
  st["lethal"] = base.lethal;
  st["piercing"] = base.piercing;
  st["coverRatio"] = base.coverRatio;
  st["accuracy"] = base.accuracy;
  st["danger"] = danger;
  st["height"] = base.height;
  st["health"] = base.health;
  st["attack"] = base.attack;
  st["defense"] = base.defense;
  st["speed"] = base.speed;
  // These two keys are left out when the record has no value, so a stat lookup finds them missing
  // and can use its fallback.
  if (base.damageKind) st["damageKind"] = *base.damageKind;
  if (base.clearance) st["clearance"] = *base.clearance;

  // Whole numbers throughout, so the table's examples come out exactly.
  if (spec.hpMax) {
    st["hpMax"] = *spec.hpMax;
  } else {
    // The boss factor applies after the division: health 10 at danger 3 gives 10, and 20 for a
    // boss. A maximum given by the spec is not doubled.
    const int k = s_.boss ? kBossHpFactor : 1;
    st["hpMax"] = k * static_cast<long>(std::ceil(base.health * (1 + danger) / 4));
  }
  // A given reward replaces only the base share and is still scaled. With xpBase 100, danger 3 and
  // level 25: 100 / 3 is 33, 33 * 4 * 124 is 16368, and over 200 that rounds up to 82.
  const long x = spec.xpReward ? *spec.xpReward : s_.xpBase / kXpBaseShare;
  s_.xpReward = static_cast<int>(ceilDiv(x * (danger + 1) * (kXpLevelBase + level), 200));

  s_.boost = base.boost;
  // Replaces even a boost the spec gave. The draw comes from the shared rules stream, so the order
  // in which civilians are built affects every later rules draw.
  if (spec.team && *spec.team == C::TEAM::CIVILIAN) {
    s_.boost = static_cast<int>(sv_.random.rules().integer(kFirstBoostKind, kLastBoostKind));
  }

  if (spec.hp) s_.hp = *spec.hp;
  s_.comboData = platform::Json::object();
  s_.scale = base.scale * (s_.boss ? kBossScale : 1);

  refreshItemBonuses();

  s_.aiInfo = AiInfo{base.aiId, C::AI::ACTION::ATTACK, 0};
  s_.battleStats = BattleStats{};

  // Statuses named in the spec are made when the token is drawn (makeSpecStatuses); a spec's
  // knock-out and the fixed token's immovability are the unit's own from the start.
  const auto ko = spec.statusEffects.find(statusName(Status::KO));
  // Written straight into the map, without the tests and report of a make; a value that is not an
  // object becomes an empty record.
  if (spec.statusEffects.is_object() && ko != spec.statusEffects.end()) {
    s_.statusEffects.set(Status::KO, ko->is_object() ? *ko : platform::Json::object());
    setKO();
  }
  noticeKnockOut();
  if (s_.isPlaced) make(Status::Immovable, {{"inherent", true}, {"duration", false}});
}

// Must follow every change to the items or their used marks, or the stats keep the old bonuses.
void Character::refreshItemBonuses() { applyItemBonuses(s_.stats, s_.items); }

void Character::setItems(std::vector<UnitItem> items) {
  s_.items = std::move(items);
  refreshItemBonuses();
}

void Character::markItemUsed(std::size_t slot) {
  if (slot >= s_.items.size()) return;
  s_.items[slot].used = true;
  refreshItemBonuses();
}

// The record is rebuilt from the spec, not from the live state, so changes made only to the state
// do not reach it. An Immortal at 0 hit points is not reported as knocked out.
UnitCharacterInfo Character::getCharacterInfo() const {
  const TokenSpec& spec = s_.spec;
  // Only heroes are asked: their records carry these; anything else is a programming error.
  assertThat(spec.xp.has_value(), "no xp");
  assertThat(spec.sp.has_value(), "no sp");
  assertThat(spec.skillRanks.has_value(), "no skills");
  assertThat(spec.slots.has_value(), "no slots");
  UnitCharacterInfo info;
  info.record = sv_.model.rebuildRecord(spec);
  info.isKO = isKO() && !hasStatus(Status::Immortal);
  info.isGuest = s_.isGuest;
  info.locked = s_.locked;
  return info;
}

// The alternate set is an offset on the character id: id 120 with set 2 reads template 122.
data::CharacterTemplate Character::getCharacterInfoForStory() const {
  return sv_.model.getCharacterTemplate(s_.charId + s_.spec.alterSet.value_or(0));
}

// Leaves the turn's starting cell (preI, preJ) alone and does not touch the board.
void Character::setGridCell(int i, int j) {
  s_.i = s_.postI = i;
  s_.j = s_.postJ = j;
}

// Does nothing for a unit the board does not hold or keeps on its side. postI and postJ are kept
// on purpose: getLastCell needs them once the current cell is gone.
void Character::removeFromGrid() {
  Board& board = sv_.board.board();
  if (!board.positionOf(*this) || board.isCharacterOnSide(*this)) return;
  board.removeCharacter(*this);
  s_.i.reset();
  s_.j.reset();
  sv_.presenter.fadePathLine(s_.id, {});
}

void Character::clear() {
  removeFromGrid();
  sv_.presenter.removeToken(s_.id, {});
}

std::optional<Cell> Character::getCell() const {
  if (!s_.i || !s_.j) return std::nullopt;
  return Cell{*s_.i, *s_.j};
}

// Only a knocked-out unit falls back on the last cell stood on; a living unit off the grid answers
// nothing.
std::optional<Cell> Character::getLastCell() const {
  if (isKO() && s_.postI && s_.postJ) return Cell{*s_.postI, *s_.postJ};
  return getCell();
}

bool Character::hasStatus(std::string_view name) const {
  if (const auto key = statusKeyOf(name)) return s_.statusEffects.has(*key);
  // The insert succeeds only the first time, which limits the warning to one per name for this
  // unit.
  if (unknownNames_.insert(std::string(name)).second) {
    platform::log("WARN", "unknown status name " + std::string(name));
  }
  return false;
}

}  // namespace vostrel::battle
