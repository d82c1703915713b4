/*
 * Spreads an attack over further units, by queuing damage entries, making statuses, planning
 * forced moves or growing a chain of neighbours. The damage and the moves are only added to the
 * shared results, in the order the units are served. V is a percentage for the damage, but a head
 * count that includes the primary target for statuses and moves.
 */
#include "battle/skills/hero_spread.hpp"

#include <algorithm>
#include <cmath>

namespace vostrel::battle::skills::hero {
namespace {

constexpr double kPercent = 100.0;

double attackDamage(const ActionResults& results) {
  // The original damage is kept as an index into the list; a missing or out-of-range one counts as
  // no damage.
  if (!results.originalDamage || *results.originalDamage >= results.damageList.size()) return 0;
  return results.damageList[*results.originalDamage].damage.value_or(0);
}

// How many units besides the primary target V allows.
std::size_t othersAllowed(double value) {
  // V 3 allows two others, and so does 3.5. The test keeps the unsigned subtraction from wrapping
  // round when V is below 1.
  return value > 1 ? static_cast<std::size_t>(value) - 1 : 0;
}

bool contains(const std::vector<Character*>& list, const Character* unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

bool sameSide(const Character& a, const Character& b) {
  // A unit that is neither player nor enemy shares a side with nobody, not even with its like.
  return (a.isPlayer() && b.isPlayer()) || (a.isEnemy() && b.isEnemy());
}

// Not the opposite of sameSide: for a neutral unit both are false.
bool otherSide(const Character& start, const Character& unit) {
  return (start.isPlayer() && unit.isEnemy()) || (start.isEnemy() && unit.isPlayer());
}

}  // namespace

const std::vector<Character*>& manyDamage(Character* primary, const std::vector<Character*>& list,
                                          double value, ActionResults& results,
                                          const DamageOptions& options) {
  // Worked out once, before entries are added: an attack of 25 with V 30 gives ceil(7.5) = 8 for
  // every unit served.
  const double damage = std::ceil(attackDamage(results) * value / kPercent);
  for (Character* unit : list) {
    if (unit == primary && !options.includeOriginalTarget) continue;
    DamageEntry entry = extraEntry(results, *unit);
    entry.damage = damage;
    if (options.kind) entry.kind = options.kind;
    results.damageList.push_back(std::move(entry));
  }
  return list;
}

std::vector<Character*> manyMakeStatus(Status status, Character* primary,
                                       std::vector<Character*>& list, double value,
                                       const platform::Json& options, Completion done) {
  return makeStatusOnMany(status, primary, list, options, othersAllowed(value), std::move(done));
}

std::vector<Character*> splashInteraction(UnitPresenter& presenter, Interaction interaction,
                                          Character& source, Character* primary,
                                          std::vector<Character*>& list, double value,
                                          ActionResults& results, const std::string& kind,
                                          double damage) {
  // Read once, so all the moves are planned from the same cell.
  const std::optional<Cell> from = source.getCell();
  auto entryFor = [&](Character& unit, std::optional<Interactions> moves) {
    DamageEntry entry;
    entry.target = &unit;
    entry.damage = damage;
    entry.kind = kind;
    if (moves) entry.interaction = std::move(moves);
    results.damageList.push_back(std::move(entry));
  };
  // The primary target goes first and takes none of the places of the others. If it cannot be
  // moved it still gets its damage entry, without a message.
  if (primary) entryFor(*primary, forcedInteraction(source, interaction, *primary, from));

  // Sorts the caller's own list, so the new order stays after the call.
  sortByHpRatio(list);
  const std::size_t allowed = othersAllowed(value);
  std::vector<Character*> served;
  for (Character* unit : list) {
    if (served.size() >= allowed) break;
    if (unit == primary) continue;
    std::optional<Interactions> moves = forcedInteraction(source, interaction, *unit, from);
    // An immovable unit is still damaged and still uses up one of the places.
    if (!moves) presenter.displayMessage(unit->getId(), {"Immovable", "red"}, {});
    entryFor(*unit, std::move(moves));
    served.push_back(unit);
  }
  return served;
}

// The recursion shares one chain and adds a unit before descending into it, so no unit is entered
// twice and the search ends.
void searchZocCharacter(Character& start, std::vector<Character*>& chain) {
  auto candidatesOf = [&](std::vector<Character*> pool) {
    // Neutral units pass this filter and are dropped only in the loop below, so they count when
    // deciding whether to look at tokens.
    std::erase_if(pool, [&](Character* u) {
      return u == &start || contains(chain, u) || otherSide(start, *u);
    });
    return pool;
  };
  std::vector<Character*> candidates = candidatesOf(start.getCharactersWithinZoc());
  // Tokens are considered only when no character is left as a candidate.
  if (candidates.empty()) candidates = candidatesOf(start.getTokensWithinZoc());
  // The weakest neighbour is followed first; equal hit points keep the order in which the units
  // were found.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Character* a, const Character* b) { return a->getHp() < b->getHp(); });
  for (Character* unit : candidates) {
    // The chain is checked again because an earlier candidate's descent may have taken this unit:
    // if A and B both border the start and each other, B can join through A.
    if (contains(chain, unit) || !sameSide(start, *unit)) continue;
    chain.push_back(unit);
    searchZocCharacter(*unit, chain);
  }
}

}  // namespace vostrel::battle::skills::hero
