// The local game server's coupon list (the data folder's coupons.json, written by whoever runs
// the server) of any shape, and a player collecting a code from it.
//
// The input is the code, 0xFF, and the file's text (unfolded, see fuzz_support.hpp). Each input
// gets a server of its own over a fresh folder, an account, and two collections of the code.
//
// Whatever the file holds: the server starts, both collections are answered or refused (never
// failed), the second books nothing (a code is good once per account), and the account is still
// served afterwards.
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_server_support.hpp"
#include "fuzz_support.hpp"
#include "platform/log.hpp"
#include "server/game_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace server = vostrel::server;
namespace peer = vostrel::server_peer;

constexpr char kCodeSeparator = '\xff';
constexpr std::int64_t kFirstAccount = 1;

void checkCollected(const peer::PeerOutcome& out) {
  check(out.kind != peer::PeerOutcome::Kind::TransportFailed, "a collection is answered");
  check(out.status != 500, "a collection never fails the server");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vostrel::fuzz::ScratchFolder scratch("coupons");
  vostrel::fuzz::Input input(data, size);
  const std::string code(input.piece(kCodeSeparator));
  const std::string file = vostrel::fuzz::unfold(input.rest());

  const std::filesystem::path folder = scratch.fresh();
  std::filesystem::create_directories(folder / "data");
  std::ofstream(folder / "data" / "coupons.json", std::ios::binary) << file;

  server::ServerOptions options = vostrel::fuzz::serverOptions(folder);
  options.dataFolder = folder / "data";
  server::GameServer game(options);
  peer::SignedPeer player = vostrel::fuzz::signedPlayer(game);
  check(player.createAccount().answered(), "an account is made");
  check(player.request("user", "sync", Json::object()).answered(), "the account logs in");

  const Json payload{{"coupon", code}};
  checkCollected(player.request("user", "collectCoupon", payload));
  const std::optional<Json> afterFirst = game.playerRecord(kFirstAccount);
  checkCollected(player.request("user", "collectCoupon", payload));
  check(game.playerRecord(kFirstAccount) == afterFirst, "a code books once per account");
  check(player.request("user", "sync", Json::object()).answered(), "the account is still served");
  return 0;
}
