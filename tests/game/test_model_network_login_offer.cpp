// The game-network login offered before a new account: the question names the network, OK
// logs in and yields the player's id under the platform's key, and cancel, a refused login,
// the skipAchievement setting or no network yield no ids (a refused Android login one tick
// later). A login through the offer pushes the local unlocks to the network.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/network_login_offer.hpp"
#include "platform/files.hpp"
#include "protocol/proofs.hpp"
#include "services/desktop_game_network.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::string_view kQuestion =
    "Login with Game Network to unlock Achievments & simple recovery of your account";

// Offers get their delays from the timers member, whose clock moves just when a test calls update,
// so a delayed answer can be looked for before and after its moment without real waiting.
class NetworkLoginOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the trailing XXXXXX in place, so the pattern has to be a
    // mutable string, and root_ can be set only after the call has succeeded.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vostrel-offer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  platform::Folders folders() const { return platform::Folders::underRoot(root_, root_); }

  std::filesystem::path root_;
  platform::Timers timers;
  std::vector<std::string> questions;
};

TEST_F(NetworkLoginOfferTest, TheAnswerAndTheLoginDecideTheIds) {
  struct Case {
    const char* what;
    GameNetworkKind kind;
    bool withNetwork;
    bool skip;
    // What the player answers, which counts only if the question is put. The three rows that ask
    // nothing set it to true, so their empty ids can't come from a cancel.
    bool ok;
    bool refuseLogin;
    bool asked;
    Json ids;
    // Whether the callback has run by the time offer() returns; false just for the refused Google
    // Play login, which answers after a timer delay.
    bool atOnce;
  } cases[] = {
      {"OK and a login", GameNetworkKind::GooglePlay, true, false, true, false, true,
       {{"googlePlayId", "desktop:dev-7"}}, true},
      {"OK on Game Center", GameNetworkKind::GameCenter, true, false, true, false, true,
       {{"gameCenterId", "desktop:dev-7"}}, true},
      {"cancel", GameNetworkKind::GooglePlay, true, false, false, false, true, Json::object(),
       true},
      {"a refused login, Android", GameNetworkKind::GooglePlay, true, false, true, true, true,
       Json::object(), false},
      {"a refused login, Game Center", GameNetworkKind::GameCenter, true, false, true, true,
       true, Json::object(), true},
      {"skipAchievement", GameNetworkKind::GooglePlay, true, true, true, false, false,
       Json::object(), true},
      {"no network", GameNetworkKind::GooglePlay, false, false, true, false, false,
       Json::object(), true},
      {"a platform without one", GameNetworkKind::None, true, false, true, false, false,
       Json::object(), true},
  };
  // Backend, network and offer are built anew for each row, while timers and questions belong to
  // the fixture and carry over. That is why questions is cleared here and the clock is moved
  // relative to now() below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    questions.clear();
    dorvex::DesktopGameNetwork backend(folders(),
                                       {.deviceId = "dev-7", .refuseLogin = c.refuseLogin});
    dorvex::GN gn(dorvex::GameNetworkUses{
        .backend = backend, .alert = [](const std::string&, std::function<void()> closed) {
          closed();
        }});
    gn.init(Json::array(), {});
    // Answers before it returns, so with an accepted login the whole chain of question, login and
    // ids ends inside offer(). Were the answer deferred, the atOnce check would fail.
    const auto confirm = [&](const std::string& question, std::function<void(bool)> answer) {
      questions.push_back(question);
      answer(c.ok);
    };
    NetworkLoginOffer offer({.network = c.withNetwork ? &gn : nullptr,
                             .kind = c.kind,
                             .confirm = confirm,
                             .timers = timers,
                             .achievements = [] { return Json::object(); },
                             .skipAchievement = c.skip});
    // Stays empty until the callback runs, which tells "no answer yet" apart from an answer
    // without ids, an empty object.
    std::optional<Json> ids;
    offer.offer([&](const GameNetworkIds& given) { ids = given; });
    EXPECT_EQ(questions, c.asked ? std::vector<std::string>{std::string(kQuestion)}
                                 : std::vector<std::string>{});
    EXPECT_EQ(ids.has_value(), c.atOnce);
    // Moves the clock to where the delayed answer is due. For the refused Google Play login ids
    // goes from unset to an empty object here; for the other rows the check below shows that the
    // later tick leaves the ids as they were.
    timers.update(timers.now() + kNoNetworkPlayerDelayMs);
    EXPECT_EQ(ids, c.ids);
  }
}

