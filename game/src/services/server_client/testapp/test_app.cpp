/*
 * Holds the test account and the current call, and turns button presses into client requests whose
 * outcomes end in the log and alert functions. The constructor restores the account from storage
 * and picks a first call; newUser replaces the account and stores it again. An id of 0 stands for
 * no account throughout and keeps loginUser and request from reaching the client. The callbacks
 * handed to the client capture this object, so it must still exist when they run.
 */
#include "services/server_client/testapp/test_app.hpp"

#include <utility>
#include <variant>

#include "services/server_client/client_log.hpp"
#include "services/server_client/testapp/dump.hpp"

namespace vostrel::pelkora {

namespace {

using platform::Json;

// The reply as the console shows it: the secrets masked, then the readable dump.
std::string shownReply(const Json& reply) {
  // Masking works on text, so the reply is encoded, masked and decoded again for the dump.
  const std::string masked = maskedBody(platform::encodeJson(reply));
  auto decoded = platform::decodeJson(masked);
  if (const auto* json = std::get_if<Json>(&decoded)) return dump(*json);
  // If the masked text no longer decodes, it is shown as it is, never the unmasked reply.
  return masked;
}

}  // namespace

TestCalls shippedTestCalls() {
  return {{"user", {{"sync", Json::object()}, {"getMail", Json::object()}}},
          {"weather", {{"get", Json::object()}}},
          {"shop", {{"buy", Json::object()}, {"sell", Json::object()}}}};
}

// Storage failures are reported from in here, so the log and alert functions must be ready to use
// before the object is built.
TestApp::TestApp(TestAppUses uses) : uses_(std::move(uses)) {
  id_ = uses_.configuredPlayerId;
  if (id_ == 0) {
    auto stored = uses_.storage.load(kPlayerIdKey);
    if (const auto* records = std::get_if<LineRecords>(&stored)) {
      // A missing or non-integer record leaves the id at 0.
      if (records->first.is_number_integer()) id_ = records->first.get<std::int64_t>();
    } else {
      reportUnhandled(std::get<LineStorageError>(stored).message);
    }
  }
  // The uuid is stored per player, under "playerUuid.7" for id 7, so the id has to be settled
  // first.
  auto uuid = uses_.storage.load(kPlayerUuidKey + std::to_string(id_));
  if (const auto* records = std::get_if<LineRecords>(&uuid)) {
    if (records->first.is_string()) uuid_ = records->first.get<std::string>();
  } else {
    reportUnhandled(std::get<LineStorageError>(uuid).message);
  }
  // The maps are sorted, so the shipped calls start at "shop" "buy". With no calls, or none under
  // the first service, both names stay empty.
  if (!uses_.calls.empty() && !uses_.calls.begin()->second.empty()) {
    setCall(uses_.calls.begin()->first, uses_.calls.begin()->second.begin()->first);
  }
}

std::vector<std::string> TestApp::services() const {
  std::vector<std::string> names;
  for (const auto& [name, actions] : uses_.calls) names.push_back(name);
  return names;
}

std::vector<std::string> TestApp::actions() const {
  std::vector<std::string> names;
  const auto it = uses_.calls.find(service_);
  if (it == uses_.calls.end()) return names;
  for (const auto& [name, data] : it->second) names.push_back(name);
  return names;
}

void TestApp::setCall(const std::string& service, const std::string& action) {
  service_ = service;
  action_ = action;
  // Both names must exist in the calls, as at() throws otherwise. Any edited data is replaced by
  // the action's default record.
  data_ = uses_.calls.at(service).at(action);
}

void TestApp::chooseService(const std::string& service) {
  const auto it = uses_.calls.find(service);
  // Choosing the current service again changes nothing, so edited data survives opening and
  // closing the picker. The check for empty actions guards the begin() below.
  if (service == service_ || it == uses_.calls.end() || it->second.empty()) return;
  setCall(service, it->second.begin()->first);
  uses_.log("INFO", "set service " + service_ + " " + action_);
}

void TestApp::chooseAction(const std::string& action) {
  const auto& actions = uses_.calls.at(service_);
  if (action == action_ || !actions.contains(action)) return;
  setCall(service_, action);
  uses_.log("INFO", "set service " + service_ + " " + action_);
}

void TestApp::takeDataText(const std::string& text) {
  auto decoded = platform::decodeJson(text);
  if (auto* json = std::get_if<Json>(&decoded)) {
    data_ = std::move(*json);
    return;
  }
  uses_.log("ERROR", "the data is no JSON, kept the record before it");
}

void TestApp::reportError(const std::string& error) {
  uses_.log("ERROR", error);
  uses_.alert("ERROR", error);
}

void TestApp::reportUnhandled(const std::string& message) {
  uses_.log("ERROR", message);
  // The log gets the bare message, the alert the same message under the headline.
  uses_.alert("ERROR", std::string(kUnhandled) + "\n" + message);
}

void TestApp::reportReply(const Outcome& outcome, const std::string& success) {
  if (!outcome.ok()) return reportError(outcome.error);
  const std::string shown = shownReply(outcome.reply);
  uses_.log("INFO", shown);
  // The log always gets the reply; the alert shows it only when no success text is given.
  uses_.alert("INFO", success.empty() ? shown : success);
}

void TestApp::newUser() {
  // Ends the client's current login before the new account is asked for.
  uses_.client.logOut();
  uses_.client.createAccount(Json::object(), [this](const Outcome& outcome) {
    if (!outcome.ok()) return reportError(outcome.error);
    const Json account = outcome.reply.value("account", Json::object());
    const Json id = account.value("id", Json());
    // An id that is missing or no integer becomes 0, which counts as no account.
    id_ = id.is_number_integer() ? id.get<std::int64_t>() : 0;
    uuid_ = account.value("uuid", std::string());
    using Entry = std::pair<std::string, Json>;
    // The id goes first, then the uuid under a key that contains that id, matching the order in
    // which the constructor reads them.
    for (const auto& [key, value] :
         {Entry{kPlayerIdKey, id_}, Entry{kPlayerUuidKey + std::to_string(id_), uuid_}}) {
      const auto stored = uses_.storage.save(key, value);
      if (const auto* error = std::get_if<LineStorageError>(&stored)) {
        // Stops at the first failed save, so the "new account" message appears only when both
        // records are stored. The members already hold the new values by then.
        return reportUnhandled(error->message);
      }
    }
    const std::string text = "new account: " + std::to_string(id_);
    uses_.log("INFO", text);
    uses_.alert("INFO", text);
  });
}

void TestApp::loginUser() {
  if (id_ == 0) {
    uses_.alert("INFO", kNoAccount);
    return;
  }
  // Logging in is an ordinary "user" "sync" call with an empty record, whatever call is currently
  // chosen.
  uses_.client.request("user", "sync", Json::object(), [this](const Outcome& outcome) {
    reportReply(outcome, "logged in");
  });
}

void TestApp::request() {
  // Presses are ignored while a reply is outstanding, so this button has one request running at a
  // time.
  if (waiting_) return;
  uses_.log("INFO", "Request " + service_ + " " + action_);
  if (id_ == 0) {
    uses_.alert("INFO", kNoAccount);
    return;
  }
  // Set before the call, so that a callback run within it would still leave the flag cleared.
  waiting_ = true;
  uses_.client.request(service_, action_, data_, [this](const Outcome& outcome) {
    // Cleared before reporting and for failures too, so the button works again after either
    // outcome.
    waiting_ = false;
    reportReply(outcome, "");
  });
}

}  // namespace vostrel::pelkora
