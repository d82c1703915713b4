#pragma once
// What the game hands the game-server client at start (`init`), and what the client writes
// back into it: the login token and the last challenge's cnonce and answer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/json.hpp"
#include "core/settings.hpp"

namespace vostrel::pelkora {

// The client's debug lines. Off unless `on`; a sink receives the parts of each line, without
// one they are logged joined by tabs. No line holds the key, the uuid, the token, the account
// hash or a digest's input; the signature and every "token" and "uuid" of a body are masked.
struct DebugLog {
  bool on = false;
  std::function<void(const std::vector<std::string>& parts)> sink{};
};

struct ClientOptions {
  std::string host;
  std::string port;  // empty: none in the address
  bool ssl = false;
  Secret password;         // the shared API key
  double reloginTime = 0;  // kept for the game; the client never reads it
  std::int64_t id = 0;     // the account; 0 when there is none
  std::string uuid;        // the account's secret half; never sent with a request
  // appId, version, platformName, arch, model, os, osVersion, engineVersion, lang, client.
  // init copies them into `fields`; account creation reads device, os, lang and client here.
  platform::Json meta = platform::Json::object();
  DebugLog debugLog;

  // Written by the client.
  Secret token;  // from a reply's auth; signs every request once held
  platform::Json expires;
  std::string cnonce;
  std::string challenge;
  // The record's other fields by name: the copied meta and whatever setOption sets (device,
  // gameCenterId, googlePlayId). Requests read id's companions device, os, lang, client and
  // version from here.
  platform::Json fields = platform::Json::object();
};

}  // namespace vostrel::pelkora
