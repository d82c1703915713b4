// The weights of the unit AI's candidates.
#include <algorithm>
#include <cmath>

#include "battle/ai/character_ai.hpp"
#include "battle/rules/pathfinding/pathfinder.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::battle {
namespace {

namespace Action = C::AI::ACTION;
namespace Target = C::AI::TARGET_TYPE;
namespace Types = C::AI::TYPES;

// A long-range unit wants an attack cell no enemy stands next to.
constexpr double kZoneFactorFree = 1000;
// Against 1000 for a free cell, one neighbour makes the weight 100000 times smaller, so distance
// hardly matters between the two.
constexpr double kZoneFactorOne = 0.01;
constexpr double kZoneFactorMany = 0.001;
constexpr double kOverridePoint = 4000;  // an illusion, or a Hate status without its own value
constexpr double kAmbushFocusPoint = 1;
constexpr double kIdleFocusPoint = 1;
constexpr double kRetreatSkipPoint = 10;
constexpr double kNeedyAssistShare = 0.5;  // an ally that needs assistance counts half as healthy
// Weights are products of thirds; a hair of rounding error must not lift a whole number.
constexpr double kCeilTolerance = 1e-9;

// Rounds weights up to whole numbers: 2.1 becomes 3, while 2.0000000001 stays 2 because the
// tolerance is taken off first. Any positive weight ends at 1 or more, so a tiny zone factor can't
// wipe a candidate out; 0 stays 0.
double ceilWeight(double x) {
  if (x <= 0) return std::ceil(x);
  return std::max(1.0, std::ceil(x - kCeilTolerance * std::max(1.0, x)));
}

// An empty result means the object has no priority of its own, which is not the same as a priority
// of 0; calcInteractionObjectPoint treats the two differently.
std::optional<double> priorityOf(const platform::Json& rest) {
  const auto it = rest.find("aiTargetPriority");
  if (it == rest.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// Without a list every unit is drawn; with one only those listed.
std::optional<bool> attractListHolds(const platform::Json& rest, int id) {
  // Three answers: empty without a list, true if the id is in it, false if not. An empty list
  // gives false for every unit.
  const auto it = rest.find("attractList");
  if (it == rest.end() || !it->is_array()) return std::nullopt;
  return std::any_of(it->begin(), it->end(),
                     [id](const platform::Json& v) { return v.is_number() && v.get<int>() == id; });
}

void sortByHp(std::vector<AttackableEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.chara->getHp() < b.chara->getHp();
  });
}

}  // namespace

// The plain form grows with distance, the inverse one shrinks and stops at 0. At a distance of
// kDistanceBonusFactor they give 1 and 0. The zone part counts for long-range profiles only, and
// other profiles multiply by 1.
double AI::calcBonusFactor(const AttackableEntry& entry, bool inverse) const {
  const double d = entry.distance;
  const double third = static_cast<double>(kDistanceBonusFactor);
  const double distance = inverse ? std::max(0.0, (third - d) / third) : d / third;
  double zone = 1;
  if (spec_.longRange > 0) {
    zone = entry.zocEnemiesCount > 1    ? kZoneFactorMany
           : entry.zocEnemiesCount == 1 ? kZoneFactorOne
                                        : kZoneFactorFree;
  }
  return distance * zone;
}

// Keeps the entries whose forecast damage knocks the target out, in their given order.
std::vector<AttackableEntry> AI::getTentativeDamageList(
    const std::vector<AttackableEntry>& entries) {
  std::vector<AttackableEntry> knockOuts;
  // Guessed from where the unit stands now, not from the entry's cell.
  for (const AttackableEntry& e : entries)
    if (unit_.getTentativeDamage(*e.chara).knocksOut) knockOuts.push_back(e);
  return knockOuts;
}

