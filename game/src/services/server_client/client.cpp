/*
 * Keeps the client's record and its one pending task, and carries each exchange from dispatch to
 * the reply handler for its kind. A reply counts only while its session lives and its number is
 * the pending task's. init swaps the record and the session, which silences whatever the old one
 * had sent or scheduled. A resume from the background feeds a made-up cancelled reply through the
 * same path as a real one.
 */
#include "services/server_client/client.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "services/server_client/client_log.hpp"
#include "services/server_client/uuid.hpp"
#include "platform/log.hpp"
#include "protocol/wire.hpp"

namespace vostrel::pelkora {

using platform::Json;
using protocol::valueText;
using protocol::wholeId;

namespace {

// Null and false are unset, anything else is set.
bool truthy(const Json& value) {
  // The number 0 and an empty string therefore count as set.
  return !value.is_null() && !(value.is_boolean() && !value.get<bool>());
}

// One field of the record by name: the named members take their own kind of value (null
// clears them), every other name lands among the record's other fields.
void assignOption(ClientOptions& options, const std::string& key, Json value) {
  const auto text = [&value] { return valueText(value).value_or(""); };
  if (key == "host") {
    options.host = text();
  } else if (key == "port") {
    options.port = text();
  } else if (key == "ssl") {
    options.ssl = truthy(value);
  } else if (key == "password") {
    options.password = Secret(text());
  } else if (key == "reloginTime") {
    options.reloginTime = value.is_number() ? value.get<double>() : 0;
  } else if (key == "id") {
    // A value that is no whole id becomes 0, which hasAccount() reads as having no account.
    options.id = wholeId(value).value_or(0);
  } else if (key == "uuid") {
    options.uuid = text();
  } else if (key == "token") {
    options.token = Secret(text());
  } else if (key == "expires") {
    options.expires = std::move(value);
  } else if (key == "cnonce") {
    options.cnonce = text();
  } else if (key == "challenge") {
    options.challenge = text();
  } else if (key == "meta") {
    // Anything but an object is replaced by an empty one, so meta set by name is always an object.
    options.meta = value.is_object() ? std::move(value) : Json::object();
  } else {
    // Needs fields to be an object already; init and setOption both see to that before calling.
    options.fields[key] = std::move(value);
  }
}

}  // namespace

Client::Client(ClientContext context)
    : context_(std::move(context)), clock_(context_.clock) {
  // Tied to lifetime_ and not to the session, so the subscription survives each init and is made
  // only once.
  context_.events.system.add(
      [this](const platform::SystemEvent& event) {
        if (event.type == platform::system_event::kResume) onResume();
      },
      lifetime_.watch());
}

// The waiting caller is not called back. The held limit is cancelled here as well as the HTTP
// exchange, since either could be what the task is waiting on.
Client::~Client() {
  if (task_ && !task_->handle.empty()) context_.http.cancel(task_->handle);
  if (task_) context_.timers.cancel(task_->heldLimit);
}

void Client::init(ClientOptions options) {
  // The old task is cancelled while its handles are still known. Replacing session_ then ends the
  // old watches, so delayed actions started under the previous record no longer run.
  clearTask();
  pendingChallenge_.reset();
  session_ = std::make_unique<platform::Lifetime>();
  options_ = std::move(options);
  if (!options_.fields.is_object()) options_.fields = Json::object();
  if (options_.meta.is_object()) {
    // Iterates over a copy because meta may itself hold a "meta" key, and assigning that would
    // replace the object being walked. Values in meta win over the members: a "host" there
    // overrides options.host.
    const Json meta = options_.meta;
    for (const auto& [key, value] : meta.items()) assignOption(options_, key, value);
  }
}

void Client::setOption(const std::string& key, Json value) {
  if (!options_.fields.is_object()) options_.fields = Json::object();
  assignOption(options_, key, std::move(value));
}

std::string Client::getServer() const {
  std::string base = (options_.ssl ? "https://" : "http://") + options_.host;
  if (!options_.port.empty()) base += ":" + options_.port;
  return base;
}

// Clearing both parts makes hasAccount() false; a pending exchange is left alone.
void Client::logOut() {
  options_.id = 0;
  options_.uuid.clear();
}

std::string Client::versionText() const {
  const auto it = options_.fields.find("version");
  return it == options_.fields.end() ? "" : valueText(*it).value_or("");
}

Json Client::identityFields() const {
  Json fields = Json::object();
  fields["id"] = options_.id;
  for (const char* key : {"device", "os", "lang", "client"}) {
    const auto it = options_.fields.find(key);
    if (it != options_.fields.end() && !it->is_null()) fields[key] = *it;
  }
  return fields;
}

std::string Client::makeUuid() const { return getUUID(secureDraw, clock_.deviceSeconds()); }

// Runs the action once, and not at all if init replaces the session before the delay is over.
void Client::startTimer(double delayMs, std::function<void()> action) {
  context_.timers.start(
      delayMs, [action = std::move(action)](const platform::TimerEvent&) { action(); }, 1,
      sessionWatch());
}

// Requires a pending task. The exchange number tells a late reply from the current one: if
// exchange 5 was superseded by 6, the reply to 5 no longer matches and is dropped. init does not
// reset the counter, so numbers are not reused across sessions.
void Client::dispatch(platform::HttpRequest request) {
  const std::uint64_t exchange = ++lastExchange_;
  task_->exchange = exchange;
  task_->url = request.url;
  task_->sentAtMs = context_.timers.now();
  const platform::Watch watch = sessionWatch();
  task_->handle = context_.http.send(std::move(request),
                                     [this, watch, exchange](const platform::HttpReply& reply) {
                                       if (watch.alive() && task_ && task_->exchange == exchange)
                                         deliver(reply);
                                     });
}

void Client::deliver(const platform::HttpReply& reply) {
  // The exchange is over, so its handle is emptied before the handler runs; a later clearTask or
  // onResume then has nothing stale to cancel.
  task_->handle = {};
  if (task_->kind == Kind::Account) {
    onAccountReply(reply);
  } else {
    onRequestReply(reply);
  }
}

void Client::clearTask() {
  if (!task_) return;
  if (!task_->handle.empty()) context_.http.cancel(task_->handle);
  context_.timers.cancel(task_->heldLimit);
  task_.reset();
}

void Client::onResume() {
  // An attempt already waiting for its delay is sent again anyway; failing it too would put two
  // attempts of the request on their way.
  if (!task_ || task_->scheduled) return;
  // Both the exchange and the held limit are stopped first, so neither can end the attempt a
  // second time after the made-up reply below.
  if (!task_->handle.empty()) context_.http.cancel(task_->handle);
  context_.timers.cancel(task_->heldLimit);
  platform::HttpReply cancelled;
  cancelled.isError = true;
  cancelled.error = platform::HttpError::Cancelled;
  cancelled.status = kResumeCancelledStatus;
  deliver(cancelled);
}

void Client::adoptServerTime(const Json& reply) {
  const auto time = reply.find("time");
  if (time == reply.end() || !time->is_number()) return;
  const double serverMs = time->get<double>();
  if (!plausibleServerTime(serverMs)) {
    platform::print("WARN", "pelkora", "server time refused, the clock stays",
                    std::isfinite(serverMs) ? time->dump() : std::to_string(serverMs));
    // Infinity and NaN have no JSON form, hence the separate text for them in the warning.
    return;
  }
  // Rounded to whole milliseconds, so 1500.6 becomes 1501. The check above has to come first,
  // because llround has no defined result for NaN or for a value too large for its type.
  clock_.setTime(std::llround(serverMs));
}

// Only writes a debug line; the task, the clock and the counters are untouched, and other statuses
// are passed over silently.
void Client::logFailedStatus(int status) const {
  const DebugLog& log = options_.debugLog;
  switch (status) {
    case 403:
      debugLine(log, "forbidden access, forward to CS url");
      break;
    case 409:
      debugLine(log, "version or incorrect build, forward to CS url");
      break;
    case 500:
      debugLine(log, "fatal error, reboot?");
      break;
    case 501:
      debugLine(log, "non implemented API call");
      break;
    case 504:
      debugLine(log, "request processing timeout");
      break;
    default:
      break;
  }
}

}  // namespace vostrel::pelkora
