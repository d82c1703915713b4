#pragma once
// What every stage of the intro film works with: the scene (whose timers and tweens end with
// its visit), the effects, the old-film overlay the stages hand on, and the renderer that
// bakes the pictures whose looks stand still.
#include "fx/effects.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/sprite.hpp"
#include "platform/geometry.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::scenes::intro {

struct StageUses {
  nav::SceneScreen& screen;
  fx::Effects& effects;
  platform::Sprite& film;  // shared by the stages: each moves it into its own layer
  platform::Renderer& renderer;
  int scale = 1;  // canvas pixels a content unit, for the baked pictures
};

// The whole visible area, which the film's full-screen layers cover.
inline platform::Bounds filmScreen(const StageUses& uses) { return uses.effects.screen(); }

}  // namespace vostrel::scenes::intro
