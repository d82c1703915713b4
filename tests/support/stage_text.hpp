#pragma once
// Finding what a screen says: whether a live text under an object reads exactly some words, and
// which texts the screen draws at all.
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/object.hpp"
#include "platform/display/text.hpp"

namespace platform::testing {

// Calls `visit` with every live text under `object`, in drawing order (the last on top). With
// `drawnOnly`, a hidden or fully transparent object hides everything under it too.
template <class Visit>
void forEachText(const DisplayObject& object, const Visit& visit, bool drawnOnly = false) {
  if (drawnOnly && (!object.isVisible || object.alpha <= 0)) return;
  if (const auto* label = dynamic_cast<const Text*>(&object)) {
    if (!label->removed()) visit(*label);
  }
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      forEachText(group->child(k), visit, drawnOnly);
    }
  }
}

// Shown or not.
inline bool showsText(const DisplayObject& object, const std::string& words) {
  bool found = false;
  forEachText(object, [&](const Text& label) { found = found || label.text() == words; });
  return found;
}

// The texts under `object` that are drawn, in drawing order.
inline std::vector<const Text*> drawnTexts(const DisplayObject& object) {
  std::vector<const Text*> drawn;
  forEachText(object, [&](const Text& label) { drawn.push_back(&label); }, true);
  return drawn;
}

}  // namespace platform::testing
