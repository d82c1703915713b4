/*
 * Erases from one map while walking the other, so the two arguments must be different objects.
 */
#include "model/unsent_changes.hpp"

namespace vostrel {

void removeSent(platform::Json& unsent, const platform::Json& sent) {
  if (!unsent.is_object() || !sent.is_object()) return;
  for (const auto& [key, value] : sent.items()) {
    const auto it = unsent.find(key);
    if (it != unsent.end() && *it == value) unsent.erase(it);
  }
}

}  // namespace vostrel
