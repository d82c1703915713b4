/*
 * Lets one skill act on several units, through copied damage entries, forced moves and two list
 * walkers. applyToAll and makeStatusOnMany both reorder the caller's list in place, serve the
 * other units first and hand the completion to the primary target alone. That completion therefore
 * says nothing about whether the other units have finished.
 */
#include "battle/skills/spread_common.hpp"

#include <algorithm>

namespace vostrel::battle::skills {

DamageEntry extraEntry(const ActionResults& results, Character& target) {
  DamageEntry entry;
  // Without an original entry, or with an index past the end of the list, the new entry starts
  // from default values.
  if (results.originalDamage && *results.originalDamage < results.damageList.size()) {
    entry = results.damageList[*results.originalDamage];
  }
  entry.target = &target;
  entry.done = false;
  return entry;
}

void sortByHpRatio(std::vector<Character*>& list) {
  std::stable_sort(list.begin(), list.end(), [](const Character* a, const Character* b) {
    return a->getHpRatio() < b->getHpRatio();
  });
}

std::optional<Interaction> interactionNamed(std::string_view name) {
  if (name == "Push") return Interaction::Push;
  if (name == "Rush") return Interaction::Rush;
  if (name == "Pull") return Interaction::Pull;
  if (name == "Drag") return Interaction::Drag;
  if (name == "Swing") return Interaction::Swing;
  if (name == "Swap") return Interaction::Swap;
  return std::nullopt;
}

std::optional<Interactions> forcedInteraction(Character& source, Interaction interaction,
                                              Character& target, std::optional<Cell> from) {
  // Swing and Swap are settled before the cell is needed, so they work for a source that has none;
  // the other four then give nothing. An empty result also means that the forced test failed.
  if (!from) from = source.getCell();
  constexpr bool kForced = true;
  switch (interaction) {
    case Interaction::Swing:
      if (!source.canSwing(target, kForced)) return std::nullopt;
      return source.doSwing(target);
    case Interaction::Swap:
      if (!source.canSwap(target, kForced)) return std::nullopt;
      return source.doSwap(target);
    default: break;
  }
  if (!from) return std::nullopt;
  const int i = from->x, j = from->y;
  switch (interaction) {
    case Interaction::Push:
      if (!source.canPush(target, i, j, kForced)) return std::nullopt;
      return source.doPush(target, i, j);
    case Interaction::Rush:
      if (!source.canRush(target, i, j, kForced)) return std::nullopt;
      return source.doRush(target, i, j);
    case Interaction::Pull:
      if (!source.canPull(target, i, j, kForced)) return std::nullopt;
      return source.doPull(target, i, j);
    case Interaction::Drag:
      if (!source.canDrag(target, i, j, kForced)) return std::nullopt;
      return source.doDrag(target, i, j);
    default: return std::nullopt;
  }
}

void applyToAll(Character* primary, std::vector<Character*>& list, const PerUnit& each,
                Completion done) {
  sortByHpRatio(list);
  for (Character* unit : list) {
    // The callback gets an empty completion here, so it must not call it unchecked.
    if (unit != primary) each(*unit, {});
  }
  if (primary) {
    // The primary target is served even when it isn't in the list.
    each(*primary, std::move(done));
  } else {
    done();
  }
}

std::vector<Character*> makeStatusOnMany(Status status, Character* primary,
                                         std::vector<Character*>& list,
                                         const platform::Json& options, std::size_t others,
                                         Completion done) {
  sortByHpRatio(list);
  std::vector<Character*> served;
  for (Character* unit : list) {
    // Only units other than the primary use up the limit. With others = 2 and the sorted list A,
    // primary, B, C, the status goes to A and B, and C is left out.
    if (served.size() >= others) break;
    if (unit == primary) continue;
    unit->make(status, options);
    served.push_back(unit);
  }
  if (primary) {
    primary->make(status, options, afterStatus(std::move(done)));
  } else {
    done();
  }
  return served;
}

StatusDone afterStatus(Completion done) {
  // The completion runs whether or not the make reports a change.
  return [done](std::optional<StatusChange>) { done(); };
}

}  // namespace vostrel::battle::skills
