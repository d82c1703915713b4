#pragma once
// The level-up burst of the mission result: a yellow flash, two mirrored plays of sheet 29
// flickering as neon, and the embossed "Level UP" that bounces into place and stays.
#include "fx/effects.hpp"
#include "core/random.hpp"

namespace vostrel::fx {

// A new group on top of `parent` whose origin the caller places; the caller removes it. The
// flash and the two sprites remove themselves; `random` drives the flicker and must outlive
// the group.
platform::Group& levelUp(Effects& effects, platform::Group& parent, Random& random);

}  // namespace vostrel::fx
