#pragma once
// The tap marker: a finger flickering over its resting shadow, with "TAP TO CONTINUE" in the
// calculator face over both, all centred on the group's origin.
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "core/random.hpp"
#include "text/kit.hpp"

namespace vostrel::fx {

// The marker group's name, so that screens (and tests) can find their markers.
inline constexpr const char* kTapMarkerName = "tapToContinue";

// A new group on top of `parent`, at the origin for the caller to place. `random` drives the
// finger's flicker and `kit` draws the label; both must outlive the group.
platform::Group& tapToContinue(Effects& effects, typeloom::BitmapTextKit& kit,
                               platform::Group& parent, Random& random);

}  // namespace vostrel::fx
