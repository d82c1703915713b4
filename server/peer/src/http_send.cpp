/*
 * Sends each exchange through one blocking HTTP client to the loopback address, turning any
 * received status into a reply and a failed transfer into nullopt.
 */
#include <httplib.h>

#include <memory>

#include "server_peer/signed_peer.hpp"

namespace vostrel::server_peer {

namespace {
constexpr time_t kExchangeSeconds = 10;
}  // namespace

PeerSend httpSend(int port) {
  // std::function needs a copyable callable, so the client is held by shared_ptr: copies of the
  // returned PeerSend share it.
  auto client = std::make_shared<httplib::Client>("127.0.0.1", port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_connection_timeout(kExchangeSeconds, 0);
  client->set_read_timeout(kExchangeSeconds, 0);
  client->set_write_timeout(kExchangeSeconds, 0);
  return [client](const PeerExchange& exchange) -> std::optional<PeerReply> {
    auto result = exchange.method == "GET"
                      ? client->Get(exchange.target)
                      : client->Post(exchange.target, exchange.body, "application/json");
    if (!result) return std::nullopt;
    return PeerReply{result->status, result->body};
  };
}

}  // namespace vostrel::server_peer
