/*
 * Carries a monster's attack from its primary target to other units. Damage and forced moves end
 * up as entries appended to the damageList of the shared ActionResults, while statuses go through
 * makeStatusOnMany with this header's limit. The chain search leaves the results alone and only
 * grows the vector its caller passes in.
 */
#include "battle/skills/monster_spread.hpp"

#include <algorithm>

namespace vostrel::battle::skills::monster {
namespace {

bool contains(const std::vector<Character*>& list, const Character* unit) {
  return std::find(list.begin(), list.end(), unit) != list.end();
}

}  // namespace

const std::vector<Character*>& manyDamage(Character* primary, const std::vector<Character*>& list,
                                          ActionResults& results, const DamageOptions& options) {
  // An explicit option wins, even when it is 0. Otherwise the entry at originalDamage is read,
  // after a bounds check, and a missing value counts as 0. The number is copied out before add
  // appends, since push_back may move the entries.
  double damage = options.damage.value_or(0);
  if (!options.damage && results.originalDamage &&
      *results.originalDamage < results.damageList.size()) {
    damage = results.damageList[*results.originalDamage].damage.value_or(0);
  }
  auto add = [&](Character& unit) {
    DamageEntry entry = extraEntry(results, unit);
    entry.damage = damage;
    if (options.kind) entry.kind = options.kind;
    results.damageList.push_back(std::move(entry));
  };
  if (options.includeOriginalTarget && primary) add(*primary);
  for (Character* unit : list) {
    // The primary is skipped here even when includeOriginalTarget is false, so a list that
    // contains it never gives it a second entry.
    if (unit != primary) add(*unit);
  }
  // This is the caller's own list, not the units hit: it still holds the primary if it did before.
  return list;
}

std::vector<Character*> manyMakeStatus(Status status, Character* primary,
                                       std::vector<Character*>& list,
                                       const platform::Json& options, Completion done) {
  return makeStatusOnMany(status, primary, list, options, kMaxOthers, std::move(done));
}

std::vector<Character*> splashInteraction(UnitPresenter& presenter, Interaction interaction,
                                          Character& source, Character* primary,
                                          std::vector<Character*>& list, ActionResults& results,
                                          const InteractionOptions& options) {
  auto entryFor = [&](Character& unit, Interactions moves) {
    DamageEntry entry;
    entry.target = &unit;
    entry.interaction = std::move(moves);
    if (options.kind) entry.kind = options.kind;
    results.damageList.push_back(std::move(entry));
  };
  auto immovable = [&](const Character& unit) {
    presenter.displayMessage(unit.getId(), {"Immovable", "red"}, {});
  };
  bool primaryMoved = false;
  if (primary) {
    if (auto moves = forcedInteraction(source, interaction, *primary, options.from)) {
      entryFor(*primary, std::move(*moves));
      primaryMoved = true;
    }
  }
  sortByHpRatio(list);
  std::vector<Character*> handled;
  for (Character* unit : list) {
    if (unit == primary) {
      // The primary was already tried above, so the list pass only reports its failure. One that
      // failed but is not in the list shows no message.
      if (!primaryMoved) immovable(*unit);
      continue;
    }
    if (auto moves = forcedInteraction(source, interaction, *unit, options.from)) {
      entryFor(*unit, std::move(*moves));
    } else {
      immovable(*unit);
    }
    // Units that could not be moved count as handled too.
    handled.push_back(unit);
  }
  return handled;
}

void searchZocCharacter(const Character& source, Character& start,
                        std::vector<Character*>& chain) {
  auto candidatesOf = [&](std::vector<Character*> pool) {
    // The pool is a by-value copy, so erasing here leaves the caller's vector untouched.
    std::erase_if(pool, [&](Character* u) {
      return u == &start || contains(chain, u) || source.isAlly(*u);
    });
    return pool;
  };
  std::vector<Character*> candidates = candidatesOf(start.getCharactersWithinZoc());
  // Tokens are considered only when no character is left after filtering.
  if (candidates.empty()) candidates = candidatesOf(start.getTokensWithinZoc());
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Character* a, const Character* b) { return a->getHp() < b->getHp(); });
  for (Character* unit : candidates) {
    // The recursion for an earlier candidate may have added this one since the filter ran. With
    // candidates A and B, A's search can reach B first, and B is then skipped here.
    if (contains(chain, unit) || source.isAlly(*unit)) continue;
    // Adding the unit before recursing is what ends the recursion, as units in the chain are
    // filtered out. The start unit is not added, so a caller that wants it in the chain must seed
    // it.
    chain.push_back(unit);
    searchZocCharacter(source, *unit, chain);
  }
}

}  // namespace vostrel::battle::skills::monster
