// The server takes a game-network id or a social profile id only with the desktop network's
// proof: signed with the game's key, made within ten minutes of the server's time, and used by
// no other account. An unproven, forged, stale or copied proof links nothing and names no
// account, and each refusal is logged.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.hpp"
#include "protocol/proofs.hpp"
#include "server_rig.hpp"

namespace vostrel::server::testing {
namespace {

using platform::Json;

constexpr const char* kNetworkId = "desktop:dev-9";
constexpr const char* kProfileId = "desktop-1";
// A second signing key of sixty-four equal digits, for proofs that are well formed but made by
// someone else.
const std::string kOtherSeed(64, '5');

enum class Forgery { None, Unsigned, OtherKey, Stale, OtherId };

struct ProofCase {
  const char* what;
  Forgery forgery;
  const char* logged;  // what the server's log line says
};

// The cases that the linking and recovery tests below run through. A proof for another id is
// logged as "forged", like one from another key, because its signature does not fit the id that is
// claimed.
const ProofCase kRefused[] = {
    {"unsigned", Forgery::Unsigned, "unsigned"},
    {"signed with another key", Forgery::OtherKey, "forged"},
    {"made eleven minutes ago", Forgery::Stale, "stale"},
    {"made for another id", Forgery::OtherId, "forged"},
};

// The owner signs up first and becomes account 1, so the next peer to sign up is account 2, the
// number that the expected log lines name.
class ServerProofs : public ::testing::Test {
 protected:
  ServerProofs() { EXPECT_TRUE(owner.createAccount().answered()); }

  // Makes the proof for a case, or none for the unsigned one. Apart from the named flaw, each
  // forgery is made just like the genuine proof, so a refusal can be put down to that flaw.
  std::optional<protocol::IdProof> proof(std::string_view kind, const std::string& id,
                                         Forgery forgery) const {
    // One minute past the limit of ten.
    const std::int64_t elevenMinutes = protocol::kProofFreshnessMs + 60000;
    switch (forgery) {
      case Forgery::None: return protocol::proveId(kProofSeed, kind, id, clock.now());
      case Forgery::Unsigned: return std::nullopt;
      case Forgery::OtherKey: return protocol::proveId(kOtherSeed, kind, id, clock.now());
      case Forgery::Stale:
        return protocol::proveId(kProofSeed, kind, id, clock.now() - elevenMinutes);
      // Signs the id with an "x" added, while the caller goes on to claim the id without it.
      case Forgery::OtherId: return protocol::proveId(kProofSeed, kind, id + "x", clock.now());
    }
    // Reached only by a value outside the enum; each named case returns above.
    return std::nullopt;
  }
  // Claims kNetworkId whatever the proof was made for. With no proof the field is left out
  // altogether, not sent empty.
  Json networkClaim(const std::optional<protocol::IdProof>& given) const {
    Json claim{{"googlePlayId", kNetworkId}};
    if (given) claim["networkProof"] = protocol::idProofRecord(*given);
    return claim;
  }
  Json profile(const std::optional<protocol::IdProof>& given) const {
    return Json{{"id", kProfileId},
                {"first_name", "Agent"},
                {"access_token", given ? protocol::idProofToken(*given) : std::string(32, 'a')}};
  }
  // Reads the record that the server holds, not its reply, to see what was really stored. The peer
  // must have an account, as the record is dereferenced unchecked.
  Json accountOf(const server_peer::SignedPeer& peer) {
    return (*server.playerRecord(peer.id()))["account"];
  }
  // Each call takes the next seed, so no two peers of a test start from the same one.
  server_peer::SignedPeer newPeer() {
    return server_peer::SignedPeer(directSend(server), kKey, clock.peerClock(), seed++);
  }

