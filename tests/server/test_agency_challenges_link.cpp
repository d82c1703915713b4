// The agency challenges' game-network button with the desktop's own network and the local game
// server: a first link stores the network's id and records the player as logged in; an account
// tied to another id alerts without asking the server; a failed request and a server answer
// naming another account alert, log the network out and record the player as logged out.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/i18n.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/challenges/achievements_overlay.hpp"
#include "overlays/challenges/challenge_names.hpp"
#include "overlays/challenges/challenge_rows.hpp"
#include "overlays/challenges/network_link.hpp"
#include "protocol/proofs.hpp"
#include "served_screen_rig.hpp"
#include "server_rig.hpp"
#include "support/screen_text.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 40000;

class AgencyChallengesLink : public ::testing::Test {
 protected:
  // The title's questions answered with the back key, the game-network login among them, so the
  // account is made without a network id; then on to the home map.
  void startWithoutNetworkId() {
    rig.root.launch();
    rig.runtime.events().dispatchSystem("applicationStart");
    for (double waited = 0; !(rig.root.setUp() && rig.game().loggedIn()) && waited < kLimitMs;
         waited += AppRootRig::kStepMs) {
      if (rig.root.ui().dialogs().anyOpen()) rig.pressBack();
      rig.run(AppRootRig::kStepMs);
    }
    rig.logIn();
    rig.leaveTheTitle();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    ASSERT_EQ(rig.game().getPlayerGameNetworkId(), std::nullopt);
    ASSERT_FALSE(network().isLoggedIn());
  }
  dorvex::GN& network() { return rig.root.gameNetwork().network(); }
  // The network's own player id, as its login gives it.
  std::string networkPlayerId() {
    std::string id;
    network().login(Json(), [&id](const std::optional<Json>& player) {
      if (player) id = player->value("playerID", "");
    });
    rig.run(AppRootRig::kStepMs);
    network().logout();
    return id;
  }
  void openList() {
    rig.game().showOverlay(
        overlays::kAchievementsName,
        makeOverlayParams(Json{{"achievements", overlays::entryList(
                                                    rig.game().challenge().getPlayerAchievementsList())}}));
    ASSERT_TRUE(runUntil([this] { return list() && rig.root.scenes().idle(); }));
    rig.settle();
  }
  overlays::AchievementsOverlay* list() {
    return dynamic_cast<overlays::AchievementsOverlay*>(rig.root.scenes().overlay());
  }
  void tapNetworkButton() {
    ASSERT_NE(list(), nullptr);
    ASSERT_NE(list()->networkButton(), nullptr) << "the desktop takes the Android path";
    rig.tap(*list()->networkButton());
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double ran = 0; ran < kLimitMs; ran += AppRootRig::kStepMs) {
      if (reached()) return true;
      rig.run(AppRootRig::kStepMs);
    }
    return reached();
  }
  bool alertSays(const std::string& words) {
    return runUntil([&] {
      const ui::ToolTipWindow* window = openDialogWindow(rig);
      return window && platform::testing::showsText(*window, words);
    });
  }
  std::size_t linkRequests() { return rig.received("user", overlays::kLinkAction).size(); }
  bool loggedInWish() { return rig.game().achievements().gameNetworkLoggedInWish(); }
  // The account's network error: the alert, the network logged out, the wish recorded as off.
  void expectAccountError(const std::string& text) {
    ASSERT_TRUE(alertSays(text));
    EXPECT_FALSE(network().isLoggedIn());
    EXPECT_FALSE(loggedInWish());
    rig.pressEnter();
    rig.settle();
    EXPECT_NE(list(), nullptr) << "the list stays open";
  }

  ServedScreenRig rig;
};