// Used when no enemy can be attacked this turn: moves the unit towards enemies it has in line of
// sight. They go to the pathfinder weakest first; the first result gets the SMALL_HP weight and
// the last the LARGE_HP weight. The candidates are FOCUS actions on the unit itself, with the cell
// it can get to this turn.
std::vector<AiCandidate> AI::approach(const std::vector<Character*>& enemies,
                                      const MoveList& cells) const {
  std::vector<Character*> seen;
  for (Character* e : enemies)
    if (world_.board.lineOfSight(SightEnd::of(unit_), SightEnd::of(*e), false).visible)
      seen.push_back(e);
  std::stable_sort(seen.begin(), seen.end(),
                   [](const Character* a, const Character* b) { return a->getHp() < b->getHp(); });
  if (seen.empty()) return {};
  std::vector<PathTarget> targets(seen.begin(), seen.end());
  std::vector<TargetResult> reached;
  try {
    reached = world_.board.board().characterGetPathToTargets(unit_, targets);
  } catch (const pathfinding::PathError&) {
    return {};  // the unit is off the field: nowhere to walk from
  }
  if (reached.empty()) return {};
  const int movement = unit_.getMovement();
  const double small = spec_.point(Target::SMALL_HP);
  const double large = spec_.point(Target::LARGE_HP);
  // A single result stands for both ends, so it becomes one candidate with the larger of the two
  // weights.
  if (reached.size() == 1) {
    return {{Action::FOCUS, std::max(small, large), &unit_,
             calcMovePositionFromPath(reached.front().path, cells, movement)}};
  }
  return {{Action::FOCUS, small, &unit_,
           calcMovePositionFromPath(reached.front().path, cells, movement)},
          {Action::FOCUS, large, &unit_,
           calcMovePositionFromPath(reached.back().path, cells, movement)}};
}

// Collects one attack candidate per reason to hit an enemy, so the same enemy may appear several
// times with different weights. With nobody to attack it falls back on approach, and an illusion
// or a Hate status replaces the whole list at the end. Objects count only in the first check here;
// their weights come from calcInteractionObjectPoint.
std::vector<AiCandidate> AI::calcAttackPoint(const std::vector<Character*>& objects,
                                             const std::vector<Character*>& enemies,
                                             const MoveList& cells) {
  if ((objects.empty() && enemies.empty()) || !unit_.canAttack()) return {};
  std::vector<AttackableEntry> entries = getAttackableCharacters(enemies, cells);

  if (spec_.crossFire > 0) {
    // Cross fire follows the enemies the side has hurt: a damaged object or ally left standing
    // would otherwise hold back every attack for the rest of the battle.
    std::vector<int> damaged = getDamagedCharacters();
    std::erase_if(damaged, [&](int id) {
      return std::none_of(enemies.begin(), enemies.end(),
                          [id](const Character* e) { return e->getId() == id; });
    });
    if (!damaged.empty()) {
      const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
        return std::find(damaged.begin(), damaged.end(), e.chara->getId()) != damaged.end();
      });
      // When no hurt enemy can be attacked, emptying the list sends the unit to approach below, or
      // leaves an ambush profile without a candidate.
      if (found == entries.end()) entries.clear();
      else entries.front() = *found;
    }
  }

  if (entries.empty()) {
    // An ambush profile doesn't walk towards enemies; calcFocusPoint gives it a candidate for
    // staying where it is.
    if (spec_.ambush > 0) return {};
    return approach(enemies, cells);
  }

  std::vector<AiCandidate> out;
  const auto attack = [&](const AttackableEntry& e, double point) {
    out.push_back({Action::ATTACK, point, e.chara, e.move});
  };

  std::vector<AttackableEntry> knockOuts = getTentativeDamageList(entries);
  // Random order, so that knock-outs of equal weight don't come in the order of the enemy list.
  shuffle(world_.rules, knockOuts);
  for (const AttackableEntry& e : knockOuts)
    attack(e, ceilWeight(calcBonusFactor(e, false) * spec_.point(Target::KO)));

  // From here on the front entry has the lowest health and the back one the highest. With one
  // entry it is both and gets two candidates. The list isn't changed again, so the pointers
  // getCharacterById returns below stay good.
  sortByHp(entries);
  attack(entries.front(),
         ceilWeight(calcBonusFactor(entries.front(), false) * spec_.point(Target::SMALL_HP)));
  attack(entries.back(),
         ceilWeight(calcBonusFactor(entries.back(), false) * spec_.point(Target::LARGE_HP)));

  const double hate = spec_.point(Target::HATE);
  if (hate > 0) {
    const Cell from = ownCell();
    // Only whether an enemy is in the wounds record counts, not how deep the wounds are. The
    // distance runs from the unit's present cell, and the zone factor is left out, unlike in the
    // other weights.
    for (const auto& [id, wounds] : unit_.state().battleStats.wounds) {
      const AttackableEntry* e = getCharacterById(entries, id);
      if (!e) continue;
      const auto at = e->chara->getCell();
      const int d = at ? manhattanDistance(from.x, from.y, at->x, at->y) : 0;
      attack(*e, ceilWeight(d * hate / kDistanceBonusFactor));
    }
  }

  // The inverse factor favours near targets. At kDistanceBonusFactor cells or more the weight is
  // 0, but the candidate is still added.
  for (const AttackableEntry& e : entries)
    attack(e, ceilWeight(calcBonusFactor(e, true) * spec_.point(Target::AMBUSH)));

  const double move = spec_.point(Target::MOVE);
  if (move > 0) {
    for (const AttackableEntry& e : entries) {
      // Meant for enemies that carry the Moved status or already stand in the unit's zone of
      // control before it moves.
      if (e.chara->is(Status::Moved) || unit_.withinZoc(e.chara))
        attack(e, ceilWeight(calcBonusFactor(e, true) * move));
    }
  }

  // A unit that ignores obstacles or has sonar vision isn't drawn by illusions. For others, each
  // illusion found clears the list, so of several the last in health order remains as the only
  // candidate.
  if (!unit_.is(Status::IgnoreObstacles) && !unit_.is(Status::SonarVision)) {
    for (const AttackableEntry& e : entries) {
      if (!e.chara->is(Status::Illusion)) continue;
      out.clear();
      attack(e, kOverridePoint);
    }
  }
  // Runs after the illusion step and clears its result, so a Hate status wins over an illusion. If
  // the source of the hate can't be attacked this turn, the candidates found so far stand.
  if (const auto* hateData = unit_.getData(Status::Hate)) {
    const int sourceId = hateData->value("sourceId", 0);
    if (const AttackableEntry* e = getCharacterById(entries, sourceId)) {
      out.clear();
      attack(*e, hateData->value("hate", kOverridePoint));
    }
  }
  return out;
}

