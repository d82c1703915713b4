#include "battle/control/turn_order.hpp"

#include <algorithm>
#include <cmath>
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

double startGauge(const Character& unit, Random& rules) {
  if (unit.isWave()) return kWaveStartGauge;
  return kUnitStartGauge - currentSpeed(unit) +
         static_cast<double>(rules.integer(0, kStartRandomMax));
}

// One unit in the simulation. Its speeds are read once: nothing changes them while the clock is
// only simulated.
struct Runner {
  Character* unit = nullptr;
  long long tie = 0;
  double gauge = 0;
  double current = 0;
  double raw = 0;
  bool acted = false;
  // After its first act a unit climbs at its raw speed: what raised its current speed has
  // been counted once already.
  double speed() const { return acted ? raw : current; }
};

bool before(const Runner& a, const Runner& b) {
  if (a.gauge != b.gauge) return a.gauge > b.gauge;
  if (a.speed() != b.speed()) return a.speed() > b.speed();
  return a.tie < b.tie;
}

// Whether another step can still bring someone to the threshold.
bool canProgress(const std::vector<Runner>& runners) {
  return std::any_of(runners.begin(), runners.end(), [](const Runner& r) {
    return r.speed() > 0 || r.gauge >= kActThreshold;
  });
}

OrderState withGauges(OrderState state, const std::vector<Runner>& runners) {
  for (const Runner& r : runners) state.characterState[r.unit->getId()] = r.gauge;
  return state;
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
  std::vector<Runner> runners;
  for (Character* unit : characters) {
    if (!unit || !unit->hasTurn()) continue;
    auto [gauge, isNew] = work.characterState.try_emplace(unit->getId(), 0.0);
    if (isNew) gauge->second = startGauge(*unit, rules);
    runners.push_back({unit, tieId(*unit), gauge->second, currentSpeed(*unit), rawSpeed(*unit)});
  }
  out.state = work;  // new gauges are kept, prediction or not

  if (head) {
    ++work.step;
    out.queue.push_back({head, work.step});
  }
  bool committing = !predict;
  while (out.queue.size() < kQueueLength && canProgress(runners)) {
    ++work.step;
    std::sort(runners.begin(), runners.end(), before);
    Runner* actor = nullptr;
    // Every gauge grows in every step, but at most one unit acts in it: the first in order.
    for (Runner& r : runners) {
      r.gauge = std::ceil(r.gauge + r.speed());
      if (!actor && r.gauge >= kActThreshold) {
        r.gauge -= kActThreshold;
        actor = &r;
      }
    }
    if (!actor) continue;
    out.queue.push_back({actor->unit, work.step});
    actor->acted = true;
    if (committing) {
      out.step = work.step;
      out.state = withGauges(work, runners);
      committing = false;
    }
  }
  return out;
}

}  // namespace vostrel::battle
