/*
 * Keeps the screens in a flat list that refuses bad entries on the way in, so installInto can
 * register them without checks.
 */
#include "nav/screen_registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vostrel::nav {

void ScreenRegistry::add(std::string name, ScreenKind kind,
                         platform::SceneManager::Factory factory) {
  // Both checks come before the push, so a refused screen leaves the list as it was.
  if (contains(name)) throw std::logic_error("screen registered twice: " + name);
  if (!factory) throw std::logic_error("screen without a factory: " + name);
  entries_.push_back(ScreenEntry{std::move(name), kind, std::move(factory)});
}

// The pointer goes into entries_ and holds only until the next add, which may move the entries.
const ScreenEntry* ScreenRegistry::find(std::string_view name) const {
  const auto it = std::ranges::find(entries_, name, &ScreenEntry::name);
  return it == entries_.end() ? nullptr : &*it;
}

bool ScreenRegistry::contains(std::string_view name) const { return find(name) != nullptr; }

void ScreenRegistry::installInto(platform::SceneManager& scenes) const {
  for (const ScreenEntry& entry : entries_) scenes.registerScene(entry.name, entry.factory);
}

}  // namespace vostrel::nav
