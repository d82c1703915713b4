/*
 * Decides whether areas are shown in metric units, the player's stored flag winning over the
 * country's default, and formats them.
 */
#include "overlays/shed/shed_units.hpp"

#include "model/user_settings.hpp"
#include "util/xstring.hpp"

namespace vostrel::overlays {

bool shedMetric(Game& game) {
  const bool byCountry = celsiusByCountry(game.getIPCountry());
  const platform::Json metric = game.getSetting(user_setting::kCelsius, byCountry);
  // Only a real boolean counts. Anything else is overwritten below, so the next call finds a flag.
  if (metric.is_boolean()) return metric.get<bool>();
  game.setSetting(user_setting::kCelsius, byCountry);
  return byCountry;
}

std::string areaText(double size, bool metric) {
  // 250 units show as 25.0 in metric and 250.0 otherwise.
  const double shown = metric ? size * kMetricAreaPerUnit : size;
  return xstring::interpolate("%(size)4.1f %(unit)s",
                              platform::Json{{"size", shown}, {"unit", metric ? kSquareMetres : kSquareFeet}});
}

}  // namespace vostrel::overlays