  ScratchFolder folder;
  SteppedClock clock;
  LogLines log;
  GameServer server{testOptions(folder, clock, log)};
  // Must stay above the owner, whose initialiser calls newPeer() and so reads and raises this
  // value.
  std::uint64_t seed = 50;
  server_peer::SignedPeer owner = newPeer();
};

TEST_F(ServerProofs, AGameNetworkIdRecoversItsAccountOnlyWithAProof) {
  const auto linked = owner.request("user", "addGameNetworkAccount",
                                    networkClaim(proof(protocol::kGameNetworkProof, kNetworkId,
                                                       Forgery::None)));
  // For this action a missing result means success; a refusal answers with an empty object, as the
  // next test shows.
  ASSERT_FALSE(linked.reply.contains("result")) << "linked";
  for (const ProofCase& c : kRefused) {
    SCOPED_TRACE(c.what);
    // A new device each time, since signing up makes it an account. A refused claim does not stop
    // the sign-up: the device gets a fresh account that simply has no network id.
    server_peer::SignedPeer device = newPeer();
    const auto made =
        device.createAccount(networkClaim(proof(protocol::kGameNetworkProof, kNetworkId, c.forgery)));
    ASSERT_TRUE(made.answered());
    EXPECT_FALSE(made.reply.contains("foundAccount")) << "names no account";
    EXPECT_NE(made.reply["account"]["id"], owner.id());
    EXPECT_FALSE(accountOf(device).contains("googlePlayId")) << "and keeps no id";
    EXPECT_TRUE(log.has(std::string("the game-network id's proof is ") + c.logged));
  }
  const Json genuine =
      networkClaim(proof(protocol::kGameNetworkProof, kNetworkId, Forgery::None));
  server_peer::SignedPeer device = newPeer();
  const auto found = device.createAccount(genuine);
  EXPECT_EQ(found.reply.value("foundAccount", false), true);
  // With a valid proof the sign-up answers with the owner's account instead of the new device's
  // own.
  EXPECT_EQ(found.reply["account"]["id"], owner.id());

  // Sends the very same claim from a third device. The proof is still fresh and its signature
  // right, so the refusal can only come from its earlier use.
  server_peer::SignedPeer copier = newPeer();
  const auto copied = copier.createAccount(genuine);
  EXPECT_FALSE(copied.reply.contains("foundAccount")) << "a copy of a used proof finds nothing";
  EXPECT_TRUE(log.has("the game-network id's proof was used before"));
}

TEST_F(ServerProofs, AnUnprovenLinkLinksNothingAndNamesNoAccount) {
  ASSERT_FALSE(owner
                   .request("user", "addGameNetworkAccount",
                            networkClaim(proof(protocol::kGameNetworkProof, kNetworkId,
                                               Forgery::None)))
                   .reply.contains("result"));
  server_peer::SignedPeer other = newPeer();
  ASSERT_TRUE(other.createAccount().answered());
  for (const ProofCase& c : kRefused) {
    SCOPED_TRACE(c.what);
    // One id belongs to the owner and the other to nobody. Both get the same empty answer, so a
    // refusal does not tell whether an id is taken.
    for (const char* id : {kNetworkId, "desktop:free"}) {
      Json claim = networkClaim(proof(protocol::kGameNetworkProof, id, c.forgery));
      // networkClaim() wrote kNetworkId, so the claimed id is replaced to match the one the proof
      // was asked for.
      claim["googlePlayId"] = id;
      const auto out = other.request("user", "addGameNetworkAccount", claim);
      EXPECT_EQ(out.reply.value("result", Json()), Json::object()) << id;
    }
    EXPECT_TRUE(log.has(std::string("addGameNetworkAccount of account 2: the proof is ") +
                        c.logged));
  }
  EXPECT_FALSE(accountOf(other).contains("googlePlayId"));
  // A social proof is no game network's, though signed with the same key.
  Json social{{"googlePlayId", "desktop:free"},
              {"networkProof", protocol::idProofRecord(
                                   *proof(protocol::kSocialProof, "desktop:free", Forgery::None))}};
  EXPECT_EQ(other.request("user", "addGameNetworkAccount", social).reply.value("result", Json()),
            Json::object());
  EXPECT_FALSE(accountOf(other).contains("googlePlayId"));
}

TEST_F(ServerProofs, ASocialTokenLinksOrFindsOnlyWhenItProvesTheProfile) {
  const Json first = profile(proof(protocol::kSocialProof, kProfileId, Forgery::None));
  // "old" lists other accounts already tied to the profile; the first link finds none.
  ASSERT_EQ(owner.request("user", "syncFacebook", first).reply["result"]["old"], Json::array());
  server_peer::SignedPeer other = newPeer();
  ASSERT_TRUE(other.createAccount().answered());
  for (const ProofCase& c : kRefused) {
    SCOPED_TRACE(c.what);
    const auto out =
        other.request("user", "syncFacebook", profile(proof(protocol::kSocialProof, kProfileId,
                                                            c.forgery)));
    // Here a missing result means refusal, the reverse of addGameNetworkAccount, where it means
    // that the link was made.
    EXPECT_FALSE(out.reply.contains("result")) << "names no account";
    EXPECT_TRUE(log.has(std::string("syncFacebook of account 2: the proof is ") + c.logged));
  }
  // This token is genuine and fresh, but the owner's link has used it, so it is tied to that
  // account.
  EXPECT_FALSE(other.request("user", "syncFacebook", first).reply.contains("result"))
      << "nor does the first account's token, copied";
  EXPECT_TRUE(log.has("syncFacebook of account 2: the proof was used by another account"));
  // A new proof of the same profile, in place of the copied one, is accepted and names the owner's
  // account.
  const auto proven = other.request(
      "user", "syncFacebook", profile(proof(protocol::kSocialProof, kProfileId, Forgery::None)));
  EXPECT_EQ(proven.reply["result"]["old"], Json::array({Json{{"id", owner.id()}}}));
}

// The developer settings hold both halves of one key pair, so that a game and a server started
// with them take each other's proofs. (Compared without printing: the private half is a secret.)
TEST(ServerProofKeys, TheDeveloperDefaultsAreOnePair) {
  const auto text = platform::Folders::underRoot({}, VOSTREL_DATA_DIR)
                        .read("config/dev-settings.json", platform::Folder::Resource);
  ASSERT_TRUE(text);
  const Json settings = decoded(*text);
  // The dots belong to the setting's name: value() looks up one flat key and does not walk down
  // into nested objects.
  const std::string privateHalf = settings.value("services.desktop.proofKey", "");
  const std::string publicHalf = settings.value("server.desktopProofKey", "");
  // The public half is worked out from the private one, so the test fails if just one of the two
  // settings is changed.
  const auto derived = protocol::proofPublicKey(privateHalf);
  ASSERT_TRUE(derived.has_value()) << "the game's default is a key";
  EXPECT_TRUE(*derived == publicHalf) << "the server's default is its public half";
}

}  // namespace
}  // namespace vostrel::server::testing
