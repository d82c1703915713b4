#pragma once
// What the targets that drive the local game server share: its options over a scratch folder
// (a fixed clock, seed and key) and a peer that hands each exchange straight to it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_support.hpp"
#include "server/game_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace vostrel::fuzz {

inline constexpr std::int64_t kServerNowMs = 1766258616250;
inline const std::string kServerKey = "5C0E7A21-94B3-4D6F-A8E2-3B1F0C9D7E64";

inline server::ServerOptions serverOptions(const std::filesystem::path& folder) {
  server::ServerOptions options;
  options.clock = [] { return kServerNowMs; };
  options.seed = 1;
  options.key = server::SharedKey(kServerKey);
  options.database = folder / "records.db";
  return options;
}

// The exchange as the server's HTTP front would hand it over: the query split off the path.
inline server_peer::PeerSend directSend(server::GameServer& s) {
  return [&s](const server_peer::PeerExchange& e) -> std::optional<server_peer::PeerReply> {
    server::HttpIn in{.method = e.method, .path = e.target, .query = {}, .body = e.body};
    if (const auto mark = in.path.find('?'); mark != std::string::npos) {
      in.query = in.path.substr(mark + 1);
      in.path.resize(mark);
    }
    const server::HttpOut out = s.handle(in);
    return server_peer::PeerReply{out.status, out.body};
  };
}

// A player of the server's own: signs with the server's key on the same fixed clock.
inline server_peer::SignedPeer signedPlayer(server::GameServer& s) {
  return server_peer::SignedPeer(directSend(s), kServerKey, [] { return kServerNowMs; }, 2);
}

// The server a target drives, made anew over a fresh scratch folder every `every` inputs: the
// records grow with what is booked, and a fresh database now and then keeps runs fast.
template <class World>
class RotatingWorld {
 public:
  RotatingWorld(std::string_view scratchName, int every) : scratch_(scratchName), every_(every) {}
  // The world for the next input.
  World& next() {
    if (!world_ || ++inputs_ % every_ == 0) {
      world_.reset();
      world_ = std::make_unique<World>(scratch_.fresh());
    }
    return *world_;
  }
  // How many inputs have come so far.
  int inputs() const { return inputs_; }

 private:
  ScratchFolder scratch_;
  int every_;
  std::unique_ptr<World> world_;
  int inputs_ = 0;
};

}  // namespace vostrel::fuzz