// Offers at most one object, the one of highest weight; of equals the first stays, since only a
// greater weight replaces it.
std::vector<AiCandidate> AI::calcInteractionObjectPoint(const std::vector<Character*>& objects,
                                                        const MoveList& cells) const {
  if (!unit_.canInteract() || !unit_.canAttack()) return {};
  std::optional<AiCandidate> best;
  const auto offer = [&](const AttackableEntry& e, double point) {
    if (!best || point > best->point) best = AiCandidate{Action::ATTACK, point, e.chara, e.move};
  };
  for (const AttackableEntry& e : getAttackableCharacters(objects, cells)) {
    const platform::Json& rest = e.chara->spec().rest;
    if (const auto priority = priorityOf(rest)) {
      const auto listed = attractListHolds(rest, unit_.getId());
      // With a list, membership alone decides, so a listed unit is offered the object even at
      // priority 0. Without one the priority must be above 0. Objects with a priority of their own
      // skip the explosive check below, which keeps the unit from attacking beside a chain of
      // explosives.
      if (listed ? *listed : *priority > 0) offer(e, *priority);
    } else if (spec_.ignoreExplosive == 1 || !checkChainExplosive(e.move, *e.chara)) {
      offer(e, spec_.point(Target::OBJECT));
    }
  }
  if (!best) return {};
  return {*best};
}

int AI::focusOrSkip() const { return unit_.canFocus() ? Action::FOCUS : Action::SKIP; }

// Heads for the board effect of highest priority that draws this unit; of equals the first stays.
// Here an empty attractList draws every unit, whereas an empty list on an object draws none.
std::vector<AiCandidate> AI::lureCandidates(const MoveList& cells) const {
  const BoardEffect* goal = nullptr;
  for (const BoardEffect* e : world_.mission.boardEffects()) {
    if (!e->aiTargetPriority) continue;
    if (!e->attractList.empty() && std::find(e->attractList.begin(), e->attractList.end(),
                                             unit_.getId()) == e->attractList.end())
      continue;
    if (!goal || *e->aiTargetPriority > *goal->aiTargetPriority) goal = e;
  }
  if (!goal) return {};
  std::vector<TargetResult> reached;
  try {
    reached = world_.board.board().characterGetPathToTargets(unit_, {Cell{goal->i, goal->j}});
  } catch (const pathfinding::PathError&) {
    return {};
  }
  if (reached.empty()) return {};
  // The cell is only as far along the path as this turn's movement allows. The weight is the
  // effect's own priority, with no share for distance.
  return {{focusOrSkip(), *goal->aiTargetPriority, &unit_,
           calcMovePositionFromPath(reached.front().path, cells, unit_.getMovement())}};
}

