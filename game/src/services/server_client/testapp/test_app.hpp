#pragma once
// The stand-alone test application's behind-the-screen part: the account it keeps in its
// line-format storage, the calls it offers (services and actions, each with a default data
// record, in sorted order), and its buttons: "New User", "Login User" and "Request". Every
// client error ends in an "ERROR" line and alert; replies are logged and shown with every
// `token` and `uuid` masked.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/testapp/line_storage.hpp"

namespace vostrel::pelkora {

// service -> action -> default data record.
using TestCalls = std::map<std::string, std::map<std::string, platform::Json>>;

// The calls of the shipped configuration: "user" "sync" and "getMail", "weather" "get", "shop"
// "buy" and "sell", each with the empty record.
TestCalls shippedTestCalls();

struct TestAppUses {
  Client& client;
  LineStorage& storage;
  // A titled alert ("ERROR", "INFO").
  std::function<void(const std::string& title, const std::string& text)> alert;
  // One console line under a tag ("INFO", "ERROR", ...).
  std::function<void(const std::string& tag, const std::string& line)> log;
  TestCalls calls = shippedTestCalls();
  std::int64_t configuredPlayerId = 0;  // takes the place of the stored one when set
};

class TestApp {
 public:
  static constexpr const char* kPlayerIdKey = "playerId";
  static constexpr const char* kPlayerUuidKey = "playerUuid.";
  static constexpr const char* kNoAccount = "No account data";
  static constexpr const char* kUnhandled = "Unhandled exception:";

  explicit TestApp(TestAppUses uses);

  std::int64_t playerId() const { return id_; }
  const std::string& uuid() const { return uuid_; }
  const std::string& service() const { return service_; }
  const std::string& action() const { return action_; }
  const platform::Json& data() const { return data_; }
  std::string callLabel() const { return "Call: " + service_ + "/" + action_; }
  std::vector<std::string> services() const;
  std::vector<std::string> actions() const;

  // What the pickers and the data box hand over when they close. Another service makes its
  // first action and that action's default data current; another action its default data.
  void chooseService(const std::string& service);
  void chooseAction(const std::string& action);
  // A text that is not JSON leaves the record as it was and logs an "ERROR".
  void takeDataText(const std::string& text);
  std::string dataText() const { return platform::encodeJson(data_); }

  void newUser();
  void loginUser();
  void request();
  bool waiting() const { return waiting_; }

 private:
  void reportError(const std::string& error);
  // A storage failure stops the call that met it; the developer sees it as an unhandled error.
  void reportUnhandled(const std::string& message);
  void reportReply(const Outcome& outcome, const std::string& success);
  void setCall(const std::string& service, const std::string& action);

  TestAppUses uses_;
  std::int64_t id_ = 0;
  std::string uuid_;
  std::string service_;
  std::string action_;
  platform::Json data_ = platform::Json::object();
  bool waiting_ = false;
};

}  // namespace vostrel::pelkora
