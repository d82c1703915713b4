#pragma once
// Tells a screen built anew from the one it replaced. Their addresses cannot: the new screen
// may be given the memory the old one freed. The mark is the view's name, which only logs read.
#include <string_view>

#include "platform/scenes/scene.hpp"

namespace vostrel::testing {

inline constexpr std::string_view kMarkedScreen = "screen marked by the test";

inline void markScreen(const platform::Scene* scene) {
  if (scene) scene->view().name = kMarkedScreen;
}

// True for the screen `markScreen` was given, false for one built since and for none.
inline bool isMarkedScreen(const platform::Scene* scene) {
  return scene && scene->view().name == kMarkedScreen;
}

}  // namespace vostrel::testing
