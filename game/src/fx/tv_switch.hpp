#pragma once
// The old TV being switched on and off: the intro opens with the one and closes with the other.
#include <functional>

#include "fx/effects.hpp"
#include "platform/display/group.hpp"

namespace vostrel::fx {

// A group at the centre of the stage: a TV post effect over the group itself and a white noise
// blob that swells into a line, a band that drops and rises, then floods the screen and fades.
// `onComplete` runs 1750 ms in; 100 ms later the effect and the group are gone.
platform::Group& turnOnTvEffect(Effects& effects, std::function<void()> onComplete);

// A group at the centre of the stage: a black screen and a white band that floods the screen,
// collapses to a dot and vanishes; `onComplete` runs as it vanishes, 300 ms in. The black
// screen stays: the caller removes the group.
platform::Group& turnOffTvEffect(Effects& effects, std::function<void()> onComplete);

}  // namespace vostrel::fx
