#include "battle/control/on_second.hpp"

namespace vostrel::battle {

void OnSecond::onSecond() {
  if (canProcessTasks_) {
    host_.hideAds();
    host_.restartGarbageCollector();
  }
  if (!ignoreTasks_ && canProcessTasks_ && host_.countTasks() > 0) offer();
}

void OnSecond::offer() {
  // No second prompt while this one is open.
  canProcessTasks_ = false;
  dialogs_.confirm(kOffer, [this](bool check) {
    if (check) {
      host_.processTasks([this] { canProcessTasks_ = true; });
      return;
    }
    // Declined: the question returns at the hero's next input window at the earliest.
    dialogs_.confirm(kIgnoreOffer, [this](bool ignore) {
      if (ignore) ignoreTasks_ = true;
    });
  });
}

}  // namespace vostrel::battle
