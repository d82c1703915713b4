#pragma once
// A glow that fades to nothing and back, endlessly, for as long as the screen's visit lasts:
// half the period down to alpha 0, half back up to the alpha it had.
#include "nav/scene_screen.hpp"
#include "platform/display/object.hpp"

namespace vostrel::scenes::home {

void pulse(nav::SceneScreen& screen, platform::DisplayObject& glow, double periodMs);

}  // namespace vostrel::scenes::home
