// Account creation: unsigned, proven by a hash over the shared key; every attempt makes a new
// uuid, time and hash. It leaves the slot as soon as any reply or failure arrives.
#include <cmath>
#include <stdexcept>

#include "services/server_client/client.hpp"
#include "services/server_client/client_log.hpp"
#include "services/server_client/reply_envelope.hpp"
#include "protocol/envelope.hpp"
#include "protocol/signing.hpp"
#include "protocol/wire.hpp"

namespace vostrel::pelkora {

using platform::Json;
using protocol::isSet;

namespace {

constexpr int kAccountFailureLimit = 5;  // the sixth failure in a row ends it
// retry and timeFix replies start again without counting a failure, but a server that gives
// nothing else gets no more than this many attempts.
constexpr int kAccountRetryLimit = 5;

void report(const Callback& callback, Outcome outcome) {
  if (callback) callback(outcome);
}

void copyFields(Json& body, const Json& from, std::initializer_list<const char*> keys) {
  if (!from.is_object()) return;
  for (const char* key : keys) {
    const auto it = from.find(key);
    if (it != from.end() && !it->is_null()) body[key] = *it;
  }
}

}  // namespace

void Client::createAccount(Json data, Callback callback) {
  startAccount(std::move(data), std::move(callback), 0, 0);
}

void Client::startAccount(Json data, Callback callback, int failures, int retries) {
  if (options_.id > 0 || !options_.uuid.empty()) {
    report(callback, failure(client_error::kAlreadyRegistered));
    return;
  }
  if (task_) {
    report(callback, failure(client_error::kBusy));
    return;
  }
  const std::string uuid = makeUuid();
  const std::int64_t time = clock_.getTime();
  const protocol::AccountHashes hashes =
      protocol::accountHashes(options_.password.reveal(), uuid, protocol::numberText(time));

  Json body = Json::object();
  copyFields(body, options_.meta, {"device", "os", "lang", "client"});
  body["time"] = time;
  body["uuid"] = uuid;
  body["hash"] = hashes.hash;
  body["deviceId"] = context_.deviceId.empty() ? "noDeviceId" : context_.deviceId;
  body["clientData"] = data.is_null() ? Json::object() : data;
  copyFields(body, options_.fields, {"gameCenterId", "googlePlayId"});

  task_ = Task{.kind = Kind::Account,
               .attempt = Attempt{.data = std::move(data), .callback = std::move(callback)},
               .accountFailures = failures,
               .accountRetries = retries};
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = getServer() + "/auth/api/" + versionText() + "/account/new";
  request.headers = {{"Content-Type", "application/json"}};
  request.body = platform::encodeJson(body);
  request.timeoutMs = kExchangeTimeoutMs;
  dispatch(std::move(request));
}

Client::Resend Client::accountRestart(const Attempt& attempt, std::string_view why) {
  return [this, watch = sessionWatch(), attempt, why = std::string(why)] {
    if (!watch.alive()) return;
    debugLine(options_.debugLog, "asked to retry", 0, why);
    startAccount(attempt.data, attempt.callback, 0, 0);
  };
}

void Client::onAccountReply(const platform::HttpReply& reply) {
  const Attempt attempt = task_->attempt;
  int failures = task_->accountFailures;
  const int retries = task_->accountRetries;
  clearTask();
  const DebugLog& log = options_.debugLog;
  debugLine(log, "REQUEST:", "createAccount", "STATUS:", reply.status,
            "RESPONSE:", maskedBody(reply.body));

  if (const auto answer = answerOf(reply)) {
    if (isSet(*answer, "update")) {
      if (!newClientHandler_) throw std::logic_error("no new client handler");
      newClientHandler_(accountRestart(attempt, "new client"));
    } else if (isSet(*answer, "maintenance")) {
      if (!maintenanceHandler_) throw std::logic_error("no maintenance handler");
      maintenanceHandler_(accountRestart(attempt, "maintenance"));
    } else if (isSet(*answer, "retry")) {
      debugLine(log, "asked to retry", failures);
      onAccountRetry(attempt, failures, retries + 1);
    } else if (isSet(*answer, "timeFix")) {
      debugLine(log, "time out of sync", reply.status, maskedBody(reply.body));
      adoptServerTime(*answer);
      onAccountRetry(attempt, failures, retries + 1);
    } else {
      // The identity changes only with a whole account in the reply.
      const auto account = answer->find("account");
      if (account != answer->end() && account->is_object()) {
        const auto id = account->find("id");
        const auto uuid = account->find("uuid");
        const auto wholeAccountId = id != account->end() ? protocol::wholeId(*id) : std::nullopt;
        if (wholeAccountId && uuid != account->end() && uuid->is_string()) {
          options_.id = *wholeAccountId;
          options_.uuid = uuid->get<std::string>();
        }
      }
      report(attempt.callback, answered(*answer));
    }
    return;
  }

  logFailedStatus(reply.status);
  if (++failures > kAccountFailureLimit) {
    report(attempt.callback, failure(client_error::kTooManyRetries));
    return;
  }
  // A failure breaks a row of retry replies.
  startTimer(kFailureDelayMs, [this, attempt, failures] {
    startAccount(attempt.data, attempt.callback, failures, 0);
  });
}

void Client::onAccountRetry(const Attempt& attempt, int failures, int retries) {
  if (retries >= kAccountRetryLimit) {
    report(attempt.callback, failure(client_error::kTooManyRetries));
    return;
  }
  // From the loop rather than inside the reply's handler; the attempt leaves on the next frame.
  startTimer(0, [this, attempt, failures, retries] {
    startAccount(attempt.data, attempt.callback, failures, retries);
  });
}

}  // namespace vostrel::pelkora
