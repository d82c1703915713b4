#pragma once
// A plain, synchronous peer of the game server for the server's tests and benchmark: it makes
// an account, signs its requests once it holds a token, answers challenges with the $n of the
// attempt that carries the answer, and follows clock corrections, all with the protocol's own
// digests. The transport is the caller's (a socket, or a server called directly); the game's
// client is what the game uses.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/json.hpp"

namespace vostrel::server_peer {

struct PeerExchange {
  std::string method;  // "POST"
  std::string target;  // path and query, as sent
  std::string body;
};

struct PeerReply {
  int status = 0;
  std::string body;
};

// nullopt: the exchange failed (no connection, or it dropped).
using PeerSend = std::function<std::optional<PeerReply>(const PeerExchange&)>;

struct PeerOutcome {
  enum class Kind { Answered, Refused, TransportFailed };
  Kind kind = Kind::TransportFailed;
  int status = 0;                      // of the last exchange
  platform::Json reply = platform::Json();  // the last reply's JSON object, when there was one
  bool answered() const { return kind == Kind::Answered; }
};

class SignedPeer {
 public:
  // `clock`: the peer's own Unix milliseconds; corrected by the server's `time` as the game's
  // client does. `seed` feeds the request ids and uuids.
  SignedPeer(PeerSend send, std::string key, std::function<std::int64_t()> clock,
             std::uint64_t seed, std::string version = "3.7");

  // Sends account creation until it is answered with an account (following retry and
  // timeFix replies); the outcome of the last exchange.
  PeerOutcome createAccount(const platform::Json& clientData = platform::Json::object());
  // Takes the identity of an existing account (after a restart of the peer).
  void adopt(std::int64_t id, std::string uuid);

  // One request under `requestId` (a new one when empty), through challenges and clock
  // corrections; Answered once an ordinary reply with this request's `r` arrives.
  PeerOutcome request(const std::string& service, const std::string& action,
                      const platform::Json& payload, std::string requestId = {});
  // The same with a body of any text.
  PeerOutcome requestBody(const std::string& service, const std::string& action,
                          const std::string& body, std::string requestId = {});

  std::string newRequestId();
  std::int64_t id() const { return id_; }
  const std::string& uuid() const { return uuid_; }
  bool hasToken() const { return !token_.empty(); }
  std::int64_t now() const { return clock_() + offsetMs_; }

 private:
  std::string newUuid();
  void adoptTime(const platform::Json& reply);

  PeerSend send_;
  std::string key_;
  std::function<std::int64_t()> clock_;
  std::string version_;
  std::mt19937_64 random_;
  std::int64_t offsetMs_ = 0;
  std::int64_t id_ = 0;
  std::string uuid_;
  std::string token_;
};

// A transport over one keep-alive HTTP connection to 127.0.0.1:port (cpp-httplib).
PeerSend httpSend(int port);

}  // namespace vostrel::server_peer
