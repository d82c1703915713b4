// The unit AI's position and target queries.
#include <algorithm>
#include <functional>

#include "battle/ai/ai_handoff.hpp"
#include "battle/ai/character_ai.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Attack cells of a long-range profile are ranked by score first, then fewer enemies close by,
// then a longer shot, then a shorter walk.
constexpr int kPriorityScoreStep = 10000;
// Ten neighbours weigh as much as one point of score, one neighbour as much as fifty cells of
// distance, and one cell of distance as much as twenty cells of walking.
constexpr int kPriorityZocStep = 1000;
constexpr int kPriorityDistanceStep = 20;
constexpr int kPriorityMoveBase = 10;

bool sameCell(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// The eight cells around c, with no check that they lie on the board; callers only compare them
// with cells they already hold.
std::vector<Cell> getZocPosition(Cell c) {
  return {{c.x - 1, c.y - 1}, {c.x, c.y - 1},     {c.x + 1, c.y - 1}, {c.x + 1, c.y},
          {c.x + 1, c.y + 1}, {c.x, c.y + 1},     {c.x - 1, c.y + 1}, {c.x - 1, c.y}};
}

// Finds how far along a path the unit can get this turn, looking from the farthest step back to
// the start. With movement 3 and a longer path it tries entries 3, 2, 1 and 0 and takes the first
// that is in the move list with a score of at least kMovePointThreshold.
std::optional<Cell> calcMovePositionFromPath(const std::vector<PathEntry>& path,
                                             const MoveList& cells, int movement) {
  const std::size_t start =
      std::min(path.size(), static_cast<std::size_t>(std::max(0, movement) + 1));
  // The index is unsigned, so it is tested before it is lowered; an empty path skips the loop.
  for (std::size_t k = start; k-- > 0;) {
    const Cell step{path[k].x, path[k].y};
    const bool stop = std::any_of(cells.begin(), cells.end(), [&](const ScoredCell& c) {
      return sameCell(c.cell, step) && c.score >= kMovePointThreshold;
    });
    if (stop) return step;
  }
  // With no step to stop on, the first cell of the list is taken whatever its score. Only an empty
  // list gives no cell.
  if (cells.empty()) return std::nullopt;
  return cells.front().cell;
}

// The profile is settled once, here. A status or aiInfo change made later reaches only the next AI
// built for the unit.
AI::AI(AiWorld world, Character& unit)
    : world_(world), unit_(unit), profileId_(aiProfileFor(unit)),
      spec_(world.profiles.profile(profileId_)) {
  // A unit given no profile (0, as heroes are) plays VARMINT quietly; a named one that no
  // table has is a data fault worth a line.
  if (profileId_ != 0 && !world.profiles.find(profileId_))
    platform::print("WARN", "ai", "no profile", profileId_, "; the unit plays VARMINT");
}

// A unit without a cell is measured from a default Cell, so callers need no empty case.
Cell AI::ownCell() const { return unit_.getCell().value_or(Cell{}); }

// Picks the cell with the largest sum of distances to the units: one at 2 and 5 from two units (7)
// beats one at 3 and 3 (6). Units without a cell add nothing.
std::optional<Cell> AI::getFarthestPosition(const std::vector<Character*>& units,
                                            const MoveList& cells) const {
  if (units.empty() || cells.empty()) return std::nullopt;
  std::optional<Cell> best;
  // Below any possible sum, so that a cell is still chosen when every sum is 0.
  int bestSum = -1;
  for (const ScoredCell& c : cells) {
    int sum = 0;
    for (const Character* u : units) {
      if (const auto at = u->getCell()) sum += manhattanDistance(c.cell.x, c.cell.y, at->x, at->y);
    }
    if (sum > bestSum) {  // the first of equal sums stays
      bestSum = sum;
      best = c.cell;
    }
  }
  return best;
}

// Draws one of the listed cells around the target at random. Scores are not looked at, so a caller
// that cares must filter the list first, as calcAssistPoint does.
std::optional<Cell> AI::getZocPositionInMoveList(const Character& target, const MoveList& cells) {
  const auto at = target.getCell();
  if (!at) return std::nullopt;
  std::vector<Cell> kept;
  for (const Cell around : getZocPosition(*at)) {
    const bool inList = std::any_of(cells.begin(), cells.end(),
                                    [&](const ScoredCell& c) { return sameCell(c.cell, around); });
    if (inList) kept.push_back(around);
  }
  const auto index = anyIndex(world_.rules, kept.size());
  if (!index) return std::nullopt;
  return kept[*index];
}

// Tells whether the cell touches the target or an explosive unit linked to it through explosive
// neighbours. The search goes depth first and ends at the first hit; a target that is not
// explosive gives false at once.
bool AI::checkChainExplosive(Cell cell, const Character& target) const {
  if (!target.is(Status::Explosive)) return false;
  std::vector<const Character*> visited;
  const std::function<bool(const Character&)> visit = [&](const Character& u) {
    if (const auto at = u.getCell()) {
      for (const Cell around : getZocPosition(*at))
        if (sameCell(around, cell)) return true;
    }
    std::vector<const Character*> kept;
    for (const Character* t : u.getTokensWithinZoc()) {
      if (t->is(Status::Explosive) && std::find(visited.begin(), visited.end(), t) == visited.end())
        kept.push_back(t);
    }
    // Marked before the search goes deeper, otherwise two explosives side by side would send it
    // back and forth without end.
    visited.push_back(&u);
    for (const Character* t : kept) {
      // Another branch may have reached it meanwhile; a second visit could only repeat it.
      if (std::find(visited.begin(), visited.end(), t) != visited.end()) continue;
      if (visit(*t)) return true;
    }
    return false;
  };
  return visit(target);
}

// Hiding and blindness both shrink sight to the unit's zone of control. Sonar vision or ignoring
// obstacles is checked first and so lifts either limit.
bool AI::canSee(const Character& target) const {
  if (unit_.isSonarVision() || unit_.isIgnoreObstacles()) return true;
  if (!target.isHide() && !unit_.isBlind()) return true;
  return unit_.withinZoc(&target);
}

// Counts as if the unit already stood on the cell, and leaves the unit itself out.
int AI::nonAlliesInZocAt(Cell cell) const {
  int count = 0;
  for (const Character* u : world_.mission.getCharacters()) {
    if (u == &unit_) continue;
    if (unit_.withinZocFrom(cell, u) && !unit_.isAlly(*u)) ++count;
  }
  return count;
}

// Gives at most one entry per target, in the order of `units`: the target, the cell to attack
// from, the distance and the non-allies around that cell. Targets that are knocked out, unseen or
// without a cell are dropped.
std::vector<AttackableEntry> AI::getAttackableCharacters(const std::vector<Character*>& units,
                                                         const MoveList& cells) const {
  std::vector<AttackableEntry> entries;
  const Cell source = ownCell();
  const int range = unit_.getRange().whole();
  const bool longRange = spec_.longRange > 0;
  // The count at a cell is the same for every target: taken once per cell.
  std::vector<std::optional<int>> zocCounts(cells.size());
  const auto countAt = [&](std::size_t k) {
    if (!zocCounts[k]) zocCounts[k] = nonAlliesInZocAt(cells[k].cell);
    return *zocCounts[k];
  };
  for (Character* target : units) {
    if (target->isKO() || !canSee(*target)) continue;
    const auto at = target->getCell();
    if (!at) continue;
    struct Recorded {
      AttackableEntry entry;
      long priority = 0;
    };
    std::vector<Recorded> recorded;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const ScoredCell& c = cells[k];
      if (!unit_.withinRangeFrom(c.cell, target, range, true).within) continue;
      const int distance = manhattanDistance(c.cell.x, c.cell.y, at->x, at->y);
      // Distance in a straight count of cells from where the unit stands, not the length of the
      // path it would walk.
      const int movement = manhattanDistance(source.x, source.y, c.cell.x, c.cell.y);
      const int count = countAt(k);
      // With score 2, one neighbour, distance 3 and a walk of 2 this is 20000 - 1000 + 60 + 8 =
      // 19068.
      const long priority = static_cast<long>(c.score) * kPriorityScoreStep -
                            count * kPriorityZocStep + distance * kPriorityDistanceStep +
                            (kPriorityMoveBase - movement);
      recorded.push_back({{target, c.cell, distance, count}, priority});
      // Other profiles take the first cell within range, so for them the order of the move list
      // decides where they attack from.
      if (!longRange) break;
    }
    if (recorded.empty()) continue;
    if (longRange) {
      // A stable sort leaves cells of equal priority in move list order.
      std::stable_sort(recorded.begin(), recorded.end(),
                       [](const Recorded& a, const Recorded& b) { return a.priority > b.priority; });
    }
    entries.push_back(recorded.front().entry);
  }
  return entries;
}

