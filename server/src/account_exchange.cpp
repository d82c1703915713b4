// Account creation, in the order the server checks it: maintenance, the minimum version, the
// test switch asking for a plain re-send, the client's clock, a well-formed body with the hash
// of the shared key, a game-network id linked before, and then the new account. A game-network
// id counts only with its proof: without one it neither finds an account nor is kept.
#include <exception>
#include <utility>
#include <variant>

#include "game_server_state.hpp"
#include "new_player.hpp"
#include "proof_checks.hpp"
#include "protocol/proofs.hpp"
#include "protocol/envelope.hpp"
#include "protocol/signing.hpp"
#include "protocol/wire.hpp"
#include "service_call.hpp"

namespace vostrel::server {

namespace {

using platform::Json;
namespace field = protocol::field;

// Thirty-two hex digits and four dashes make 36, and the dash places are counted from 0, so the
// groups start at 0, 9, 14, 19 and 24.
constexpr std::size_t kUuidLength = 36;
constexpr std::array<std::size_t, 4> kUuidDashes{8, 13, 18, 23};
constexpr std::size_t kDigestLength = 40;
constexpr std::size_t kMaxTextField = 256;
constexpr std::string_view kGameCenter = "gameCenter";
constexpr std::string_view kGooglePlay = "googlePlay";

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// 8-4-4-4-12 hexadecimal digits, as the client makes them.
bool isUuid(std::string_view text) {
  if (text.size() != kUuidLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = std::ranges::find(kUuidDashes, i) != kUuidDashes.end();
    // The position decides what is allowed: a dash at 8, 13, 18 and 23, a hex digit anywhere else.
    // A dash at 9 fails because isHex refuses it.
    if (dash ? text[i] != '-' : !isHex(text[i])) return false;
  }
  return true;
}

bool isDigest(std::string_view text) {
  return text.size() == kDigestLength && std::ranges::all_of(text, isHex);
}

// What readAccountRequest hands on once the body has passed. By then time is not negative, uuid
// and hash have the right form, and an id that is present is not empty. The single networkProof
// serves both ids.
struct AccountRequest {
  std::int64_t time = 0;
  std::string uuid;
  std::string hash;
  std::string deviceId;
  std::optional<std::string> name;
  std::optional<std::string> gameCenterId;
  std::optional<std::string> googlePlayId;
  std::optional<protocol::IdProof> networkProof;
};

// A short text field: absent, or a text of at most kMaxTextField bytes; false when it is there
// but not so.
bool readText(const Json& record, std::string_view key, std::optional<std::string>& into) {
  // Absent and null both give true and leave `into` untouched. A caller that requires the field
  // must therefore test `into` as well, and a caller with a second source can see that the first
  // one had nothing.
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxTextField) return false;
  into = it->get<std::string>();
  return true;
}

std::optional<AccountRequest> readAccountRequest(const Json& body) {
  AccountRequest request;
  const auto time = protocol::wholeId(body.value("time", Json()));
  if (!time || *time < 0) return std::nullopt;
  request.time = *time;
  std::optional<std::string> uuid, hash, deviceId;
  // readText accepts a missing field, so `!uuid` and, below, `!hash` are what make these two
  // compulsory. deviceId has no such test and may be left out.
  if (!readText(body, "uuid", uuid) || !uuid || !isUuid(*uuid)) return std::nullopt;
  if (!readText(body, "hash", hash) || !hash || !isDigest(*hash)) return std::nullopt;
  if (!readText(body, "deviceId", deviceId)) return std::nullopt;
  request.uuid = std::move(*uuid);
  request.hash = std::move(*hash);
  request.deviceId = deviceId.value_or("noDeviceId");

  const auto data = body.find("clientData");
  Json clientData = Json::object();
  if (data != body.end() && !data->is_null()) {
    // An empty list is taken as an empty object, so clientData keeps its default. A list with
    // entries, or any other type, refuses the request.
    if (data->is_array() && data->empty()) {
    } else if (data->is_object()) {
      clientData = *data;
    } else {
      return std::nullopt;
    }
  }
  if (!readText(clientData, "name", request.name) ||
      !readText(clientData, "gameCenterId", request.gameCenterId) ||
      !readText(clientData, "googlePlayId", request.googlePlayId)) {
    return std::nullopt;
  }
  // The top-level copies, which the game leaves out, count where clientData has none.
  if (!request.gameCenterId && !readText(body, "gameCenterId", request.gameCenterId)) {
    return std::nullopt;
  }
  if (!request.googlePlayId && !readText(body, "googlePlayId", request.googlePlayId)) {
    return std::nullopt;
  }
  // An empty id becomes an absent one, so later steps need only ask whether the optional is set.
  // This runs after the top-level copies are read: an empty id in clientData still keeps the
  // top-level copy from being used, and then ends as absent.
  for (auto* id : {&request.gameCenterId, &request.googlePlayId}) {
    if (*id && id->value().empty()) id->reset();
  }
  // A malformed proof is no proof: the account is made all the same, without the id.
  const std::string proofKey(protocol::kNetworkProofField);
  request.networkProof = protocol::idProofOf(clientData.value(proofKey, body.value(proofKey, Json())));
  return request;
}

}  // namespace

