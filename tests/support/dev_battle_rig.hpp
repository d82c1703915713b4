#pragma once
// The game as the program builds it for `--headless --battle NAME`, on the stepped clock with a
// transport that answers nothing (a watched battle needs no server), with what it logs kept.
//
// For the game's tests only (it builds the game's modules).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/composition_root.hpp"
#include "dev/dev_battle.hpp"
#include "platform/net/fake_transport.hpp"
#include "scenes/mission/mission.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::testing {

struct DevBattleRig {
  static constexpr double kStepMs = 100;
  static constexpr double kBattleLimitMs = 1800000;  // half an hour of battle time
  static constexpr double kCoverLimitMs = 20000;

  // `resources`: the installed data the game reads, the source tree's by default.
  explicit DevBattleRig(std::string name = "survival3",
                        const platform::RuntimeOptions& options = platform::testing::logicOnly(),
                        std::filesystem::path resources = VOSTREL_DATA_DIR)
      : resourceDir(std::move(resources)), runtime(options), battleName(std::move(name)) {}

  void start() {
    ASSERT_TRUE(root.launch());
    runtime.events().dispatchSystem("applicationStart");
  }
  std::shared_ptr<battle::MissionScene> battle() const {
    return root.devBattle() ? root.devBattle()->battle() : nullptr;
  }
  void runUntil(const std::function<bool()>& done, double limitMs) {
    for (double waited = 0; !done() && waited < limitMs; waited += kStepMs) {
      runtime.advance(kStepMs);
    }
  }
  // The battle's drawn tokens while the battle screen is shown; null otherwise.
  const scenes::BattleUnitTokens* tokens() const {
    const auto* screen = dynamic_cast<const scenes::MissionScreen*>(root.scenes().currentScene());
    return screen ? screen->tokens() : nullptr;
  }
  std::vector<std::string> linesOf(const std::string& tag) const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
      if (line.starts_with(tag + " ")) found.push_back(line);
    }
    return found;
  }

  platform::testing::LogCapture log;
  app::testing::TemporaryDataRoot data;
  std::filesystem::path resourceDir;
  platform::Folders folders = platform::Folders::underRoot(data.path(), resourceDir);
  platform::Runtime runtime;
  std::string battleName;
  app::CompositionRoot root{app::RootEnvironment{
      .runtime = runtime,
      .folders = folders,
      .env = platform::device::fixedEnvironment({{"VOSTREL_RANDOM_SEED", app::testing::kSeed}}),
      .headless = true,
      .transport = std::make_unique<platform::FakeTransport>(),
      .deviceSeconds = [] { return app::testing::kDeviceSeconds; },
      .devBattle = battleName}};
};

}  // namespace vostrel::testing
