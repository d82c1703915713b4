/*
 * Keeps one listener list per custom event name and offers each event to it until a listener
 * returns something other than null.
 */
#include "platform/events.hpp"

namespace platform {

ListenerId Events::addCustomListener(const std::string& name, std::function<Json(const Json&)> fn,
                                     Watch owner) {
  // A list is created with the first listener for a name; later ones join it.
  auto it = custom_.try_emplace(name, "custom event listener " + name).first;
  return it->second.add(std::move(fn), std::move(owner));
}

void Events::removeCustomListener(const std::string& name, ListenerId id) {
  if (auto it = custom_.find(name); it != custom_.end()) it->second.remove(id);
}

Json Events::dispatchCustom(const std::string& name, const Json& event) {
  auto it = custom_.find(name);
  // An unknown name yields a JSON null.
  if (it == custom_.end()) return nullptr;
  // std::map nodes are stable, so listeners may add other event names meanwhile.
  return it->second.emitUntilResult([](const Json& r) { return !r.is_null(); }, event);
}

}  // namespace platform
