#pragma once
// Finding what a screen says: whether a live text under an object reads exactly some words.
#include <string>

#include "platform/display/group.hpp"
#include "platform/display/object.hpp"
#include "platform/display/text.hpp"

namespace platform::testing {

inline bool showsText(const DisplayObject& object, const std::string& words) {
  if (const auto* label = dynamic_cast<const Text*>(&object)) {
    if (label->text() == words && !label->removed()) return true;
  }
  if (const auto* group = dynamic_cast<const Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (showsText(group->child(k), words)) return true;
    }
  }
  return false;
}

}  // namespace platform::testing
