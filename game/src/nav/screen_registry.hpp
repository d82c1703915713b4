#pragma once
// Every scene and overlay of the game, by name. Screens register here at start-up; the
// registry hands their factories to the scene manager, and the every-screen test walks it to
// open each one. A factory captures what its screen uses, so the screens reach no globals.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenes/scene.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace vostrel::nav {

enum class ScreenKind { Scene, Overlay };

struct ScreenEntry {
  std::string name;
  ScreenKind kind = ScreenKind::Scene;
  platform::SceneManager::Factory factory;
};

class ScreenRegistry {
 public:
  // A second screen of the same name is a programming error: throws std::logic_error.
  void add(std::string name, ScreenKind kind, platform::SceneManager::Factory factory);
  bool contains(std::string_view name) const;
  const ScreenEntry* find(std::string_view name) const;
  // In the order they were added.
  const std::vector<ScreenEntry>& entries() const { return entries_; }
  // Registers every screen with the scene manager under its name.
  void installInto(platform::SceneManager& scenes) const;

 private:
  std::vector<ScreenEntry> entries_;
};

}  // namespace vostrel::nav
