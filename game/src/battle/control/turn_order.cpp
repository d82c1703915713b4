#include "battle/control/turn_order.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "battle/units/character.hpp"

namespace vostrel::battle {
namespace {

// The id the ties are broken by: the wave token's is above every other.
long long tieId(const Character& unit) {
  return unit.isWave() ? static_cast<long long>(kWaveTokenId) + 1 : unit.getId();
}

double currentSpeed(const Character& unit) { return unit.getSpeed().number(); }

double rawSpeed(const Character& unit) {
  const platform::Json raw = unit.getRawStat("speed", 1);
  return raw.is_number() ? raw.get<double>() : 0.0;
}

// A unit that has acted in this simulation climbs at its raw speed: what raised its current
// speed has been counted once already.
double climbSpeed(const Character& unit, const std::set<const Character*>& acted) {
  return acted.contains(&unit) ? rawSpeed(unit) : currentSpeed(unit);
}

double startGauge(const Character& unit, Random& rules) {
  if (unit.isWave()) return kWaveStartGauge;
  return kUnitStartGauge - currentSpeed(unit) +
         static_cast<double>(rules.integer(0, kStartRandomMax));
}

// Whether another step can still bring someone to the threshold.
bool canProgress(const std::vector<Character*>& acting, const OrderState& work,
                 const std::set<const Character*>& acted) {
  return std::any_of(acting.begin(), acting.end(), [&](const Character* u) {
    return climbSpeed(*u, acted) > 0 || work.characterState.at(u->getId()) >= kActThreshold;
  });
}

}  // namespace

platform::Json toJson(const OrderState& state) {
  platform::Json gauges = platform::Json::object();
  for (const auto& [id, gauge] : state.characterState) gauges[std::to_string(id)] = gauge;
  return {{"step", state.step}, {"characterState", gauges}};
}

OrderState orderStateFromJson(const platform::Json& record) {
  OrderState state;
  if (!record.is_object()) return state;
  if (const auto it = record.find("step"); it != record.end() && it->is_number_integer()) {
    state.step = it->get<int>();
  }
  const auto gauges = record.find("characterState");
  if (gauges == record.end() || !gauges->is_object()) return state;
  for (const auto& [key, gauge] : gauges->items()) {
    if (!gauge.is_number()) continue;
    try {
      state.characterState[std::stoi(key)] = gauge.get<double>();
    } catch (const std::exception&) {
      // a key that names no id has no unit to belong to
    }
  }
  return state;
}

ActOrder getActOrder(const OrderState& state, const std::vector<Character*>& characters,
                     bool predict, Random& rules, Character* head) {
  ActOrder out;
  out.state = state;
  if (characters.empty()) {
    out.step = 0;
    return out;
  }

  OrderState work = state;
  std::vector<Character*> acting;
  for (Character* unit : characters) {
    if (!unit || !unit->hasTurn()) continue;
    if (!work.characterState.contains(unit->getId())) {
      work.characterState[unit->getId()] = startGauge(*unit, rules);
    }
    acting.push_back(unit);
  }
  out.state = work;  // new gauges are kept, prediction or not

  std::set<const Character*> acted;
  if (head) {
    ++work.step;
    out.queue.push_back({head, work.step});
  }
  bool committing = !predict;
  while (out.queue.size() < kQueueLength && canProgress(acting, work, acted)) {
    ++work.step;
    std::sort(acting.begin(), acting.end(), [&](const Character* a, const Character* b) {
      const double ga = work.characterState.at(a->getId());
      const double gb = work.characterState.at(b->getId());
      if (ga != gb) return ga > gb;
      const double sa = climbSpeed(*a, acted), sb = climbSpeed(*b, acted);
      if (sa != sb) return sa > sb;
      return tieId(*a) < tieId(*b);
    });
    Character* actor = nullptr;
    // Every gauge grows in every step, but at most one unit acts in it: the first in order.
    for (Character* unit : acting) {
      double& gauge = work.characterState.at(unit->getId());
      gauge = std::ceil(gauge + climbSpeed(*unit, acted));
      if (!actor && gauge >= kActThreshold) {
        gauge -= kActThreshold;
        actor = unit;
      }
    }
    if (!actor) continue;
    out.queue.push_back({actor, work.step});
    acted.insert(actor);
    if (committing) {
      out.step = work.step;
      out.state = work;
      committing = false;
    }
  }
  return out;
}

}  // namespace vostrel::battle
