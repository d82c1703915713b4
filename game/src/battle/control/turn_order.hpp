#pragma once
// The turn order: every unit that has turns, and the hidden wave token, fills a gauge by its
// speed at each step of a simulated clock; whoever first reaches the threshold acts. The order
// is a pure function of the gauges, the units and the rules stream: the scene keeps the state
// it gives back.
#include <map>
#include <optional>
#include <vector>

#include "battle/control/token_ids.hpp"
#include "core/random.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

// The wave token's id (kWaveTokenId) is above every other id, so it loses every tie.

struct OrderState {
  int step = 0;  // simulation steps committed so far
  // Gauges by token id. A unit gets one the first time the order is computed while it is on the
  // board; gauges of units that left stay and are ignored.
  std::map<int, double> characterState;
  bool operator==(const OrderState&) const = default;
};

// {step, characterState} with the gauges keyed by the token id as text.
platform::Json toJson(const OrderState& state);
// From a mission file's record; a missing or malformed field reads as the fresh state's.
OrderState orderStateFromJson(const platform::Json& record);

struct ActOrderEntry {
  Character* character = nullptr;  // the unit, or the wave token
  int step = 0;                    // the simulation step at which it acts
};

struct ActOrder {
  std::vector<ActOrderEntry> queue;  // head first; kQueueLength entries when any unit can act
  std::optional<int> step;           // the first actor's step, for a committing call
  OrderState state;                  // what the scene keeps as its new orderState
};

inline constexpr int kActThreshold = 1500;
inline constexpr std::size_t kQueueLength = 14;
inline constexpr int kWaveStartGauge = 500;
inline constexpr int kUnitStartGauge = 900;  // less the unit's speed, plus the random part
inline constexpr int kStartRandomMax = 50;   // the random part: 0 to this, both included

// `characters`: the scene's units as the board lists them, wave token and fallen units
// included; neutral units have no turns. A committing call (`predict` false) moves the clock up
// to and including the first actor; a prediction keeps only the gauges of units new to it.
// `head`, when given, is put first (one step) before the simulation. Every starting gauge is
// drawn from `rules`, in list order. A queue stays short only when no unit can ever act again.
ActOrder getActOrder(const OrderState& state, const std::vector<Character*>& characters,
                     bool predict, Random& rules, Character* head = nullptr);

}  // namespace vostrel::battle
