// The local game server reading requests of any shape, called directly (no socket).
//
// The first byte picks the exchange: bit 0 an account creation (the rest is its body), else a
// service request; for those, bit 1 sends the rest as the body of a signed "user" "sync" of a
// logged-in account (so that it reaches the sync's booking), else bit 5 asks for the public
// profile page with the rest as its query ("id=1" is the logged-in account's), else the rest
// is a query, 0xFF, and a body, sent to the service and action that bits 2-4 pick. Bodies are
// unfolded (see fuzz_support.hpp), so that a few bytes reach nesting and lengths past the
// limits.
//
// Whatever arrives: the status is one the protocol knows, never 500 (no action here throws);
// a 200 is a JSON object whose `r`, when it has one, is the request's own; a profile page is
// found or not, and holds no markup but its own (the names the accounts made bring are
// escaped); and the logged-in account is still served (checked every few inputs).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_server_support.hpp"
#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "protocol/envelope.hpp"
#include "protocol/wire.hpp"
#include "server/game_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace server = vostrel::server;
namespace peer = vostrel::server_peer;

constexpr std::uint8_t kAccountBit = 1;
constexpr std::uint8_t kSignedSyncBit = 2;
constexpr std::uint8_t kProfilePageBit = 32;
constexpr unsigned kActionShift = 2;
constexpr unsigned kActionMask = 7;
constexpr char kBodySeparator = '\xff';
// The records grow with what is booked; a fresh database now and then keeps runs fast.
constexpr int kInputsPerDatabase = 512;
// A signed sync of an empty body after every few inputs: what they booked left it servable.
constexpr int kInputsPerServedCheck = 8;
const char* const kTargets[] = {"user/sync",   "user/getOther",      "user/devGetSkillPoints",
                                "shop/marketView", "weather/get",    "user/fly",
                                "bank/open",   "user/sync/extra"};

struct World {
  explicit World(const std::filesystem::path& folder) {
    game = std::make_unique<server::GameServer>(vostrel::fuzz::serverOptions(folder));
    player = std::make_unique<peer::SignedPeer>(vostrel::fuzz::signedPlayer(*game));
    check(player->createAccount().answered(), "an account is made");
    check(player->request("user", "sync", Json::object()).answered(), "the account logs in");
  }
  std::unique_ptr<server::GameServer> game;
  std::unique_ptr<peer::SignedPeer> player;
};

bool knownStatus(int status) {
  return status == 200 || status == 400 || status == 403 || status == 404 || status == 501;
}

void checkAnswer(const server::HttpOut& out, std::string_view requestId) {
  check(knownStatus(out.status), "a status the protocol knows");
  if (out.status != 200) return;
  const auto reply = protocol::replyObject(out.body);
  check(reply.has_value(), "a 200 is a JSON object");
  const auto r = reply->find("r");
  if (r != reply->end()) check(*r == Json(requestId), "an answer names the request's own id");
}

// The tags the profile page is written with; any other '<' came from a record.
constexpr std::string_view kPageTags[] = {"!DOCTYPE html>", "html>", "/html>", "head>", "/head>",
                                          "meta charset=\"utf-8\">", "title>", "/title>",
                                          "body>", "/body>", "h1>", "/h1>", "p>", "/p>", "ul>",
                                          "/ul>", "li>", "/li>"};

bool onlyPageTags(std::string_view page) {
  for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at + 1)) {
    const std::string_view tag = page.substr(at + 1);
    if (std::ranges::none_of(kPageTags, [tag](std::string_view known) { return tag.starts_with(known); }))
      return false;
  }
  return true;
}

void checkPage(const server::HttpOut& out) {
  check(out.status == 200 || out.status == 404, "a profile page is found or not");
  if (out.status != 200) return;
  check(out.body.starts_with("<!DOCTYPE html>"), "a page is a page");
  check(onlyPageTags(out.body), "a page holds no markup but its own");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  static vostrel::fuzz::RotatingWorld<World> worlds("server-requests", kInputsPerDatabase);
  World* const world = &worlds.next();
  const int inputs = worlds.inputs();
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t options = input.byte();

  if (options & kAccountBit) {
    const std::string body = vostrel::fuzz::unfold(input.rest());
    const server::HttpOut out = world->game->handle(
        {.method = "POST", .path = "/auth/api/3.7/account/new", .query = {}, .body = body});
    check(out.status == 200 || out.status == 403, "account creation answers or refuses");
    if (out.status == 200) check(protocol::replyObject(out.body).has_value(), "a JSON object");
  } else if (options & kSignedSyncBit) {
    const std::string body = vostrel::fuzz::unfold(input.rest());
    const peer::PeerOutcome out = world->player->requestBody("user", "sync", body);
    check(out.status != 500, "a sync of any body is answered or refused, never failed");
    check(out.answered() || out.status == 400, "a signed sync is answered unless malformed");
  } else if (options & kProfilePageBit) {
    const std::string query(input.rest());
    checkPage(world->game->handle(
        {.method = "GET", .path = "/profile.html", .query = query, .body = {}}));
  } else {
    const std::string query(input.piece(kBodySeparator));
    const std::string body = vostrel::fuzz::unfold(input.rest());
    const char* target = kTargets[(options >> kActionShift) & kActionMask];
    const server::HttpOut out = world->game->handle(
        {.method = "POST", .path = std::string("/api/3.7/") + target, .query = query, .body = body});
    std::string requestId;
    auto parsed = protocol::parseQuery(query);
    if (auto* fields = std::get_if<protocol::QueryFields>(&parsed)) {
      if (const auto it = fields->find("$r"); it != fields->end()) requestId = it->second;
    }
    checkAnswer(out, requestId);
  }
  if (inputs % kInputsPerServedCheck == 0) {
    check(world->player->request("user", "sync", Json::object()).answered(),
          "the logged-in account is still served");
  }
  return 0;
}
