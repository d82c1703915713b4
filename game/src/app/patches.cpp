/*
 * Keeps one process-wide record that install() fills once and the other functions read. Install
 * must come first: safeScenes() asserts that the record is there.
 */
#include "app/patches.hpp"

#include <chrono>
#include <memory>

#include "platform/log.hpp"
#include "core/random.hpp"

namespace vostrel::patches {
namespace {

struct Installed {
  Random random;  // the "random" curve's; the game's own draws use the game's generator
  std::unique_ptr<SafeScenes> scenes;
};

// A function-local static, made on first use and returned by reference so that install() can fill
// it. Null means not installed.
std::unique_ptr<Installed>& state() {
  static std::unique_ptr<Installed> installed;
  return installed;
}

}  // namespace

void install(platform::SceneManager& scenes) {
  std::unique_ptr<Installed>& current = state();
  if (current) {
    platform::print("WARN", "patches", "installed already: nothing changed");
    return;
  }
  current = std::make_unique<Installed>();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Seeded before the curves are registered with it.
  refreshRandomSeed(current->random, std::chrono::duration_cast<std::chrono::seconds>(now).count());
  registerGameEasings(current->random);
  current->scenes = std::make_unique<SafeScenes>(scenes);
}

bool installed() { return state() != nullptr; }

SafeScenes& safeScenes() {
  return *assertThat(state().get(), "patches::safeScenes() before patches::install()")->scenes;
}

}  // namespace vostrel::patches
