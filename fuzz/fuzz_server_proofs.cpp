// The proof fields the local game server reads: a game-network id's `networkProof` (in account
// creation and "addGameNetworkAccount"), the social token of "syncFacebook" and a receipt's
// `signature` of "creditsPurchase", each of any shape.
//
// The first byte picks the field (modulo 5); the rest is its value: JSON text for the proof
// record (unfolded, see fuzz_support.hpp), plain text for the token and the signature.
//
// No made-up proof holds: whatever arrives, no account is found or linked, no profile is
// tied and no purchase is booked; a token or record that reads as a proof writes back as the
// same; every answer is a status the protocol knows, never 500.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "fuzz_server_support.hpp"
#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "protocol/envelope.hpp"
#include "protocol/proofs.hpp"
#include "server/game_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace server = vostrel::server;
namespace peer = vostrel::server_peer;

// Any 32 bytes serve as the game's key here; the server checks with its public half.
const std::string kProofSeed(64, 'c');
constexpr const char* kNetworkId = "desktop:fuzz";
constexpr const char* kProfileId = "desktop-1";
constexpr const char* kProduct = "com.dorvex.vostrel.ios.tier1";
constexpr int kInputsPerDatabase = 512;
// Each new device draws its uuids from its own seed, past the player's.
constexpr std::uint64_t kDeviceSeeds = 1000;

enum Field : std::uint8_t { Record, AccountProof, LinkProof, SocialToken, ReceiptSignature };
constexpr std::uint8_t kFields = 5;

struct World {
  explicit World(const std::filesystem::path& folder) {
    server::ServerOptions options = vostrel::fuzz::serverOptions(folder);
    options.proofKey = protocol::proofPublicKey(kProofSeed).value();
    game = std::make_unique<server::GameServer>(std::move(options));
    player = std::make_unique<peer::SignedPeer>(vostrel::fuzz::signedPlayer(*game));
    check(player->createAccount().answered(), "an account is made");
  }
  Json account() const { return game->playerRecord(player->id())->at("account"); }
  Json credits() const { return game->playerRecord(player->id())->at("credits"); }

  std::unique_ptr<server::GameServer> game;
  std::unique_ptr<peer::SignedPeer> player;
};

void checkReadBack(const Json& value) {
  const auto proof = protocol::idProofOf(value);
  if (!proof) return;
  check(protocol::idProofOf(protocol::idProofRecord(*proof)).has_value(), "a record reads back");
  const auto token = protocol::idProofOfToken(protocol::idProofToken(*proof));
  check(token && token->salt == proof->salt && token->timestamp == proof->timestamp &&
            token->signature == proof->signature,
        "a proof written as a token reads back the same");
}

void checkTokenReadBack(std::string_view text) {
  const auto proof = protocol::idProofOfToken(text);
  if (!proof) return;
  const auto again = protocol::idProofOfToken(protocol::idProofToken(*proof));
  check(again && again->salt == proof->salt && again->timestamp == proof->timestamp &&
            again->signature == proof->signature,
        "a token reads back the same");
}

void checkRefused(const peer::PeerOutcome& out, std::string_view what) {
  check(out.status != 500, "never a failure");
  if (!out.answered()) return;
  const Json result = out.reply.value("result", Json());
  check(result.is_null() || result == Json::object(), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  static vostrel::fuzz::RotatingWorld<World> worlds("server-proofs", kInputsPerDatabase);
  World* const world = &worlds.next();
  const int inputs = worlds.inputs();
  vostrel::fuzz::Input input(data, size);
  const auto field = static_cast<Field>(input.byte() % kFields);
  const std::string text(input.rest());
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(text));
  const Json* value = std::get_if<Json>(&decoded);
  const Json before = world->credits();

  switch (field) {
    case Record:
      if (value) checkReadBack(*value);
      break;
    case AccountProof: {
      if (!value) break;
      peer::SignedPeer device(vostrel::fuzz::directSend(*world->game), vostrel::fuzz::kServerKey,
                              [] { return vostrel::fuzz::kServerNowMs; },
                              static_cast<std::uint64_t>(inputs) + kDeviceSeeds);
      const peer::PeerOutcome out =
          device.createAccount({{"googlePlayId", kNetworkId}, {"networkProof", *value}});
      check(out.status != 500, "account creation never fails");
      check(!out.reply.contains("foundAccount"), "a made-up proof finds no account");
      if (out.answered() && device.id() > 0) {
        check(!world->game->playerRecord(device.id())->at("account").contains("googlePlayId"),
              "nor is its id kept");
      }
      break;
    }
    case LinkProof:
      if (!value) break;
      checkRefused(world->player->request("user", "addGameNetworkAccount",
                                          {{"googlePlayId", kNetworkId}, {"networkProof", *value}}),
                   "a made-up proof links nothing and names no account");
      check(!world->account().contains("googlePlayId"), "no id is linked");
      break;
    case SocialToken:
      checkTokenReadBack(text);
      checkRefused(world->player->request("user", "syncFacebook",
                                          {{"id", kProfileId}, {"access_token", text}}),
                   "a made-up token ties no profile");
      break;
    case ReceiptSignature:
      checkRefused(world->player->request("shop", "creditsPurchase",
                                          {{"target", "desktop"},
                                           {"productId", kProduct},
                                           {"state", "purchased"},
                                           {"identifier", "fuzz-" + std::to_string(inputs)},
                                           {"signature", text}}),
                   "a made-up signature books nothing");
      check(world->credits() == before, "and the credits stay");
      break;
  }
  return 0;
}
