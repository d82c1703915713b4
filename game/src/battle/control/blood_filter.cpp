/*
 * Turns repeated show and hide calls into single starts and stops of the view's heartbeat.
 */
#include "battle/control/blood_filter.hpp"

namespace vostrel::battle {

void BloodFilter::show() {
  if (running_) return;
  running_ = true;
  view_.startHeartbeat();
}

void BloodFilter::hide() {
  if (!running_) return;
  running_ = false;
  view_.stopHeartbeat();
}

}  // namespace vostrel::battle
