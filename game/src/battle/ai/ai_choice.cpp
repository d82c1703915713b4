// The unit AI's choice: cell scores, the candidates, and the weighted draw.
#include <algorithm>
#include <cmath>

#include "battle/ai/character_ai.hpp"
#include "battle/rules/board_effect_spec.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle {
namespace {

namespace Action = C::AI::ACTION;
namespace Kinds = C::BOARD_EFFECTS::KINDS;

constexpr int kPreferredCellScore = 100;
constexpr int kBesideExplosiveScore = -50;
// Large enough that one hazard outweighs a boost: a boosted cell on a trap scores 100 - 1000 =
// -900, below a plain cell beside an explosive at -50.
constexpr int kHazardScore = -1000;
// An escape is the sole candidate when it is offered, so its size does not compete with other
// points; it just has to reach 1 for a draw to take place.
constexpr double kEscapePoint = 100000;
constexpr double kFallbackFocusPoint = 1;
// A confused unit weighs every candidate by chance.
constexpr long kConfusedLow = 1;
constexpr long kConfusedHigh = 100;

bool sameCell(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }

bool contains(const std::vector<Cell>& cells, Cell c) {
  return std::any_of(cells.begin(), cells.end(), [&](Cell x) { return sameCell(x, c); });
}

void append(std::vector<AiCandidate>& to, std::vector<AiCandidate> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Walks the list as a weighted wheel. With points 60, 30 and -10 the total is 80: r = 75 passes
// the 60, leaving 15, and the 30 wins. Negative points lower the total, so the list should be
// sorted highest first, as calcActionPoint does, to let the positive points use up r before them.
std::optional<std::size_t> candidateForDraw(const std::vector<AiCandidate>& candidates, long r) {
  // Only a point above 0 can win; every point passed, a negative one too, comes off r. What
  // is left of r stays above 0, so no point of 0 or below is ever chosen.
  double left = static_cast<double>(r);
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const double point = candidates[k].point;
    if (point > 0 && point >= left) return k;
    left -= point;
  }
  return std::nullopt;
}

AI::EffectLists AI::getBoardEffectAndTrapList() const {
  EffectLists lists;
  for (const BoardEffect* e : world_.mission.boardEffects()) {
    switch (e->effectsKind) {
      case Kinds::TRAP:
        // A trap the unit cannot see stays out of the list, so it does not affect the cell's
        // score.
        if (unit_.canSeeTrap(*e)) lists.hazards.push_back(e);
        break;
      case Kinds::FIRE:
        if (!unit_.is(Status::FireImmune)) lists.hazards.push_back(e);
        break;
      case Kinds::SMOKE:
        if (hasSubKind(e->subKind)) lists.hazards.push_back(e);
        break;
      case Kinds::BOOST:
        lists.boosts.push_back(e);
        break;
      default:
        break;
    }
  }
  return lists;
}

MoveList AI::scoreCells(const std::vector<Character*>& objects,
                        const std::vector<Cell>& moveList) const {
  const EffectLists lists = getBoardEffectAndTrapList();
  std::vector<Cell> preferred;
  if (spec_.boardEffect == 1)
    for (const BoardEffect* e : lists.boosts) preferred.push_back({e->i, e->j});
  std::vector<Cell> lowPriority;
  if (spec_.ignoreExplosive == 0) {
    for (const Character* o : objects) {
      if (!o->is(Status::Explosive)) continue;
      // An explosive without a cell on the board marks nothing.
      if (const auto at = o->getCell())
        for (const Cell c : getZocPosition(*at))
          if (!contains(lowPriority, c)) lowPriority.push_back(c);
    }
  }
  MoveList cells;
  cells.reserve(moveList.size());
  for (const Cell c : moveList) {
    int score = contains(preferred, c) ? kPreferredCellScore : 0;
    // Membership is what counts here: a cell beside two explosives loses 50 once, while the loop
    // below takes off 1000 for each hazard on the cell.
    if (contains(lowPriority, c)) score += kBesideExplosiveScore;
    for (const BoardEffect* h : lists.hazards)
      if (h->i == c.x && h->j == c.y) score += kHazardScore;
    cells.push_back({c, score});
  }
  // Best cell first; equal scores keep the order of moveList, so the result is repeatable.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const ScoredCell& a, const ScoredCell& b) { return a.score > b.score; });
  return cells;
}

std::vector<AiCandidate> AI::calcOverridePoint(const std::vector<Character*>& enemies,
                                               const MoveList& cells) const {
  // An empty list means no override, and calcActionPoint then gathers the normal candidates.
  if (!unit_.is(Status::Fear)) return {};
  return {{Action::ESCAPE, kEscapePoint, &unit_, getFarthestPosition(enemies, cells)}};
}

AI::Scored AI::calcActionPoint(const std::vector<Character*>& objects,
                               const std::vector<Character*>& allies,
                               const std::vector<Character*>& enemies,
                               const std::vector<Cell>& moveList) {
  const MoveList cells = scoreCells(objects, moveList);
  Scored out;
  out.actionList = calcOverridePoint(enemies, cells);
  if (out.actionList.empty()) {
    std::vector<AiCandidate> attacks = calcAttackPoint(objects, enemies, cells);
    // Objects to interact with are considered only when there is nothing to attack.
    if (attacks.empty()) attacks = calcInteractionObjectPoint(objects, cells);
    append(out.actionList, std::move(attacks));
    append(out.actionList, calcFocusPoint(enemies, cells));
    append(out.actionList, calcAssistPoint(allies, cells));
  }
  // The new points must be in place before the sort and the sum, which both read them. A
  // frightened unit that is also confused still has its escape as the one candidate.
  if (unit_.is(Status::Confuse)) {
    for (AiCandidate& c : out.actionList)
      c.point = static_cast<double>(world_.rules.integer(kConfusedLow, kConfusedHigh));
  }
  std::stable_sort(out.actionList.begin(), out.actionList.end(),
                   [](const AiCandidate& a, const AiCandidate& b) { return a.point > b.point; });
  for (const AiCandidate& c : out.actionList) out.totalPoint += c.point;
  // Reached with no candidates, or when all points are zero. The added focus brings the total to
  // 1, enough for selectAction to draw. With no cells its move stays empty, and answerFor uses the
  // unit's own cell.
  if (out.totalPoint == 0) {
    std::optional<Cell> best;
    if (!cells.empty()) best = cells.front().cell;
    out.actionList.push_back({Action::FOCUS, kFallbackFocusPoint, nullptr, best});
    out.totalPoint = kFallbackFocusPoint;
  }
  return out;
}

ActionData AI::answerFor(const std::vector<AiCandidate>& actionList, std::optional<long> r) {
  const auto chosen = r ? candidateForDraw(actionList, *r) : std::nullopt;
  if (!chosen) return {Action::FOCUS, &unit_, std::nullopt, ownCell()};
  const AiCandidate& c = actionList[*chosen];
  ActionData answer{c.type, c.target, std::nullopt, c.move.value_or(ownCell())};
  if (c.type == Action::ATTACK) {
    // The combat extras are worked out from the cell the unit will act from, not the one it stands
    // on now.
    const CombatExtra extra = unit_.getCombatExtra(c.target, answer.move);
    answer.results = getMinigameResult(c.target, extra);
  }
  return answer;
}

ActionData AI::selectAction(const std::vector<AiCandidate>& actionList, double totalPoint) {
  // Below one whole point there is nothing to draw: the default focus.
  const double whole = std::floor(totalPoint);
  std::optional<long> r;
  // A total of 80.7 gives a draw from 1 to 80, so r cannot exceed the sum of the points. No random
  // number is used up when the total is below 1.
  if (whole >= 1) r = world_.rules.integer(1, static_cast<long>(whole));
  return answerFor(actionList, r);
}

ActionData AI::getAction(const std::vector<Character*>& objects,
                         const std::vector<Character*>& allies,
                         const std::vector<Character*>& enemies,
                         const std::vector<Cell>& moveList) {
  const Scored scored = calcActionPoint(objects, allies, enemies, moveList);
  return selectAction(scored.actionList, scored.totalPoint);
}

}  // namespace vostrel::battle
