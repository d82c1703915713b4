// The game network as the composition root makes it: the desktop's network in the data root,
// the Game's unlocks reported to it, and at the next start of the program the player who was
// logged in is logged in again, with the network's file holding what the records hold
// unlocked; the refuse-login setting keeps every login out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/game_network_service.hpp"
#include "services/game_network.hpp"
#include "model/game.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr const char* kRefuseLoginEnv = "VOSTREL_SERVICES_GAME_NETWORK_REFUSE_LOGIN";
using EnvMap = std::map<std::string, std::string, std::less<>>;

// The network's identifier of an achievement: the shipped row's own for the network, else the
// desktop's name for it.
std::string networkIdOf(const std::string& id) {
  std::ifstream in(std::filesystem::path(VOSTREL_DATA_DIR) / "spec" / "achievements.json");
  for (const Json& row : Json::parse(in))
    if (std::to_string(row.at("id").get<int>()) == id) {
      const Json platforms = row.value("platforms", Json::object());
      const std::string own = platforms.value(std::string(dorvex::kGameNetworkPlatform), "");
      if (!own.empty()) return own;
    }
  return "desktop." + id;
}

// One run of the program over a data root that outlives it.
struct ProgramRun {
  ProgramRun(const std::filesystem::path& data, bool refuseLogin)
      : folders(platform::Folders::underRoot(data, VOSTREL_DATA_DIR)),
        root(RootEnvironment{
            .runtime = runtime,
            .folders = folders,
            .env = platform::device::fixedEnvironment(
                refuseLogin ? EnvMap{{"VOSTREL_RANDOM_SEED", kSeed}, {kRefuseLoginEnv, "true"}}
                            : EnvMap{{"VOSTREL_RANDOM_SEED", kSeed}}),
            .headless = true,
            .transport = imageListOnly(),
            .deviceSeconds = [] { return kDeviceSeconds; }}) {
    root.launch();
    runtime.events().dispatchSystem("applicationStart");
    // The start-up's download and its first start's advice, as the rig's start passes them.
    for (double waited = 0; !root.setUp() && waited < AppRootRig::kStartLimitMs;
         waited += AppRootRig::kStepMs) {
      if (root.ui().dialogs().anyOpen()) {
        runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
        runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
      }
      runtime.advance(AppRootRig::kStepMs);
    }
    runtime.advance(AppRootRig::kSettleMs);
  }
  static std::unique_ptr<platform::FakeTransport> imageListOnly() {
    auto transport = std::make_unique<platform::FakeTransport>();
    transport->setResponder(AppRootRig::withImageList());
    return transport;
  }
  Game& game() { return *root.game(); }
  dorvex::GN& network() { return root.gameNetwork().network(); }

  // The network's identifiers of the achievements the records hold unlocked.
  std::set<std::string> unlockedInRecords() {
    std::set<std::string> ids;
    for (const auto& [id, record] : game().achievements().getAchievementAll().items()) {
      if (record.is_object() && record.value("unlocked", false) == true) {
        ids.insert(networkIdOf(id));
      }
    }
    return ids;
  }
  std::set<std::string> inFile() {
    std::set<std::string> ids;
    for (const Json& id : root.gameNetwork().backend().completed()) {
      ids.insert(id.get<std::string>());
    }
    return ids;
  }

  platform::testing::LogCapture log;
  platform::Folders folders;
  platform::Runtime runtime{platform::testing::logicOnly()};
  CompositionRoot root;
};

TEST(AppGameNetwork, ALoggedInPlayerIsLoggedInAgainAtTheNextStartUnlessLoginsAreRefused) {
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse ? "logins refused" : "logins allowed");
    TemporaryDataRoot data;
    {
      ProgramRun first(data.path(), false);
      EXPECT_FALSE(first.network().isLoggedIn()) << "no login wish in a new game";
      std::optional<Json> player;
      first.network().login(first.game().achievements().getAchievementAll(),
                            [&](const std::optional<Json>& p) { player = p; });
      ASSERT_TRUE(player.has_value());
      first.game().setGameNetworkLoggedIn(true);
      first.game().doOnceTutorial("agency:top:01");
      ASSERT_TRUE(first.game().isAchievementUnlocked("1001"));
      EXPECT_EQ(first.inFile(), std::set<std::string>{networkIdOf("1001")})
          << "the unlock reached the network";
      EXPECT_EQ(first.game().getDefaultPlayerName(), "Agent") << "the network's alias";
      first.runtime.events().dispatchSystem("applicationExit");
    }
    ProgramRun next(data.path(), refuse);
    EXPECT_EQ(next.network().isLoggedIn(), !refuse);
    EXPECT_EQ(next.inFile(), next.unlockedInRecords()) << "the file and the records agree";
    const std::string device = next.root.device().platform().facts().deviceId;
    EXPECT_EQ(next.network().getPlayerId(), "desktop:" + device)
        << "the cached player is there either way";
  }
}

}  // namespace
}  // namespace vostrel::app::testing
