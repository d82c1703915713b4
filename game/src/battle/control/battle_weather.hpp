#pragma once
// The battle weather as the scene holds it: the record, the flags read from it, and what the
// weather layer and the grid are told when it changes.
#include "battle/control/battle_presenter.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

struct WeatherFlags {
  int isDark = 0;  // the record's `dark`: C::ENVIRONMENT::DARK, or 0 for false
  bool isSun = false;
  bool isInterior = false;
  bool isLittleWeather = false;
  bool isDusk = false;
  bool isHot = false, isWarm = false, isCold = false, isFreezing = false;
  bool isFullMoon = false;
  bool operator==(const WeatherFlags&) const = default;
};

WeatherFlags weatherFlags(const platform::Json& weatherSpec);
// Indoors the moon is never shown.
int moonShown(const platform::Json& weatherSpec);
WeatherLook weatherLook(const platform::Json& weatherSpec);
// Copies the change's fields over the record, one level deep.
void mergeWeather(platform::Json& weatherSpec, const platform::Json& change);

}  // namespace vostrel::battle
