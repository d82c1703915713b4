#pragma once
// What several of the mini-game's looks draw alike: a one-shot effect at a place on the field
// (a take's burst, a blade's hit) and a yellow line blinking near the top of the screen (the
// Intoxicate line, the tutorial's line).
#include <string>

#include "overlays/battle/minigame/path_hits.hpp"
#include "platform/display/color.hpp"
#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {

class MinigameOverlay;

// Effect `sheet` played once in `layer` at `at`: additive, in `colour`, at scale 0.7 and a turn
// of 0 to 359 degrees from the overlay's generator; it removes itself when done.
platform::Sprite& playOneShot(MinigameOverlay& overlay, platform::Group& layer, int sheet,
                              platform::Color colour, FieldPoint at);

// `words` in yellow, centred 80 below the top of the screen, blinking every 500 ms.
platform::Text& blinkingLine(MinigameOverlay& overlay, platform::Group& parent,
                             const std::string& words);

}  // namespace vostrel::overlays
