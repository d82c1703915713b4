#pragma once
// Tweening a filter parameter: a value-tween track that looks the filter up at every step, so
// the object may swap or drop its filter while the tween runs. While no filter is found, or it
// has no such parameter, the track reads 0 and sets nothing.
//
//   tweens.toValues(image, {filterTrack([&image] { return image.filter(); }, "intensity", 0.05)},
//                   {.time = 2000, .easing = easing::inOutSine, .iterations = 0});
#include <functional>
#include <string>

#include "platform/filters/filter.hpp"
#include "platform/tween.hpp"

namespace platform {

ValueTrack filterTrack(std::function<Filter*()> locate, std::string parameter, double target);

}  // namespace platform
