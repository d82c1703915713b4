// The game network end to end, with the desktop's own network and the local game server: the
// login question before the first account, the login pushing the unlocks made before it, the
// network's id carried into the new account, an unlock while logged in reaching the network's
// file at once, and "addGameNetworkAccount" tying the id to one account only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "game_against_server.hpp"
#include "services/desktop_game_network.hpp"
#include "services/game_network.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr const char* kDeviceId = "dev-e2e";
constexpr const char* kPlayerId = "desktop:dev-e2e";

class GameNetworkAgainstServer : public GameAgainstServer {
 protected:
  GameNetworkAgainstServer() {
    const std::filesystem::path table =
        tree.folders().base(platform::Folder::Resource) / "no-game-data" / "achievements.json";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table) << R"([
      {"id": 1001, "platforms": {"GooglePlay": "gp.1001"}, "rewards": [{"cash": 500}],
       "lock": {"type": "tutorial", "count": 1, "param": {"id": "agency:top:01"}}},
      {"id": 1002, "platforms": {"GooglePlay": "gp.1002"}, "rewards": [{"cash": 100}],
       "lock": {"type": "tutorial", "count": 1, "param": {"id": "agency:head:01"}}},
      {"id": 1003, "platforms": {"GooglePlay": "gp.1003"}, "rewards": [{"cash": 100}],
       "lock": {"type": "tutorial", "count": 1, "param": {"id": "agency:intel:01"}}}])";
  }

  GameUses networkUses() {
    GameUses uses = servedUses();
    uses.player.network = GameNetworkKind::GooglePlay;  // the desktop's, as the root sets it
    uses.achievements = {.gameNetwork = &gn};
    return uses;
  }

  // Starts the network as the composition root does once the save state is restored.
  void startNetwork() {
    ASSERT_TRUE(gn.init(player.getSpecs("achievements"),
                        {.login = player.achievements().gameNetworkLoggedInWish(),
                         .achievementsData = player.achievements().getAchievementAll()}));
  }

  // The new account's login question, answered by key: enter is OK, back is cancel.
  void createAccountAnswering(const std::string& key) {
    std::optional<std::string> err;
    player.createAccount([&](const std::string& e) { err = e; });
    run(100);
    ASSERT_TRUE(ui.isShowShield(ui::kConfirmShield)) << "the login question is up";
    pressKey(key);
    settle();
    ASSERT_EQ(err, std::string()) << "the account is made and logged in";
  }

  // The network identifiers of the achievements the game's records hold unlocked.
  std::set<std::string> unlockedInRecords() {
    std::set<std::string> ids;
    for (const auto& [id, record] : player.achievements().getAchievementAll().items()) {
      if (!record.is_object() || record.value("unlocked", false) != true) continue;
      ids.insert(player.achievements().getAchievementMasterById(id)["platforms"]["GooglePlay"]);
    }
    return ids;
  }
  static std::set<std::string> inFile(const dorvex::DesktopGameNetwork& network) {
    std::set<std::string> ids;
    for (const Json& id : network.completed()) ids.insert(id.get<std::string>());
    return ids;
  }

  // The reply of "addGameNetworkAccount" through the game's client, as the achievements
  // screen sends it.
  Json link(const std::string& networkId) {
    std::optional<pelkora::Outcome> got;
    served.request("user", "addGameNetworkAccount",
                   {{"googlePlayId", networkId}, {"networkProof", gn.player()["networkProof"]}},
                   [&](const pelkora::Outcome& outcome) { got = outcome; });
    settle();
    EXPECT_TRUE(got && got->ok());
    return got ? got->reply : Json();
  }

  dorvex::ProofSigner signer() const {
    return dorvex::ProofSigner(Secret(rig::kProofSeed), [clock = serverClock] { return clock.now(); });
  }

  dorvex::DesktopGameNetwork backend{tree.folders(), {.deviceId = kDeviceId, .signer = signer()}};
  dorvex::GN gn{dorvex::GameNetworkUses{
      .backend = backend, .alert = [](const std::string&, std::function<void()> closed) {
        closed();
      }}};
  Game player{networkUses()};
};

