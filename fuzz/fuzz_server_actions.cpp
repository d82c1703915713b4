// Every action of the request catalogue, signed, with a payload built from the keys its senders
// put into the body (the server's request target covers the envelope; this one the actions).
//
// The first byte picks the catalogue entry (modulo its size); the rest is JSON text (unfolded,
// see fuzz_support.hpp): a list gives the entry's payload keys their values in the order the
// catalogue lists them, a record is the payload itself, any other value goes under the first
// key. The account plays against a second one (id 2), which the payloads may name.
//
// Whatever the payload: the request is answered, or refused as bad input with 400, never
// failed; a refusal and a 400 leave the player record as it was (nothing half-applied); the
// account is still served afterwards (checked every few inputs).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_server_support.hpp"
#include "fuzz_support.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "protocol/catalogue.hpp"
#include "server/game_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace server = vostrel::server;
namespace peer = vostrel::server_peer;

constexpr int kBadRequest = 400;
constexpr std::int64_t kPlayerId = 1;
// The records grow with what is booked; a fresh database now and then keeps runs fast.
constexpr int kInputsPerDatabase = 256;
constexpr int kInputsPerServedCheck = 8;

// Actions that book without answering a result: a free game-network id is linked and the
// reply carries none (docs/local_game_server.md, "addGameNetworkAccount").
bool booksWithoutResult(const protocol::CatalogueEntry& entry) {
  return entry.action == "addGameNetworkAccount";
}

Json payloadOf(const protocol::CatalogueEntry& entry, const Json& value) {
  if (value.is_object()) return value;
  Json payload = Json::object();
  if (value.is_array()) {
    std::size_t next = 0;
    entry.payload.forEach([&](std::string_view key) {
      if (next < value.size()) payload[std::string(key)] = value[next++];
    });
    return payload;
  }
  bool first = true;
  entry.payload.forEach([&](std::string_view key) {
    if (first) payload[std::string(key)] = value;
    first = false;
  });
  return payload;
}

struct World {
  explicit World(const std::filesystem::path& folder) {
    server::ServerOptions options = vostrel::fuzz::serverOptions(folder);
    options.developer = true;
    game = std::make_unique<server::GameServer>(options);
    player = std::make_unique<peer::SignedPeer>(vostrel::fuzz::signedPlayer(*game));
    other = std::make_unique<peer::SignedPeer>(vostrel::fuzz::directSend(*game),
                                               vostrel::fuzz::kServerKey,
                                               [] { return vostrel::fuzz::kServerNowMs; }, 3);
    check(player->createAccount().answered(), "an account is made");
    check(other->createAccount().answered(), "the other account is made");
    check(player->request("user", "sync", Json::object()).answered(), "the account logs in");
    check(player->request("shop", "fakePurchase",
                          {{"productId", "com.dorvex.vostrel.desktop.tier50"}})
              .answered(),
          "the account is given cash, so that the paid actions reach their bookings");
    check(other->request("user", "sendAllyRequest", {{"otherId", kPlayerId}}).answered(),
          "the other account asks for an alliance");
  }
  std::unique_ptr<server::GameServer> game;
  std::unique_ptr<peer::SignedPeer> player;
  std::unique_ptr<peer::SignedPeer> other;
};

void fail(const protocol::CatalogueEntry& entry, const peer::PeerOutcome& out,
          std::string_view what) {
  std::fprintf(stderr, "%.*s %.*s: status %d\n", static_cast<int>(entry.service.size()),
               entry.service.data(), static_cast<int>(entry.action.size()), entry.action.data(),
               out.status);
  check(false, what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vostrel::fuzz::RotatingWorld<World> worlds("server-actions", kInputsPerDatabase);
  World& world = worlds.next();
  vostrel::fuzz::Input input(data, size);
  const protocol::CatalogueEntry& entry =
      protocol::kCatalogue[input.byte() % protocol::kCatalogue.size()];
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  const Json* value = std::get_if<Json>(&decoded);
  if (!value) return 0;
  const Json payload = payloadOf(entry, *value);

  const std::optional<Json> before = world.game->playerRecord(kPlayerId);
  const peer::PeerOutcome out =
      world.player->request(std::string(entry.service), std::string(entry.action), payload);
  if (out.status == 500) fail(entry, out, "an action never fails the server");
  const bool badInput = out.status == kBadRequest;
  if (!out.answered() && !badInput) fail(entry, out, "an action is answered or bad input");
  const bool refused = badInput || !out.reply.contains("result");
  if (refused && !booksWithoutResult(entry) && world.game->playerRecord(kPlayerId) != before) {
    fail(entry, out, "a refused action leaves the record as it was");
  }
  if (worlds.inputs() % kInputsPerServedCheck == 0) {
    check(world.player->request("user", "sync", Json::object()).answered(),
          "the account is still served");
  }
  return 0;
}
