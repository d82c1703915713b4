/*
 * Runs Dijkstra's algorithm from the start over the spots MoveMaps lets the unit enter, and leaves
 * the costs in spots_ for the inline queries. usable() has to be checked first, since the flood
 * can stop before it is complete.
 */
#include "battle/rules/board_lowest_costs.hpp"

#include <array>
#include <climits>
#include <queue>
#include <utility>

namespace vostrel {

LowestPathCosts::LowestPathCosts(const MoveMaps& maps, Cell start)
    : width_(maps.width()), height_(maps.height()) {
  if (!maps.exists(start.x, start.y)) {
    usable_ = false;
    return;
  }
  static constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

  spots_.assign(static_cast<std::size_t>(maps.width() * maps.height()), State{INT_MAX});
  using Queued = std::pair<int, Cell>;
  auto later = [](const Queued& a, const Queued& b) { return a.first > b.first; };
  std::vector<Queued> storage;
  storage.reserve(spots_.size());
  std::priority_queue<Queued, std::vector<Queued>, decltype(later)> open(later, std::move(storage));
  spots_[index(start)].cost = maps.firstCost(start);
  open.push({spots_[index(start)].cost, start});
  while (!open.empty()) {
    const auto [cost, at] = open.top();
    open.pop();
    State& here = spots_[index(at)];
    // A spot is pushed again whenever a cheaper way to it is found. Its cheapest entry closes it,
    // and the outdated ones are skipped here.
    if (here.done) continue;
    here.done = true;
    for (const auto& d : kSteps) {
      const Cell next{at.x + d[0], at.y + d[1]};
      // The search closes the start first and never enters it again.
      if (next == start || !maps.enterable(next.x, next.y)) continue;
      const int step = maps.stepCost(at, next);
      // Closing a spot for good relies on later steps not lowering its cost; a zone discount on a
      // step of cost 0, 0 - 1 = -1, would break that.
      if (step < 0) {
        usable_ = false;
        return;
      }
      State& there = spots_[index(next)];
      if (!there.done && cost + step < there.cost) {
        there.cost = cost + step;
        open.push({there.cost, next});
      }
    }
  }
}

}  // namespace vostrel
