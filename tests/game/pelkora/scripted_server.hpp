#pragma once
// The server as a script on the fake transport: each request the client starts takes the next
// scripted reply (none left: it is never answered), and is kept with the loop time it left at.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client_rig.hpp"
#include "platform/json.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/url.hpp"

namespace vostrel::pelkora::testing {

struct SentRequest {
  double atMs = 0;
  platform::TransportRequest request;

  // The query's raw text, and one field unescaped ("" when absent).
  std::string rawQuery() const {
    const auto url = platform::parseUrl(request.url);
    return std::get<platform::Url>(url).query;
  }
  std::string path() const { return std::get<platform::Url>(platform::parseUrl(request.url)).path; }
  bool has(const std::string& name) const {
    for (const auto& [key, value] : pairs()) {
      if (key == name) return true;
    }
    return false;
  }
  std::string param(const std::string& name) const {
    for (const auto& [key, value] : pairs()) {
      if (key == name) return value;
    }
    return "";
  }
  platform::QueryPairs pairs() const {
    return std::get<platform::Url>(platform::parseUrl(request.url)).queryPairs;
  }
  platform::Json body() const {
    return std::get<platform::Json>(platform::decodeJson(request.body));
  }
};

inline platform::FakeReply jsonReply(const platform::Json& body, int status = 200) {
  return platform::FakeReply{.status = status, .body = platform::encodeJson(body)};
}
inline platform::FakeReply textReply(std::string body, int status = 200) {
  return platform::FakeReply{.status = status, .body = std::move(body)};
}
inline platform::FakeReply droppedConnection() {
  return platform::FakeReply{.failure = platform::HttpError::Network};
}

class ScriptedServer {
 public:
  ScriptedServer()
      : rig([this] {
          auto fake = std::make_unique<platform::FakeTransport>();
          fake_ = fake.get();
          return fake;
        }()) {
    fake_->setResponder([this](const platform::TransportRequest& request) {
      sent.push_back(SentRequest{rig.runtime.now(), request});
      if (script.empty()) return std::optional<platform::FakeReply>{};
      auto next = std::move(script.front());
      script.pop_front();
      return next;
    });
  }

  void reply(platform::FakeReply next) { script.emplace_back(std::move(next)); }
  void never() { script.emplace_back(std::nullopt); }
  std::size_t active() const { return fake_->activeCount(); }

 private:
  platform::FakeTransport* fake_ = nullptr;

 public:
  ClientRig rig;
  std::deque<std::optional<platform::FakeReply>> script;
  std::vector<SentRequest> sent;
};

// What a test of the client against a scripted server holds: the server, the client and what
// the client's callbacks received.
class ScriptedClientTest : public ::testing::Test {
 protected:
  ScriptedServer server;
  ClientRig& rig = server.rig;
  Client& client = rig.client;
  Outcomes outcomes{rig.runtime};
};

}  // namespace vostrel::pelkora::testing