TEST_F(GameNetworkAgainstServer, AfterATestLoginTheNetworksFileAndTheRecordsAgree) {
  startNetwork();
  player.doOnceTutorial("agency:top:01");
  ASSERT_TRUE(player.isAchievementUnlocked("1001"));
  EXPECT_TRUE(inFile(backend).empty()) << "not logged in: nothing reached the network";

  createAccountAnswering("enter");
  EXPECT_TRUE(gn.isLoggedIn());
  EXPECT_EQ(inFile(backend), unlockedInRecords()) << "the login pushed the earlier unlock";
  EXPECT_EQ(inFile(backend), std::set<std::string>{"gp.1001"});
  EXPECT_EQ(bodiesOf("new").back()["clientData"]["googlePlayId"], kPlayerId);
  EXPECT_TRUE(bodiesOf("new").back()["clientData"].contains("networkProof")) << "with its proof";
  EXPECT_EQ((*gameServer.playerRecord(1))["account"]["googlePlayId"], kPlayerId);
  EXPECT_EQ(player.getPlayerGameNetworkId(), kPlayerId) << "the record carries the id";

  player.doOnceTutorial("agency:head:01");
  EXPECT_EQ(inFile(backend), unlockedInRecords()) << "an unlock while logged in goes at once";
  EXPECT_EQ(inFile(backend).size(), 2u);

  // A later run of the network finds the same file.
  dorvex::DesktopGameNetwork again(tree.folders(), {.deviceId = kDeviceId});
  EXPECT_EQ(inFile(again), unlockedInRecords());
}

TEST_F(GameNetworkAgainstServer, TheLinkIsMadeOnceAndASecondAccountGetsTheExistingOne) {
  startNetwork();
  createAccountAnswering("back");
  EXPECT_FALSE(gn.isLoggedIn());
  EXPECT_FALSE(bodiesOf("new").back()["clientData"].contains("googlePlayId"));
  EXPECT_EQ(player.getPlayerGameNetworkId(), std::nullopt);

  std::optional<Json> logged;
  gn.login(player.achievements().getAchievementAll(),
           [&](const std::optional<Json>& record) { logged = record; });
  ASSERT_TRUE(logged && logged->is_object());
  ASSERT_EQ(gn.getPlayerId(), kPlayerId);

  EXPECT_FALSE(link(kPlayerId).contains("result")) << "a new link answers no result";
  EXPECT_EQ((*gameServer.playerRecord(1))["account"]["googlePlayId"], kPlayerId);
  EXPECT_EQ(link(kPlayerId)["result"], Json({{"linkId", kPlayerId}})) << "linked once";

  server_peer::SignedPeer other{rig::directSend(gameServer), rig::kKey,
                                        serverClock.peerClock(), 77};
  ASSERT_TRUE(other.createAccount().answered());
  const auto theirs = [&](const Json& proof) {
    Json payload{{"googlePlayId", kPlayerId}};
    if (!proof.is_null()) payload["networkProof"] = proof;
    return other.request("user", "addGameNetworkAccount", payload).reply.value("result", Json());
  };
  EXPECT_EQ(theirs(nullptr), Json::object()) << "an unproven claim names no account";
  EXPECT_EQ(theirs(gn.player()["networkProof"]), Json::object())
      << "nor does a copy of the first account's proof";
  const auto fresh = signer().proveId(protocol::kGameNetworkProof, kPlayerId);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(theirs(protocol::idProofRecord(*fresh)), Json({{"linkId", 1}}))
      << "a proven one is told the existing link's account";
  EXPECT_FALSE((*gameServer.playerRecord(other.id()))["account"].contains("googlePlayId"));
}

}  // namespace
}  // namespace vostrel::testing
