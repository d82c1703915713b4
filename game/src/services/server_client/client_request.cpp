// Service requests: identity in the query, signed with the login token once one is held, the
// reply rules (challenge, clock correction, notices, answer) and the retries.
#include <stdexcept>

#include "services/server_client/client.hpp"
#include "services/server_client/client_log.hpp"
#include "services/server_client/reply_envelope.hpp"
#include "services/server_client/request_id.hpp"
#include "protocol/envelope.hpp"
#include "protocol/signing.hpp"
#include "protocol/wire.hpp"

namespace vostrel::pelkora {

using platform::Json;
using protocol::isSet;
using protocol::valueText;

namespace {

constexpr int kChallengeLimit = 5;  // answered in a row; the sixth ends the request
constexpr int kFailureLimit = 5;    // the fifth counted failure ends the request

void report(const Callback& callback, Outcome outcome) {
  if (callback) callback(outcome);
}

std::string textOf(const Json& fields, const char* key) {
  const auto it = fields.find(key);
  return it == fields.end() ? "" : valueText(*it).value_or("");
}

}  // namespace

void Client::request(const std::string& service, const std::string& action, Json data,
                     Callback callback) {
  if (!hasAccount()) {
    report(callback, failure(client_error::kNoAccount));
    return;
  }
  const DebugLog& log = options_.debugLog;
  debugLine(log, "Request", service, action);
  if (!data.is_object()) data = Json::object();

  Json query = identityFields();
  const auto givenId = data.find("$r");
  const std::optional<std::string> given =
      givenId == data.end() ? std::nullopt : valueText(*givenId);
  const std::string requestId = given ? *given : newRequestId(context_.random);
  query["$r"] = requestId;
  query["$n"] = clock_.getTime();

  if (task_ && (task_->kind != Kind::Request || task_->attempt.requestId != requestId)) {
    debugLine(log, "connection is busy", service, action, "uniqueRequestId",
              task_->attempt.requestId, "~=", requestId);
    report(callback, failure(client_error::kBusy));
    return;
  }

  Json body = Json::object();
  for (const auto& [key, value] : data.items()) {
    if (value.is_null()) continue;
    (key.starts_with('$') ? query : body)[key] = value;
  }
  const std::string r = textOf(query, "$r");
  const std::string n = textOf(query, "$n");

  // The answer to a challenge is made with the very $n this attempt carries.
  if (pendingChallenge_ && pendingChallenge_->requestId == requestId) {
    options_.cnonce = pendingChallenge_->cnonce;
    options_.challenge =
        protocol::challengeAnswer(pendingChallenge_->nonce, options_.cnonce, n, options_.password.reveal());
    query["$cnonce"] = data["$cnonce"] = options_.cnonce;
    query["$challenge"] = data["$challenge"] = options_.challenge;
    pendingChallenge_.reset();
  }

  const std::string version = versionText();
  if (!options_.token.empty()) {
    query["$k"] = protocol::requestSignature({.token = options_.token.reveal(),
                                              .requestId = r,
                                              .timeText = n,
                                              .uuid = options_.uuid,
                                              .version = version,
                                              .service = service,
                                              .action = action});
  }

  // A later attempt of the same request takes the place of the one before.
  clearTask();
  task_ = Task{.kind = Kind::Request,
               .attempt = Attempt{.service = service,
                                  .action = action,
                                  .requestId = requestId,
                                  .data = std::move(data),
                                  .callback = std::move(callback)}};
  platform::HttpRequest http;
  http.method = platform::HttpMethod::Post;
  http.url =
      getServer() + "/api/" + version + "/" + service + "/" + action + "?" + protocol::encodeQuery(query);
  http.headers = {{"Content-Type", "application/json"}};
  http.body = platform::encodeJson(body);
  http.timeoutMs = kExchangeTimeoutMs;
  dispatch(std::move(http));
}

ErrorEvent Client::withRetry(const ErrorEvent& event, const Attempt& attempt) {
  ErrorEvent out = event;
  out.retry = [this, watch = lifetime_.watch(), event, attempt](Callback callback) {
    if (!watch.alive()) return;
    Attempt again = attempt;
    if (callback) again.callback = std::move(callback);
    resend(std::move(again), "retry", event);
  };
  return out;
}

void Client::resend(Attempt attempt, std::string_view reason, const ErrorEvent& event) {
  attempt.data["$r"] = attempt.requestId;
  const bool holdsIt =
      task_ && task_->kind == Kind::Request && task_->attempt.requestId == attempt.requestId;
  if (authRetries_ > kChallengeLimit) {
    debugLine(options_.debugLog, "cant authorize", authRetries_);
    authRetries_ = 0;
    if (holdsIt) clearTask();
    // The latest challenge stays to be answered by the event's retry.
    report(attempt.callback, failure(client_error::kCantAuthorize, withRetry(event, attempt)));
    return;
  }
  debugLine(options_.debugLog, "retry", authRetries_, "reason", reason);
  if (holdsIt) task_->scheduled = true;
  startTimer(kResendDelayMs, [this, attempt = std::move(attempt)] {
    request(attempt.service, attempt.action, attempt.data, attempt.callback);
  });
}

Client::Resend Client::resendLater(const Attempt& attempt, std::string_view reason,
                                   const ErrorEvent& event) {
  return [this, watch = sessionWatch(), attempt, reason = std::string(reason), event] {
    if (watch.alive()) resend(attempt, reason, event);
  };
}

void Client::noticeReply(const NoticeHandler& handler, const char* missing, const Attempt& attempt,
                         std::string_view reason, const ErrorEvent& event) {
  authRetries_ = 0;
  normalRetries_ = 0;
  if (!handler) throw std::logic_error(missing);
  handler(resendLater(attempt, reason, event));
}

void Client::onRequestReply(const platform::HttpReply& reply) {
  const Attempt attempt = task_->attempt;
  const DebugLog& log = options_.debugLog;
  debugLine(log, "REQUEST:", maskedUrl(task_->url), "[", attempt.requestId, "]",
            "STATUS:", reply.status, "RESPONSE:", maskedBody(reply.body), "ERROR:", reply.isError);
  ErrorEvent event;
  event.status = reply.status;
  event.isError = reply.isError;
  if (!reply.body.empty()) event.response = reply.body;

  const auto answer = answerOf(reply);
  if (!answer) {
    onFailedRequest(attempt, std::move(event));
    return;
  }
  if (isSet(*answer, "nonce")) {
    debugLine(log, "not authorized, auto retry");
    pendingChallenge_ = PendingChallenge{.requestId = attempt.requestId,
                                         .nonce = valueText((*answer)["nonce"]).value_or(""),
                                         .cnonce = makeUuid()};
    ++authRetries_;
    resend(attempt, "auth", event);
  } else if (isSet(*answer, "timeFix")) {
    debugLine(log, "time out of sync", reply.status, maskedBody(reply.body));
    adoptServerTime(*answer);
    // A correction counts as a failure, so a server that keeps asking for one ends the request.
    if (++normalRetries_ < kFailureLimit) {
      resend(attempt, "time sync", event);
    } else {
      endWithNetworkError(attempt, event);
    }
  } else if (isSet(*answer, "update")) {
    noticeReply(newClientHandler_, "no new client handler", attempt, "retry", event);
  } else if (isSet(*answer, "maintenance")) {
    noticeReply(maintenanceHandler_, "no maintenance handler", attempt, "maintenance", event);
  } else {
    onOrdinaryReply(*answer, attempt, event);
  }
}

void Client::onOrdinaryReply(const Json& reply, const Attempt& attempt, const ErrorEvent& event) {
  const auto auth = reply.find("auth");
  if (auth != reply.end() && auth->is_object()) {
    const auto token = auth->find("token");
    if (token != auth->end() && token->is_string()) {
      options_.token = Secret(token->get<std::string>());
    }
    options_.expires = auth->value("expires", Json());
  }
  authRetries_ = 0;
  normalRetries_ = 0;
  adoptServerTime(reply);

  const auto r = reply.find("r");
  const std::optional<std::string> echoed = r == reply.end() ? std::nullopt : valueText(*r);
  if (echoed && *echoed != attempt.requestId) {
    debugLine(options_.debugLog, "WARN", "Reply does not belong to the current task", *echoed,
              attempt.requestId);
    // Not this request's answer, and none of its own will follow on this exchange: it ends as
    // a failed exchange would, once the exchange's time limit has passed.
    const double left = task_->sentAtMs + kExchangeTimeoutMs - context_.timers.now();
    const std::uint64_t exchange = task_->exchange;
    task_->heldLimit = context_.timers.start(
        left > 0 ? left : 0,
        [this, exchange, attempt, event](const platform::TimerEvent&) {
          if (!task_ || task_->exchange != exchange) return;
          authRetries_ = 0;
          normalRetries_ = 0;
          clearTask();
          report(attempt.callback, failure(client_error::kNetworkError, withRetry(event, attempt)));
        },
        1, sessionWatch());
    return;
  }
  clearTask();
  pendingChallenge_.reset();
  report(attempt.callback, answered(reply));
}

void Client::onFailedRequest(const Attempt& attempt, ErrorEvent event) {
  logFailedStatus(event.status);
  if (event.response) event.forward = forwardOf(*event.response);
  task_->scheduled = true;
  startTimer(kFailureDelayMs, [this, attempt, event] {
    if (++normalRetries_ < kFailureLimit) {
      resend(attempt, "retry", event);
    } else {
      endWithNetworkError(attempt, event);
    }
  });
}

void Client::endWithNetworkError(const Attempt& attempt, const ErrorEvent& event) {
  authRetries_ = 0;
  normalRetries_ = 0;
  if (task_ && task_->kind == Kind::Request && task_->attempt.requestId == attempt.requestId) {
    clearTask();
  }
  pendingChallenge_.reset();
  report(attempt.callback, failure(client_error::kNetworkError, withRetry(event, attempt)));
}

}  // namespace vostrel::pelkora