// The pointer leads into the caller's vector and holds only as long as that vector is not changed.
const AttackableEntry* AI::getCharacterById(const std::vector<AttackableEntry>& entries, int id) {
  for (const AttackableEntry& e : entries)
    if (e.chara && e.chara->getId() == id) return &e;
  return nullptr;
}

// Lists each ally once, in the order the cells reach them. The unit itself and allies knocked out
// or charmed are left out.
std::vector<Character*> AI::getAssitableCharacters(const std::vector<Character*>& units,
                                                   const MoveList& cells) const {
  std::vector<Character*> found;
  for (const ScoredCell& c : cells) {
    for (Character* u : units) {
      if (u == &unit_ || u->isKO() || u->is(Status::Charm)) continue;
      if (std::find(found.begin(), found.end(), u) != found.end()) continue;
      if (u->withinZoc(c.cell)) found.push_back(u);
    }
  }
  return found;
}

// An id appears twice when two allies have hurt the same unit, and the amount of damage plays no
// part. The ids may belong to any kind of character still standing, so calcAttackPoint narrows
// them to enemies.
std::vector<int> AI::getDamagedCharacters() const {
  std::vector<int> ids;
  for (const Character* ally : world_.mission.getAllyCharacters(unit_)) {
    for (const auto& [id, amount] : ally->state().battleStats.damage) {
      const Character* hit = world_.mission.getCharacter(id);
      if (hit && !hit->isKO()) ids.push_back(id);
    }
  }
  return ids;
}

}  // namespace vostrel::battle
