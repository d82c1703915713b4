#pragma once
// The Shed's areas: a size unit is one square foot, shown in metric units as a tenth of a
// square metre. Metric follows the player's "celsius" setting, which an account never set
// reads (and stores) as its country's default.
#include <string>

#include "model/game.hpp"

namespace vostrel::overlays {

inline constexpr const char* kSquareMetres = "m²";
inline constexpr const char* kSquareFeet = "ft²";
inline constexpr double kMetricAreaPerUnit = 0.1;

// The setting, stored with the country's default when it has never been set (or holds
// something that is not a flag).
bool shedMetric(Game& game);

// An area of `size` units as the rows show it: "%4.1f" and the unit (" 1.5 m²", "15.0 ft²").
std::string areaText(double size, bool metric);

}  // namespace vostrel::overlays
