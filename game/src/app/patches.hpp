#pragma once
// The runtime patches: what the game adds to the platform and the standard library once, for
// the whole process, and the helpers every module takes for granted.
//
//   patches_assert.hpp  assertThat, getStack, printStack / printTrace, protectedCall
//   patches_easing.hpp  the curves "cos", "sin", "random" and "inOutSpring"; inOutSpringCustom
//   patches_tags.hpp    creation tags for the performance meter; make() and makeImage()
//   patches_math.hpp    clamp
//   patches_app.hpp     killApp
//   safe_scenes.hpp     the scene wrapper
// Tweens take the option cleanUp (platform/tween.hpp).
#include "util/patches_app.hpp"
#include "util/patches_assert.hpp"
#include "core/patches_easing.hpp"
#include "util/patches_math.hpp"
#include "util/patches_tags.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "nav/safe_scenes.hpp"

namespace vostrel::patches {

// Seeds the random curve's generator from the clock, names the game's easing curves and puts
// the scene wrapper on the game's scene manager. Meant for the start, once: later calls change
// nothing and log "WARN".
void install(platform::SceneManager& scenes);
bool installed();

// The installed scene wrapper; raises AssertionError before install.
SafeScenes& safeScenes();

}  // namespace vostrel::patches
