/*
 * Keeps one heading, which code or the arrow keys can change, and emits it on a repeating timer
 * while running. Headings are wrapped into one turn before they are stored or sent from here.
 */
#include "platform/device/compass.hpp"

#include <cmath>

#include "platform/runtime.hpp"

namespace platform::device {

// fmod keeps the sign of its input, so a negative remainder is lifted by a turn: -90 gives 270,
// and 725 gives 5.
double normaliseDegrees(double degrees) {
  const double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360 : d;
}

DesktopCompass::DesktopCompass(Runtime& runtime, CompassSettings settings)
    : runtime_(runtime), settings_(settings) {
  settings_.heading = normaliseDegrees(settings_.heading);
  if (!settings_.keyboard) return;
  runtime_.events().key.add(
      [this](const KeyEvent& e) {
        if (!running() || e.phase != KeyPhase::Down) return false;
        if (e.keyName == "left") turn(-settings_.keyStep);
        else if (e.keyName == "right") turn(settings_.keyStep);
        return false;  // the game may want the arrows too
      },
      lifetime_.watch());
}

// Both callbacks capture this and are tied to lifetime_; the timer is cancelled here explicitly.
DesktopCompass::~DesktopCompass() { runtime_.timers().cancelOwnedBy(lifetime_.watch()); }

void DesktopCompass::start() {
  if (running()) return;
  timer_ = runtime_.timers().start(
      settings_.intervalMs,
      [this](const TimerEvent& e) {
        // The sum is wrapped again: 350 with a declination of 15 gives 5.
        headings.emit(HeadingEvent{settings_.heading,
                                   normaliseDegrees(settings_.heading + settings_.declination), e.timeMs});
      },
      0, lifetime_.watch());
}

void DesktopCompass::stop() {
  runtime_.timers().cancel(timer_);
  timer_ = {};
}

void DesktopCompass::setHeading(double degrees) { settings_.heading = normaliseDegrees(degrees); }

}  // namespace platform::device