std::vector<AiCandidate> AI::calcFocusPoint(const std::vector<Character*>& enemies,
                                            const MoveList& cells) {
  std::vector<AiCandidate> out;
  // Reads the unit's own profile, not the one it plays now: an ELITE unit that is afraid still
  // doesn't wander, although its weights come from the PANIC profile.
  const int ownProfile = unit_.state().aiInfo.id;
  bool wandering =
      ownProfile != Types::MOTION && ownProfile != Types::ELITE && ownProfile != Types::AMBUSH;
  if (spec_.ambush > 0) {
    // Keeps the unit on its cell with the small weight of 1, and turns off both the idle walk and
    // the retreat below.
    out.push_back({Action::FOCUS, kAmbushFocusPoint, &unit_, ownCell()});
    wandering = false;
  }
  if (wandering) {
    const bool needsFocus = unit_.needsFocus().has_value();
    // The comparison is strict: with a focusHpRatio of 0.3 a unit at 0.5 is healthy and one at
    // exactly 0.3 retreats. A unit that needs focus retreats at any health.
    const bool healthy = spec_.focusHpRatio < unit_.getHpRatio() && !needsFocus;
    if (healthy) {
      // The idle walk to a random cell is offered only if the profile gives AMBUSH no weight. With
      // an empty move list the candidate goes out without a cell.
      if (spec_.point(Target::AMBUSH) == 0) {
        std::optional<Cell> cell;
        if (const auto index = anyIndex(world_.rules, cells.size())) cell = cells[*index].cell;
        out.push_back({focusOrSkip(), kIdleFocusPoint, &unit_, cell});
      }
    } else {
      const std::optional<Cell> away = getFarthestPosition(enemies, cells);
      double point = spec_.focusPoint;
      // A focusPoint of 100 and a factor of 1.5 give 150. The factor doesn't reach a unit that
      // can't focus, which retreats with the fixed weight of 10.
      if (needsFocus && spec_.needsFocusFactor) point *= *spec_.needsFocusFactor;
      if (unit_.canFocus()) out.push_back({Action::FOCUS, point, &unit_, away});
      else out.push_back({Action::SKIP, kRetreatSkipPoint, &unit_, away});
    }
  }
  if (spec_.moveTargetPoint > 0) {
    std::vector<AiCandidate> lures = lureCandidates(cells);
    out.insert(out.end(), lures.begin(), lures.end());
  }
  return out;
}

// Picks one ally first and then a cell beside it. Only cells scoring at least kMovePointThreshold
// count, both for finding allies in reach and for choosing where to stand.
std::vector<AiCandidate> AI::calcAssistPoint(const std::vector<Character*>& allies,
                                             const MoveList& cells) {
  MoveList usable;
  for (const ScoredCell& c : cells)
    if (c.score >= kMovePointThreshold) usable.push_back(c);
  std::vector<Character*> assistable = getAssitableCharacters(allies, usable);
  if (assistable.empty() || !unit_.canAssist()) return {};
  // Halving moves an ally in need forward: at 0.6 of its health it sorts as 0.3, ahead of another
  // at 0.4. This affects the order only; the weight below uses the real ratio.
  const auto key = [](const Character* u) {
    return u->getHpRatio() * (u->needsAssist() ? kNeedyAssistShare : 1.0);
  };
  std::stable_sort(assistable.begin(), assistable.end(),
                   [&](const Character* a, const Character* b) { return key(a) < key(b); });
  Character* target = assistable.front();
  // A cursed ally counts as fully healthy, so its weight comes to 0. It is still sorted by its
  // real health and may be the one picked.
  const double ratio = target->is(Status::Curse) ? 1.0 : target->getHpRatio();
  const std::optional<Cell> cell = getZocPositionInMoveList(*target, usable);
  if (!cell) return {};
  // The weight grows with the health missing: a ratio of 0.25 and an assistPoint of 40 give 30,
  // and a needsAssistFactor of 2 makes it 60.
  double point = (1 - ratio) * spec_.assistPoint;
  if (target->needsAssist() && spec_.needsAssistFactor) point *= *spec_.needsAssistFactor;
  return {{Action::ASSIST, point, target, cell}};
}

}  // namespace vostrel::battle