TEST_F(AgencyChallengesLink, AFirstLinkStoresTheNetworkIdAndRecordsTheLogin) {
  startWithoutNetworkId();
  const std::string playerId = networkPlayerId();
  ASSERT_FALSE(playerId.empty());
  openList();
  tapNetworkButton();
  ASSERT_TRUE(runUntil([this] { return rig.game().getPlayerGameNetworkId().has_value(); }));
  rig.settle();

  EXPECT_EQ(rig.game().getPlayerGameNetworkId(), playerId);
  EXPECT_TRUE(network().isLoggedIn());
  EXPECT_TRUE(loggedInWish());
  EXPECT_EQ(openDialogWindow(rig), nullptr) << "the network's own screen, no alert";
  ASSERT_EQ(linkRequests(), 1u);
  const Json payload = server::testing::decoded(rig.received("user", overlays::kLinkAction)[0].body);
  EXPECT_EQ(payload.value("googlePlayId", Json()), Json(playerId));
  EXPECT_TRUE(payload.contains("networkProof")) << "the id goes with the network's proof";
  EXPECT_EQ(rig.serverRecord()["account"]["googlePlayId"], Json(playerId));

  // Once linked, the same tap finds its own link.
  tapNetworkButton();
  ASSERT_TRUE(runUntil([this] { return linkRequests() == 2; }));
  rig.settle();
  EXPECT_EQ(openDialogWindow(rig), nullptr);
  EXPECT_TRUE(loggedInWish());
  EXPECT_EQ(rig.errors(), std::vector<std::string>{});
}

TEST_F(AgencyChallengesLink, AnAccountTiedToAnotherIdAlertsWithoutAskingTheServer) {
  startWithoutNetworkId();
  rig.game().setPlayerGameNetworkId("desktop:another-device");
  openList();
  tapNetworkButton();
  expectAccountError(L(overlays::kAttachedElsewhereText));
  EXPECT_EQ(linkRequests(), 0u);
  EXPECT_EQ(rig.game().getPlayerGameNetworkId(), std::string("desktop:another-device"));
}

TEST_F(AgencyChallengesLink, AFailedRequestAlertsTheClientsError) {
  startWithoutNetworkId();
  rig.transport->setResponder(AppRootRig::withImageList(
      [this](const platform::TransportRequest& request) -> std::optional<platform::FakeReply> {
        if (request.url.find("/user/addGameNetworkAccount?") != std::string::npos) {
          return platform::FakeReply{.failure = platform::HttpError::Network};
        }
        const server::HttpOut out =
            rig.gameServer.handle(vostrel::testing::serverRequestOf(request));
        return platform::FakeReply{.status = out.status, .body = out.body};
      }));
  openList();
  tapNetworkButton();
  expectAccountError(L(overlays::kLinkErrorText) + "network error");
  EXPECT_EQ(rig.game().getPlayerGameNetworkId(), std::nullopt);
}

TEST_F(AgencyChallengesLink, AnIdLinkedToAnotherAccountAlertsAndLinksNothing) {
  startWithoutNetworkId();
  const std::string playerId = networkPlayerId();
  // Another device's account took the id first, with the network's proof of it.
  server_peer::SignedPeer other{server::testing::directSend(rig.gameServer), server::testing::kKey,
                                rig.serverClock.peerClock(), 41};
  ASSERT_TRUE(other
                  .createAccount(Json{{"googlePlayId", playerId},
                                      {"networkProof",
                                       protocol::idProofRecord(
                                           protocol::proveId(server::testing::kProofSeed,
                                                             protocol::kGameNetworkProof, playerId,
                                                             rig.serverClock.now())
                                               .value())}})
                  .answered());
  openList();
  tapNetworkButton();
  expectAccountError(L(overlays::kAttachedElsewhereText));
  EXPECT_EQ(linkRequests(), 1u);
  EXPECT_EQ(rig.game().getPlayerGameNetworkId(), std::nullopt);
  EXPECT_FALSE(rig.serverRecord()["account"].contains("googlePlayId"));
}

}  // namespace
}  // namespace vostrel::app::testing
