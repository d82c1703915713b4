#pragma once
// A layer of TV static over the whole screen that never repeats the same way twice in a row.
#include "fx/effects.hpp"
#include "platform/display/image.hpp"

namespace vostrel::fx {

// The static picture, screen-sized at the centre and multiplied, in a group of its own on the
// stage. Every frame it is mirrored, vertically on the first and then alternately horizontally
// and vertically. Removing the picture stops that and takes its empty group along.
platform::Image& staticNoise(Effects& effects);

}  // namespace vostrel::fx
