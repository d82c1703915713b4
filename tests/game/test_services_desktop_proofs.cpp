// The desktop's game network, social network and store prove what they claim with the
// settings' key: the loaded player's id, the login token's profile id and each purchase. The
// proofs check with the key's public half and with nothing else; without a key, or with a
// setting that is no key, nothing is signed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "model/purchases.hpp"
#include "platform/device/alerts.hpp"
#include "protocol/proofs.hpp"
#include "services/desktop_game_network.hpp"
#include "services/desktop_proofs.hpp"
#include "services/desktop_store_backend.hpp"
#include "services/social_network.hpp"
#include "services/store_catalogue.hpp"
#include "util/scheduler.hpp"

namespace vostrel::dorvex {
namespace {

using platform::Json;

// A made-up key for these tests; any 32 bytes serve.
const std::string kSeed = "0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0";
// The signers stamp their proofs with this fixed time and the checks are given it as the current
// time, so the age of a proof is exact and no test depends on the real clock.
constexpr std::int64_t kNow = 1767225600000;

// Plays a user who agrees to every dialog. The callback runs inside show, before the handle is
// returned, so a purchase reaches its end without an event loop.
class AnsweringAlerts final : public platform::device::Alerts {
 public:
  platform::device::AlertHandle show(platform::device::AlertRequest,
                                     platform::device::AlertCallback callback) override {
    callback({.action = platform::device::AlertAction::Clicked,
              .index = DesktopStoreBackend::kBuyButton,
              .text = ""});
    return {};
  }
  bool cancel(platform::device::AlertHandle) override { return false; }
  bool isOpen(platform::device::AlertHandle) const override { return false; }
  std::size_t openCount() const override { return 0; }
};

// Each helper builds its service afresh with the signer it is given, drives it to its answer and
// returns only what that service produced, so a test can run one helper with and without a key.
class DesktopProofs : public ::testing::Test {
 protected:
  // Runs after each test, so that nothing the services wrote under the root reaches the next one.
  // A root that was never created is no error for remove_all.
  ~DesktopProofs() override { std::filesystem::remove_all(root); }
  platform::Folders folders() const { return platform::Folders::underRoot(root, root); }
  static ProofSigner signer(const std::string& key = kSeed) {
    return ProofSigner(Secret(key), [] { return kNow; });
  }
  // The checks are given this half alone, so a proof that holds shows that the private half is not
  // needed to verify it.
  static std::string publicKey() { return protocol::proofPublicKey(kSeed).value(); }