// The timers outlive the offer, so an answer still waiting in them must be dropped with the offer
// instead of calling back into a destroyed object.
TEST_F(NetworkLoginOfferTest, ALateAnswerReachesNobodyOnceTheOfferIsGone) {
  // A refused login on Google Play is the combination whose answer waits for the timer; another
  // one would have answered before the offer is gone.
  dorvex::DesktopGameNetwork backend(folders(), {.deviceId = "dev-7", .refuseLogin = true});
  dorvex::GN gn(dorvex::GameNetworkUses{.backend = backend});
  gn.init(Json::array(), {});
  bool answered = false;
  {
    NetworkLoginOffer offer({.network = &gn,
                             .kind = GameNetworkKind::GooglePlay,
                             .confirm = [](const std::string&,
                                           std::function<void(bool)> answer) { answer(true); },
                             .timers = timers,
                             .achievements = {}});
    // The flag lives outside the inner block, so a late call would be recorded in a variable that
    // still exists.
    offer.offer([&](const GameNetworkIds&) { answered = true; });
  }
  timers.update(timers.now() + kNoNetworkPlayerDelayMs);
  EXPECT_FALSE(answered);
}

TEST_F(NetworkLoginOfferTest, TheLoginPushesTheLocalUnlocks) {
  dorvex::DesktopGameNetwork backend(folders(), {.deviceId = "dev-7"});
  dorvex::GN gn(dorvex::GameNetworkUses{.backend = backend});
  // The rows tie the game's achievement ids to the network's own: 1001 is gp1 and 1002 is gp2 on
  // Google Play. The local state below uses the same numbers as text keys.
  const Json rows = Json::array(
      {Json{{"id", 1001}, {"platforms", {{"GooglePlay", "gp1"}}}},
       Json{{"id", 1002}, {"platforms", {{"GooglePlay", "gp2"}}}}});
  gn.init(rows, {});
  NetworkLoginOffer offer(
      {.network = &gn,
       .kind = GameNetworkKind::GooglePlay,
       .confirm = [](const std::string&, std::function<void(bool)> answer) { answer(true); },
       .timers = timers,
       .achievements =
           [] {
             // Just 1002 is unlocked, so the login has to report gp2 and leave out gp1, which is
             // known locally but still locked.
             return Json{{"1001", {{"unlocked", false}}}, {"1002", {{"unlocked", true}}}};
           }});
  std::optional<Json> ids;
  offer.offer([&](const GameNetworkIds& given) { ids = given; });
  EXPECT_EQ(ids, Json({{"googlePlayId", "desktop:dev-7"}}));
  // Checked without moving the timers: the push is done by the time offer() returns.
  EXPECT_EQ(backend.completed(), Json::array({"gp2"}));
}

TEST_F(NetworkLoginOfferTest, TheNetworksProofOfTheIdGoesWithIt) {
  // One seed serves both ends: the backend signs with it, and the public key for the check at the
  // end is derived from it. The signer's clock stands at 5000, the same value the check is given.
  const std::string seed(64, '3');
  dorvex::DesktopGameNetwork backend(
      folders(), {.deviceId = "dev-7",
                  .signer = dorvex::ProofSigner(Secret(seed), [] { return std::int64_t{5000}; })});
  dorvex::GN gn(dorvex::GameNetworkUses{
      .backend = backend, .alert = [](const std::string&, std::function<void()> closed) {
        closed();
      }});
  gn.init(Json::array(), {});
  NetworkLoginOffer offer({.network = &gn,
                           .kind = GameNetworkKind::GooglePlay,
                           .confirm = [](const std::string&, std::function<void(bool)> answer) {
                             answer(true);
                           },
                           .timers = timers,
                           .achievements = [] { return Json::object(); }});
  std::optional<Json> ids;
  offer.offer([&](const GameNetworkIds& given) { ids = given; });
  ASSERT_TRUE(ids);
  EXPECT_EQ((*ids)["googlePlayId"], "desktop:dev-7");
  // Equality shows that the offer hands on the network's own proof unchanged; the check after it
  // shows that this proof verifies for exactly this player id.
  EXPECT_EQ(ids->value("networkProof", Json()), gn.player()["networkProof"]);
  EXPECT_EQ(protocol::checkIdProof(protocol::proofPublicKey(seed).value(),
                                   protocol::kGameNetworkProof, "desktop:dev-7",
                                   protocol::idProofOf((*ids)["networkProof"]), 5000),
            protocol::ProofVerdict::Holds);
}

}  // namespace
}  // namespace vostrel
