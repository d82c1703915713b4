/*
 * Plays the client side of the protocol through the caller's transport, one exchange at a time.
 * Creating or adopting an account sets the id and uuid that later requests carry, and an accepted
 * challenge brings the token that signs them. Both loops rebuild the message for each attempt,
 * because the server's replies can change the clock offset or demand a challenge answer. Nothing
 * here locks that shared state, so a peer should be used by one thread at a time.
 */
#include "server_peer/signed_peer.hpp"

#include <cstdio>
#include <utility>

#include "protocol/envelope.hpp"
#include "protocol/signing.hpp"
#include "protocol/wire.hpp"

namespace vostrel::server_peer {

namespace {

using platform::Json;
namespace field = protocol::field;

// Challenges and clock corrections one request follows before the peer gives up.
constexpr int kRoundTrips = 8;
constexpr int kCreationAttempts = 8;

// A 503 with a JSON body also gives nullopt, so callers refuse it without reading its fields.
std::optional<Json> objectOf(const std::optional<PeerReply>& reply) {
  if (!reply || reply->status != 200) return std::nullopt;
  return protocol::replyObject(reply->body);
}

// Status 0 marks an exchange that brought no reply at all.
PeerOutcome outcome(PeerOutcome::Kind kind, const std::optional<PeerReply>& reply,
                    std::optional<Json> json) {
  PeerOutcome out;
  out.kind = kind;
  out.status = reply ? reply->status : 0;
  if (json) out.reply = std::move(*json);
  return out;
}

}  // namespace

SignedPeer::SignedPeer(PeerSend send, std::string key, std::function<std::int64_t()> clock,
                       std::uint64_t seed, std::string version)
    : send_(std::move(send)),
      key_(std::move(key)),
      clock_(std::move(clock)),
      version_(std::move(version)),
      random_(seed) {}

std::string SignedPeer::newRequestId() {
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  // Drawn in its own statement because the order in which arguments are evaluated is unspecified;
  // two draws inside the call could swap and give another id for the same seed.
  const double first = fraction(random_);
  return protocol::requestIdOf(first, fraction(random_));
}

std::string SignedPeer::newUuid() {
  const auto draw = [this](unsigned bits) {
    return static_cast<unsigned long long>(random_() & ((1ULL << bits) - 1));
  };
  // The text takes 36 characters and a terminator. Each mask keeps its group to the printed width:
  // 16 bits fill four hex digits, 48 bits twelve, and 12 bits three before the literal 4.
  char text[40];
  std::snprintf(text, sizeof text, "%08llX-%04llX-%03llX4-%04llX-%012llX",
                static_cast<unsigned long long>(now() / 1000) & 0xFFFFFFFFULL, draw(16), draw(12),
                draw(16), draw(48));
  return text;
}

void SignedPeer::adoptTime(const Json& reply) {
  const auto time = reply.find(field::kTime);
  if (time != reply.end() && time->is_number_integer()) {
    // Measured against the raw clock, not now(), so a new correction replaces the old one instead
    // of adding to it. With the clock at 1000 and a server time of 61000 the offset is 60000, and
    // now() gives 61000.
    offsetMs_ = time->get<std::int64_t>() - clock_();
  }
}

void SignedPeer::adopt(std::int64_t id, std::string uuid) {
  id_ = id;
  uuid_ = std::move(uuid);
  // A token held for the previous identity must not sign for this one; the next request goes out
  // unsigned.
  token_.clear();
}

PeerOutcome SignedPeer::createAccount(const Json& clientData) {
  const std::string target = std::string(protocol::path::kAccountPrefix) + version_ +
                             std::string(protocol::path::kAccountSuffix);
  std::optional<PeerReply> reply;
  for (int attempt = 0; attempt < kCreationAttempts; ++attempt) {
    const std::string uuid = newUuid();
    const std::int64_t time = now();
    // The hash covers the uuid and the time, so both must be the very values placed in the body
    // below.
    const std::string hash = protocol::accountHashes(key_, uuid, protocol::numberText(time)).hash;
    const Json body{{"os", "Android"}, {"lang", "en"},        {"client", "com.dorvex.v-ostrel"},
                    {"time", time},    {"uuid", uuid},        {"hash", hash},
                    {"deviceId", "peer"}, {"clientData", clientData}};
    reply = send_({"POST", target, platform::encodeJson(body)});
    auto json = objectOf(reply);
    if (!reply) return outcome(PeerOutcome::Kind::TransportFailed, reply, std::nullopt);
    if (!json) return outcome(PeerOutcome::Kind::Refused, reply, std::nullopt);
    // Tries again at once, with a fresh uuid and hash, and uses up one attempt.
    if (protocol::isSet(*json, field::kRetry)) continue;
    if (protocol::isSet(*json, field::kTimeFix)) {
      adoptTime(*json);
      continue;
    }
    const auto account = json->find(field::kAccount);
    if (account == json->end() || !account->is_object()) {
      return outcome(PeerOutcome::Kind::Refused, reply, std::move(json));
    }
    id_ = protocol::wholeId(account->value("id", Json())).value_or(0);
    uuid_ = account->value("uuid", std::string());
    return outcome(PeerOutcome::Kind::Answered, reply, std::move(json));
  }
  return outcome(PeerOutcome::Kind::Refused, reply, objectOf(reply));
}

PeerOutcome SignedPeer::request(const std::string& service, const std::string& action,
                                const Json& payload, std::string requestId) {
  return requestBody(service, action, platform::encodeJson(payload), std::move(requestId));
}

PeerOutcome SignedPeer::requestBody(const std::string& service, const std::string& action,
                                    const std::string& body, std::string requestId) {
  // Chosen once, before the loop: every round repeats the same id, so the rounds count as one
  // request and the reply's `r` can be matched.
  if (requestId.empty()) requestId = newRequestId();
  std::optional<std::pair<std::string, std::string>> challenge;  // nonce, cnonce
  std::optional<PeerReply> reply;
  for (int round = 0; round < kRoundTrips; ++round) {
    const std::int64_t time = now();
    const std::string timeText = protocol::numberText(time);
    Json query{{"id", id_}, {"os", "Android"}, {"lang", "en"}, {"client", "com.dorvex.v-ostrel"},
               {std::string(protocol::query::kRequestId), requestId},
               {std::string(protocol::query::kClientTime), time}};
    if (!token_.empty()) {
      query[std::string(protocol::query::kSignature)] =
          protocol::requestSignature({.token = token_,
                                      .requestId = requestId,
                                      .timeText = timeText,
                                      .uuid = uuid_,
                                      .version = version_,
                                      .service = service,
                                      .action = action});
    }
    // The answer is computed anew from this round's time. After a clock correction the stored
    // nonce and cnonce are used again with the corrected time.
    if (challenge) {
      query[std::string(protocol::query::kCnonce)] = challenge->second;
      query[std::string(protocol::query::kChallenge)] =
          protocol::challengeAnswer(challenge->first, challenge->second, timeText, key_);
    }
    const std::string target = std::string(protocol::path::kServicePrefix) + version_ + "/" +
                               service + "/" + action + "?" + protocol::encodeQuery(query);
    reply = send_({"POST", target, body});
    if (!reply) return outcome(PeerOutcome::Kind::TransportFailed, reply, std::nullopt);
    auto json = objectOf(reply);
    if (!json) return outcome(PeerOutcome::Kind::Refused, reply, std::nullopt);
    if (protocol::isSet(*json, field::kNonce)) {
      // A further nonce replaces the earlier pair. The token is kept, so a signature made with it
      // still travels beside the answer.
      challenge.emplace(json->value(field::kNonce, std::string()), newUuid());
      continue;
    }
    if (protocol::isSet(*json, field::kTimeFix)) {
      adoptTime(*json);
      continue;
    }
    if (protocol::isSet(*json, field::kMaintenance) || protocol::isSet(*json, field::kUpdate)) {
      return outcome(PeerOutcome::Kind::Refused, reply, std::move(json));
    }
    // Replies without an auth object leave the current token in place.
    if (const auto auth = json->find(field::kAuth); auth != json->end() && auth->is_object()) {
      token_ = auth->value(field::kToken, std::string());
    }
    adoptTime(*json);
    // Token and time have been taken over by now, even if the reply turns out to belong to another
    // request and is refused.
    if (json->value(field::kR, std::string()) != requestId) {
      return outcome(PeerOutcome::Kind::Refused, reply, std::move(json));
    }
    return outcome(PeerOutcome::Kind::Answered, reply, std::move(json));
  }
  // Reached when all rounds went to challenges and clock corrections; the last such reply is
  // handed back.
  return outcome(PeerOutcome::Kind::Refused, reply, objectOf(reply));
}

}  // namespace vostrel::server_peer