namespace {

// Keeps only the game-network ids the request's proof holds for; a proof used before proves
// nothing. Run by the writer.
void dropUnprovenIds(GameServer::State& state, AccountRequest& request, std::int64_t now) {
  // Each id is checked on its own against the same proof, so one can be kept while the other is
  // dropped. An id that survives means networkProof is set, and createAccount relies on that when
  // it reads the signature. Dropping an id is only logged and does not refuse the creation.
  for (auto* id : {&request.gameCenterId, &request.googlePlayId}) {
    if (!*id) continue;
    const protocol::ProofVerdict verdict = protocol::checkIdProof(
        state.options.proofKey, protocol::kGameNetworkProof, **id, request.networkProof, now);
    if (verdict != protocol::ProofVerdict::Holds) {
      state.log(LogLevel::Warn, "account creation: the game-network id's proof is " +
                              std::string(protocol::verdictName(verdict)) + ", the id is dropped");
      id->reset();
    } else if (state.store.linkedAccount(kUsedProof, request.networkProof->signature)) {
      state.log(LogLevel::Warn,
                "account creation: the game-network id's proof was used before, the id is "
                "dropped");
      id->reset();
    }
  }
}

}  // namespace

// Works in three stages: the switches under the `side` lock, then parsing and the hash check with
// no lock held, then all store work under the `writer` lock in one transaction. Switches and a
// wrong clock get an ordinary JSON answer, a body that fails its checks or a taken uuid gets 403,
// and an exception from the store stage gets 500.
HttpOut GameServer::State::createAccount(const std::string& version, const std::string& body) {
  {
    // The inner block ends this lock before `writer` is taken, so the two are not held together
    // here. Counting retryCreations down under it keeps two requests from using up the same retry.
    std::lock_guard lock(side);
    if (switches.maintenance) return json(Json{{field::kMaintenance, true}});
    const auto number = versionNumber(version);
    // A version that cannot be read counts as too old, but only while a minimum is set.
    if (switches.minimumVersion && (!number || *number < *switches.minimumVersion)) {
      return json(Json{{field::kUpdate, true}});
    }
    // With the counter at 2, the next two requests to get this far are told to retry and the third
    // goes on.
    if (switches.retryCreations > 0) {
      --switches.retryCreations;
      return json(Json{{field::kRetry, true}});
    }
  }
  const std::int64_t now = this->now();
  auto payload = payloadOf(body);
  const Json* fields = std::get_if<Json>(&payload);
  // The clock is looked at before the other fields, so a client whose clock is off receives the
  // server's time even if the rest of its body would be refused. A missing or unreadable time
  // passes here and is refused by readAccountRequest.
  if (fields) {
    const auto time = protocol::wholeId(fields->value("time", Json()));
    if (time && std::abs(*time - now) > kClockToleranceMs) {
      return json(Json{{field::kTimeFix, true}, {field::kTime, now}});
    }
  }
  auto request = fields ? readAccountRequest(*fields) : std::nullopt;
  if (!request) {
    log(LogLevel::Info, "account creation refused: malformed");
    return failure(403);
  }
  // The hash is worked out again from the shared key, the uuid and the time as text, so a request
  // with either value altered no longer matches its hash.
  const protocol::AccountHashes expected =
      protocol::accountHashes(options.key.reveal(), request->uuid, protocol::numberText(request->time));
  if (!protocol::sameDigest(expected.hash, request->hash)) {
    log(LogLevel::Info, "account creation refused: the hash does not prove the key");
    return failure(403);
  }

  try {
    // Locals are destroyed in reverse order, so the transaction ends before the writer lock is
    // released. Keep the two declarations in this order.
    std::lock_guard lock(writer);
    Store::Transaction transaction(store);
    // The check for a used proof has to happen under the same lock and transaction as the link
    // that marks it used. Otherwise two requests with one proof could both pass.
    dropUnprovenIds(*this, *request, now);
    // The order matters: if the two ids are linked to different accounts, the Game Center one is
    // found first and decides the answer.
    const std::pair<std::string_view, const std::optional<std::string>*> networkIds[] = {
        {kGameCenter, &request->gameCenterId}, {kGooglePlay, &request->googlePlayId}};
    for (const auto& [provider, id] : networkIds) {
      if (!*id) continue;
      // A known id returns the existing account with its stored uuid, not the one just sent, and
      // creates nothing. The proof is still marked as used, which is why this path commits too.
      if (const auto linked = store.linkedAccount(provider, **id)) {
        const auto found = store.account(*linked);
        // Throwing leads to the 500 below, so a broken link does not quietly give the player a
        // second account.
        if (!found) throw StoreError("a link names no account");
        store.link(kUsedProof, request->networkProof->signature, found->id);
        transaction.commit();
        return json(Json{{field::kAccount, {{"id", found->id}, {"uuid", found->uuid}}},
                         {field::kFoundAccount, true}});
      }
    }
    // A uuid is new on every attempt; one seen before is a replayed request.
    if (store.uuidTaken(request->uuid)) {
      log(LogLevel::Info, "account creation refused: the uuid is taken");
      return failure(403);
    }
    // The account comes first because the player record and the links all need the id it returns.
    const std::int64_t id = store.createAccount(request->uuid, request->deviceId, now);
    const Json player = newPlayerRecord({.id = id,
                                         .uuid = request->uuid,
                                         .name = request->name,
                                         .country = options.country,
                                         .gameCenterId = request->gameCenterId,
                                         .googlePlayId = request->googlePlayId});
    store.savePlayer(id, platform::encodeJson(player), now);
    for (const auto& [provider, networkId] : networkIds) {
      if (*networkId) store.link(provider, **networkId, id);
    }
    // One proof covers both ids, so it is marked once, after the loop. The condition also guards
    // the dereference: a request without kept ids may have no proof at all.
    if (request->gameCenterId || request->googlePlayId) {
      store.link(kUsedProof, request->networkProof->signature, id);
    }
    Json reply{{field::kAccount, {{"id", id}, {"uuid", request->uuid}}},
               {"player", player},
               {"ab", abRecord},
               {"news", news}};
    // The reply gets a "spec" field only if at least one bundle is loaded; with the mission bundle
    // alone it holds just "mission". The reply is put together before the commit, so an exception
    // while building it still undoes the new account.
    Json spec = Json::object();
    if (data.specBundle) spec["spec"] = *data.specBundle;
    if (data.missionBundle) spec["mission"] = *data.missionBundle;
    if (!spec.empty()) reply["spec"] = std::move(spec);
    transaction.commit();
    return json(reply);
  } catch (const std::exception& error) {
    log(LogLevel::Error, std::string("account creation failed and was rolled back: ") +
                             error.what());
    return failure(500);
  }
}

}  // namespace vostrel::server
