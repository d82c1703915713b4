#pragma once
// The rule values of the weather at the player's place right now, as the weather model reads
// them (C::ENVIRONMENT codes). Environment items count as owned while their code holds.
#include <functional>
#include <optional>

namespace vostrel {

struct HeldWeather {
  std::optional<int> weather{};      // clear, rain, snow, ...
  std::optional<int> wind{};         // calm to storm
  std::optional<int> temperature{};  // freezing to hot
  std::optional<int> moon{};         // the moon phase of the local date

  bool holds(int rule) const {
    return weather == rule || wind == rule || temperature == rule || moon == rule;
  }
};

// Asked on every count; a source that knows nothing yet answers an empty reading.
using WeatherSource = std::function<HeldWeather()>;

}  // namespace vostrel