  // The login comes before the load. The result is read as soon as loadLocalPlayer returns, so
  // this relies on the callback running inside the call; otherwise the helper would return
  // nothing.
  std::optional<Json> loadedPlayer(ProofSigner given) {
    DesktopGameNetwork network(folders(), {.deviceId = "dev-3", .signer = std::move(given)});
    network.login({});
    std::optional<Json> player;
    network.loadLocalPlayer([&](std::optional<Json> p) { player = std::move(p); });
    return player;
  }
  // The login answers through the scheduler, so the token is still empty until settle has run the
  // queued work. The random source and the scheduler are declared before the network so that they
  // outlive it.
  std::string loginToken(ProofSigner given) {
    ManualScheduler ticks;
    Random random(5);
    DesktopSocialNetwork network({.id = "desk-9", .firstName = "Kim"}, random, ticks,
                                 std::move(given));
    std::string token;
    network.login([&](const SocialEvent& event) { token = event.token; });
    ticks.settle();
    return token;
  }
  // The store must be opened before the purchase, because the listener given to open is what
  // receives the transaction. The alerts object answers the purchase dialog with the buy button,
  // so the transaction is there when purchase returns.
  Transaction bought(ProofSigner given) {
    AnsweringAlerts alerts;
    DesktopStoreBackend store({.folders = folders(),
                               .alerts = alerts,
                               .now = [] { return kNow; },
                               .signer = std::move(given)});
    Transaction reported;
    store.open([&](const Transaction& t) { reported = t; });
    store.purchase(productId(StoreKind::Apple, "tier1"));
    return reported;
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  // Tests within one process share the path, which is why the destructor empties it.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("vostrel-proofs-" + std::to_string(::getpid()));
};

TEST_F(DesktopProofs, TheGameNetworksPlayerCarriesAFreshProofOfItsId) {
  const std::optional<Json> player = loadedPlayer(signer());
  ASSERT_TRUE(player);
  const std::string id = (*player)["playerID"].get<std::string>();
  const auto proof = protocol::idProofOf(player->value("networkProof", Json()));
  ASSERT_TRUE(proof);
  EXPECT_EQ(proof->timestamp, kNow);
  EXPECT_EQ(protocol::checkIdProof(publicKey(), protocol::kGameNetworkProof, id, proof, kNow),
            protocol::ProofVerdict::Holds);
  // The same proof is checked against an id one character longer. Its failure shows that the
  // signature covers the id, so a proof cannot be moved to another player.
  EXPECT_EQ(protocol::checkIdProof(publicKey(), protocol::kGameNetworkProof, id + "2", proof, kNow),
            protocol::ProofVerdict::Forged)
      << "for its own id only";
  EXPECT_EQ(protocol::checkIdProof(publicKey(), protocol::kSocialProof, id, proof, kNow),
            protocol::ProofVerdict::Forged)
      << "and as the game network's only";
  // One millisecond beyond the freshness window, with everything else unchanged: the signature
  // still matches, so the verdict is Stale and not Forged.
  EXPECT_EQ(protocol::checkIdProof(publicKey(), protocol::kGameNetworkProof, id, proof,
                                   kNow + protocol::kProofFreshnessMs + 1),
            protocol::ProofVerdict::Stale);
  // Both loads use the same key and the same fixed time, so a different salt cannot come from the
  // clock.
  EXPECT_NE(loadedPlayer(signer())->value("networkProof", Json())["salt"], proof->salt)
      << "each load salts anew";
}

// The token string itself carries the proof: idProofOfToken reads it back, and it then holds for
// desk-9 but not for desk-8.
TEST_F(DesktopProofs, TheSocialTokenIsAProofOfTheProfileId) {
  const auto proof = protocol::idProofOfToken(loginToken(signer()));
  ASSERT_TRUE(proof);
  EXPECT_EQ(protocol::checkIdProof(publicKey(), protocol::kSocialProof, "desk-9", proof, kNow),
            protocol::ProofVerdict::Holds);
  EXPECT_EQ(protocol::checkIdProof(publicKey(), protocol::kSocialProof, "desk-8", proof, kNow),
            protocol::ProofVerdict::Forged);
}

// The signature ties the product to the transaction. With the identifier and signature of the
// tier1 purchase kept and the product changed to tier50, the check fails, so a receipt for one
// product cannot stand for another.
TEST_F(DesktopProofs, APurchaseIsSignedOverItsProductAndTransaction) {
  const Transaction t = bought(signer());
  ASSERT_EQ(t.state, "purchased");
  EXPECT_TRUE(protocol::receiptSigned(publicKey(), t.productIdentifier, t.identifier, t.signature));
  EXPECT_FALSE(protocol::receiptSigned(publicKey(), productId(StoreKind::Apple, "tier50"),
                                       t.identifier, t.signature));
  const PurchaseReceipt receipt = purchaseReceiptOf(t, "desktop", false);
  EXPECT_EQ(receiptPayload(receipt).value("signature", Json()), t.signature)
      << "the signature goes to the server with the receipt";
}

// Covers the three ways of having no key: a default signer, an empty setting and text that is no
// key. Each service still finishes its work without one: the player loads, the token has its usual
// length and the purchase is reported.
TEST_F(DesktopProofs, WithoutAUsableKeyNothingIsSigned) {
  for (const ProofSigner& none : {ProofSigner(), signer(""), signer("not a key")}) {
    const std::optional<Json> player = loadedPlayer(none);
    ASSERT_TRUE(player);
    // The field is left out altogether, not sent empty, and the same goes for the signature in the
    // receipt payload below.
    EXPECT_FALSE(player->contains("networkProof"));
    const std::string token = loginToken(none);
    EXPECT_EQ(token.size(), std::size_t{DesktopSocialNetwork::kTokenDigits}) << "random digits";
    EXPECT_FALSE(protocol::idProofOfToken(token));
    const Transaction t = bought(none);
    EXPECT_TRUE(t.signature.empty());
    EXPECT_FALSE(receiptPayload(purchaseReceiptOf(t, "desktop", false)).contains("signature"));
  }
}

}  // namespace
}  // namespace vostrel::dorvex
