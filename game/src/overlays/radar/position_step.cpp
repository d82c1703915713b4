/*
 * Judges position answers, with an error outranking whatever position came along.
 */
#include "overlays/radar/position_step.hpp"

namespace vostrel::overlays {

bool hadError(const GeoAnswer& answer) {
  return answer.gpsError != 0 || !answer.requestError.empty();
}

bool isGoodFix(const GeoAnswer& answer) {
  return !hadError(answer) && answer.position && answer.position->lat && answer.position->lng &&
         !answer.position->city.empty();
}

std::string searchHourStamp(const CalendarTime& local) {
  // The colon keeps day 1, hour 11 ("1:11") apart from day 11, hour 1 ("11:1").
  return std::to_string(local.yearDay) + ":" + std::to_string(local.hour);
}

}  // namespace vostrel::overlays
