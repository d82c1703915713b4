#include "overlays/battle/minigame/field_look.hpp"

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

void FieldLook::build() {
  platform::Group& view = overlay_.view();
  pathLayer_ = view.add<platform::Group>();
  bladeLayer_ = view.add<platform::Group>();
  sphereLayer_ = view.add<platform::Group>();
  markLayer_ = view.add<platform::Group>();
  introLayer_ = view.add<platform::Group>();
}

void FieldLook::startRays(double /*maxTimeMs*/) {}

void FieldLook::showClock(double /*timeMs*/, double /*maxTimeMs*/) {}

void FieldLook::showProgress(const TrackerProgress& /*progress*/) {}

}  // namespace vostrel::overlays
