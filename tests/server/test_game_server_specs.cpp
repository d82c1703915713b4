// The game data the local server hands out, as the Game stores it: the first start's update
// runs behind the percentage bubble before the login, and the login then sends the stored hash,
// so the server sends the tables no more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/spec_master.hpp"
#include "game_against_server.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/files.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::Json;

constexpr const char* kSpecBundle = R"({"hash":"s1","characters":{"9":{"name":"Dax"}}})";

class GameDataFromServer : public GameAgainstServer {
 protected:
  GameDataFromServer()
      : GameAgainstServer([](const fs::path& data) {
          std::ofstream(data / "specs.json", std::ios::binary) << kSpecBundle;
        }) {
    storage.init("com.example.vostrel");
    storage.setKey("install");
    stored.setStorage(storage);
    const GameUses base = servedUses();
    withData.emplace(GameUses{.navigation = base.navigation,
                              .screens = base.screens,
                              .player = base.player,
                              .clock = base.clock,
                              .model = base.model,
                              .server = {.client = served, .spec = stored}});
  }
  ~GameDataFromServer() override { fs::remove_all(root); }

  fs::path root = fs::temp_directory_path() /
                  ("vostrel-game-data-from-server-" + std::to_string(::getpid()));
  platform::Folders dataFolders = platform::Folders::underRoot(root, VOSTREL_TEST_DATA_DIR);
  Storage storage = std::get<Storage>(Storage::open(
      dataFolders, storageKeysFrom(Settings::load(defaultSettingsSources(
                       VOSTREL_DATA_DIR, true, platform::device::fixedEnvironment({}))))));
  SpecMaster stored{dataFolders};
  std::optional<Game> withData;
};

TEST_F(GameDataFromServer, TheFirstStartStoresTheTablesBehindTheBubbleAndTheLoginSendsTheirHash) {
  std::vector<std::string> readings{""};
  rt.services.add([&](double) {
    const std::string now = withData->specUpdateBubbleText();
    if (now != readings.back()) readings.push_back(now);
  });
  std::optional<std::string> err;
  withData->createAccount([&](const std::string& e) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());

  // The last reading, "Updating:100%", is the completion's own: the bubble goes in its frame.
  EXPECT_EQ(readings, (std::vector<std::string>{"", "Updating:33%", "Updating:66%", ""}))
      << "one table and the hash, a step a frame, and no second update";
  EXPECT_EQ(stored.get("characters", "9")["name"], "Dax");
  EXPECT_EQ(stored.getHash("spec").value, "s1");
  const std::vector<Json> syncs = bodiesOf("sync");  // the login's attempts
  ASSERT_FALSE(syncs.empty());
  for (const Json& body : syncs) {
    EXPECT_EQ(body["specHash"], "s1") << "the update was whole before the login";
  }
  EXPECT_EQ(withData->getPlayerCopy(), *gameServer.playerRecord(1));
}

}  // namespace
}  // namespace vostrel::testing
