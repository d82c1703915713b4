/*
 * Owns the live effects on the board in the order they were added. Lookups lend pointers, while
 * the take calls move effects out to the caller, who then owns them.
 */
#include "battle/control/board_effect_list.hpp"

#include <algorithm>
#include <utility>

namespace vostrel::battle {

// `effect` must not be null. The reference stays good as the list grows, because each effect has
// its own allocation.
LiveBoardEffect& BoardEffectList::add(std::unique_ptr<LiveBoardEffect> effect) {
  effects_.push_back(std::move(effect));
  return *effects_.back();
}

LiveBoardEffect* BoardEffectList::find(int id) const {
  const auto it = std::ranges::find_if(effects_, [id](const auto& e) { return e->id() == id; });
  return it != effects_.end() ? it->get() : nullptr;
}

// Follows links backwards: with 2 linked to 1 and 3 linked to 2, taking 1 returns 1, 2, 3. Each
// effect leaves the list before the search for the next, so a ring of links ends too. An unknown
// id gives an empty result.
OwnedEffects BoardEffectList::takeWithLinked(int id) {
  OwnedEffects taken;
  std::optional<int> next = id;
  while (next) {
    const int removing = *next;
    next.reset();
    const auto it =
        std::ranges::find_if(effects_, [removing](const auto& e) { return e->id() == removing; });
    if (it == effects_.end()) break;
    taken.push_back(std::move(*it));
    effects_.erase(it);
    for (const auto& kept : effects_) {
      if (kept->linkedId == removing) next = kept->id();  // the last one wins
    }
  }
  return taken;
}

// A filter field left unset matches everything, and both lists keep the order.
OwnedEffects BoardEffectList::takeAt(Cell cell, const EffectClearFilter& filter) {
  OwnedEffects taken;
  OwnedEffects kept;
  for (auto& effect : effects_) {
    const BoardEffect& record = effect->record();
    const bool matches = record.i == cell.x && record.j == cell.y &&
                         (!filter.kind || *filter.kind == record.effectsKind) &&
                         (!filter.ornerId || filter.ornerId == record.ornerId);
    (matches ? taken : kept).push_back(std::move(effect));
  }
  effects_ = std::move(kept);
  return taken;
}

std::vector<BoardEffect*> BoardEffectList::records() const {
  std::vector<BoardEffect*> out;
  out.reserve(effects_.size());
  for (const auto& effect : effects_) out.push_back(&effect->record());
  return out;
}

}  // namespace vostrel::battle
