// The combat extra: the boosts, supporters, flankers, move distance and sight a unit has for
// an action, from its cell or from one it might move to.
#include <algorithm>

#include "battle/units/character.hpp"
#include "core/defines_core.hpp"
#include "core/grid_geometry.hpp"

namespace vostrel::battle {

namespace {

namespace Boost = C::BOOSTS::KINDS;

// The team sync counts the unit itself plus its supporters: two supporters give (2 + 1) * 5 = 15,
// none gives 5.
constexpr int kTeamSyncPerSupporter = 5;

// Puts the unit's cell back when the computation ends, however it ends.
class CellRestore {
 public:
  // Holds references to the live cell and copies of its old values, so the unit must outlive this
  // object.
  CellRestore(std::optional<int>& i, std::optional<int>& j) : i_(i), j_(j), oldI_(i), oldJ_(j) {}
  ~CellRestore() {
    i_ = oldI_;
    j_ = oldJ_;
  }
  // A copy would write the old cell back a second time, when its own scope ends.
  CellRestore(const CellRestore&) = delete;
  CellRestore& operator=(const CellRestore&) = delete;

 private:
  std::optional<int>& i_;
  std::optional<int>& j_;
  std::optional<int> oldI_, oldJ_;
};

// Guards the writes to the totals: map indexing would insert an entry for a kind outside the
// ATTACK to MAX range.
bool isStatKind(int kind) { return kind >= Boost::ATTACK && kind <= Boost::MAX; }

// A missing record, a missing key and a value that is not a number all read as level 0, so callers
// need no check of their own.
int levelOf(const StatusMap::Record* record, std::string_view key) {
  if (!record) return 0;
  const auto it = record->find(key);
  return it != record->end() && it->is_number() ? it->get<int>() : 0;
}

}  // namespace

// JSON object keys are strings, so each kind is written as its decimal text. The cover ratio is
// left out while unset rather than written as null.
platform::Json CombatExtra::bonusRecord() const {
  platform::Json totals = platform::Json::object();
  for (const auto& [kind, count] : totalBoosts) totals[std::to_string(kind)] = count;
  platform::Json out{{"totalBoosts", totals}};
  if (coverRatio) out["coverRatio"] = *coverRatio;
  return out;
}

CombatExtra Character::getCombatExtra(const Character* target, std::optional<Cell> position) {
  return combatExtra(target, position, ExtraParts::All);
}

// Works by writing the tried cell into the unit's own state, so that the helpers called below
// answer for that cell without taking it as a parameter. Until the return, anything that reads
// this unit's cell sees the tried one. The steps add to one running total, and their order matters
// from the mission boosts on, where losses and trades depend on what has been gathered.
CombatExtra Character::combatExtra(const Character* target, std::optional<Cell> position,
                                   ExtraParts parts) {
  CombatExtra extra;
  // A wave gets an extra whose totals are empty, without even the zero entries set below.
  if (isWave()) return extra;
  // Must stand before the cell is overwritten, since it saves the values it finds.
  const CellRestore restore(s_.i, s_.j);
  if (position) {
    s_.i = position->x;
    s_.j = position->y;
  }
  std::map<int, int>& total = extra.totalBoosts;
  for (int kind = Boost::ATTACK; kind <= Boost::MAX; ++kind) total[kind] = 0;
  if (s_.boost && isStatKind(*s_.boost)) ++total[*s_.boost];

  // Measured to the tried cell: from (2, 3) to (4, 4) is 2 + 1 = 3. Without both cells the
  // distance keeps its default.
  if (s_.preI && s_.preJ && s_.i && s_.j) {
    extra.moveDistance = manhattanDistance(*s_.preI, *s_.preJ, *s_.i, *s_.j);
  }

  const std::vector<Character*> standing = sv_.mission.getCharacters();
  extra.supportList = getSupportCount(standing);
  for (Character* ally : extra.supportList) {
    const std::optional<int> kind = ally->state().boost;
    // A supporter skipped here adds no boost but stays in the support list, so it still counts for
    // team sync.
    if (!kind || *kind == Boost::NONE || ally->isCivilian()) continue;
    const bool high = hasHighCharacterAffinity(*ally);
    const int times = high ? 2 : 1;
    // High affinity repeats the kind here and doubles it in the totals, while the boost list below
    // gets one entry with a flag.
    for (int n = 0; n < times; ++n) extra.supportBoosts.push_back(*kind);
    if (isStatKind(*kind)) total[*kind] += times;
    extra.boosts.push_back({ally, *kind, high});
  }

  if (parts == ExtraParts::All) {
    extra.selfFlankList = getFlankedList(standing);
    if (target) extra.targetFlankList = target->getFlankedList(standing, this);
  }

  // Read after the cell was replaced, so these are the boosts of the tried cell.
  if (s_.i && s_.j) extra.boardBoosts = sv_.mission.getBoardBoosts(Cell{*s_.i, *s_.j});
  for (int kind : extra.boardBoosts) {
    if (isStatKind(kind)) ++total[kind];
  }

  // Item boosts may repeat a kind; each entry adds one. Entries that are not numbers are passed
  // over.
  const auto items = s_.stats.find("boostBonuses");
  if (items != s_.stats.end() && items->is_array()) {
    for (const auto& b : *items) {
      if (b.is_number() && isStatKind(b.get<int>())) ++total[b.get<int>()];
    }
  }

  if (target) {
    std::map<int, int> combo;
    for (int kind = Boost::ATTACK; kind <= Boost::MAX; ++kind) combo[kind] = 0;
    for (const auto& item : target->state().comboData.items()) {
      const std::string& key = item.key();
      // The target's combo record also holds "count" and "turn"; only keys made of digits are
      // boost slots. With "count" 3, "turn" 5 and "1" holding a stat kind, just the last is
      // counted.
      if (key.empty() || !std::all_of(key.begin(), key.end(), ::isdigit)) continue;
      if (!item.value().is_number()) continue;
      const int kind = item.value().get<int>();
      if (!isStatKind(kind)) continue;
      ++combo[kind];
      ++total[kind];
    }
    extra.comboBoosts = std::move(combo);
  }

  // In list order: a loss that comes before a gain of its kind finds nothing to take.
  extra.missionBoosts = sv_.mission.getMissionBoosts(getTeam());
  // Starting from 0 for a kind, a gain then a loss ends at 0, but a loss then a gain ends at 1.
  for (int b : extra.missionBoosts) {
    if (b > 0 && isStatKind(b)) {
      ++total[b];
    } else if (b < 0 && isStatKind(-b) && total[-b] > 0) {
      --total[-b];
    }
  }

  if (is(Status::Berserk)) {
    // Trades defense, then speed, for attack. With level 3, defense 1 and speed 4, attack gains 3,
    // defense falls to -2 and is set to 0, the level left is 3 - 2 = 1, and speed drops to 3.
    int level = levelOf(getData(Status::Berserk), "berserkLevel");
    total[Boost::ATTACK] += level;
    if (level > 0) {
      total[Boost::DEFENSE] -= level;
      if (total[Boost::DEFENSE] < 0) {
        level += total[Boost::DEFENSE];  // speed loses no more than defense could pay
        total[Boost::DEFENSE] = 0;
      }
      if (level > 0) total[Boost::SPEED] = std::max(0, total[Boost::SPEED] - level);
    }
  }
  if (is(Status::Overload)) {
    // Trades health for speed. With level 3 and health 1, health falls to -2 and is set to 0, the
    // level grows to 3 + 2 = 5, and speed gains 5.
    int level = levelOf(getData(Status::Overload), "overloadLevel");
    if (level > 0) {
      total[Boost::HEALTH] -= level;
      if (total[Boost::HEALTH] < 0) {
        level -= total[Boost::HEALTH];  // the shortfall goes to speed as well
        total[Boost::HEALTH] = 0;
      }
      total[Boost::SPEED] += level;
    }
  }

  extra.assistTeamSync =
      (static_cast<int>(extra.supportList.size()) + 1) * kTeamSyncPerSupporter;
  // Built once the totals are final, because the four bonuses below are worked out from this
  // record.
  const platform::Json bonus = extra.bonusRecord();
  extra.boostAttack = getAttackBonus(bonus);
  extra.boostDefense = getDefenseBonus(bonus);
  extra.boostHealing = getHealingBonus(bonus);
  extra.boostSpeed = getSpeedBonus(bonus);

  // Runs while the tried cell is still in place, so sight and cover are those the unit would have
  // from there.
  if (parts == ExtraParts::All && target && s_.i && s_.j) {
    SightResult sight = sv_.board.lineOfSight(SightEnd::of(*this), SightEnd::of(*target), false);
    extra.lineofSight = sight.visible;
    extra.coverRatio = sight.cover;
    extra.obstacles = std::move(sight.obstacles);
  }
  return extra;
}

}  // namespace vostrel::battle
