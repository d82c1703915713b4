#pragma once
// The build info: the platform's facts and tests, the application's identity and version, the
// endpoints of the game server, the asset server and the web pages, the ids and keys of the
// outside services, two feature flags and the developer switches.
//
// Two records share this layout. The developer record talks plain HTTP to the developer
// servers on port 20020; the release record uses TLS on 443 and a content-delivery host for
// assets. Hosts, ids and keys are deployment settings (settings.hpp), never literals; the
// keys are Secrets.
//
// The start-up makes one record with makeInfo, keeps it const across reboots and lends it to
// whoever reads it. A change of switches (the developer debug menu) makes a new record.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config.hpp"
#include "core/dev_switches.hpp"
#include "platform/json.hpp"
#include "core/settings.hpp"

#ifndef VOSTREL_ENGINE_VERSION
#define VOSTREL_ENGINE_VERSION "desktop"
#endif

namespace vostrel {

struct AssetServer {
  bool ssl = false;
  std::string host;
  std::string port;
  std::string path;  // in front of every file name
  // scheme://host:port + path + "/" + file
  std::string url(std::string_view file) const;
};

struct GameServer {
  bool ssl = false;
  std::string host;
  std::string port;
  Secret apiKey;              // the shared client key, in GUID form
  double reloginTime = 36000;  // ms after a login at which it counts as expired
  AssetServer assets;
  // scheme://host:port
  std::string base() const;
};

// Addresses without a scheme.
struct WebPages {
  std::string top;
  std::string support;  // the start failure opens it over plain http, with "lang=" and a code
  std::string maintenance;
  std::string update;
};

struct StoreIds {
  std::string iOSAppId;
  std::string androidAppId;
  std::vector<std::string> supportedAndroidStores;
};

struct SocialIds {
  int facebookPopupRate = 5;
  std::string fbAppId;
  std::string fbPageId;
  std::string fbPageDorvexId;
  std::string twitterId;
  std::string twitterHash;
};

// An id per platform; ad ids are never logged, so they are Secrets.
struct PerOs {
  Secret iOS;
  Secret Android;
};

struct AnalyticsKeys {
  Secret gameAnalyticsKey;
  Secret gameAnalyticsSecret;
  std::string dorvexAnalyticsUrl;
  Secret dorvexAnalyticsKey;
};

struct AdKeys {
  struct {
    Secret iOS;  // the bundle identifier
  } iads;
  PerOs admob;
  PerOs vungle;
};

struct ServiceIds {
  AnalyticsKeys analytics;
  struct {
    std::string pushwooshId;
    std::optional<std::string> pushwooshUrl;  // release record only
    std::string dorvexUrl;
  } notifications;
  AdKeys ads;
  struct {
    std::string url;
    std::string port;
    Secret key;
  } multiplay;
};

struct BuildInfo {
  // Platform facts, logged at start-up and sent with analytics and server requests.
  std::string platformName;
  std::string arch;
  std::string model;
  std::string os;
  std::string osVersion;
  std::string engineVersion;
  std::optional<std::string> targetAppStore;  // developer record only
  platform::Json rendering;
  PlatformTests tests;

  std::string appId;
  std::string clientId;
  double version = 0;

  GameServer api;
  WebPages urls;
  struct {
    std::vector<std::string> supported;
  } i18n;
  StoreIds store;
  SocialIds social;
  ServiceIds services;
  bool showItems = true;
  bool isF2P = false;
  std::string devMail;
  DevSwitches switches;

  bool isSimulator() const { return tests.isSimulator(); }
  bool isAndroid() const { return tests.isAndroid(); }
  bool isKindle() const { return tests.isKindle(); }
  bool isWinPhone() const { return tests.isWinPhone(); }
  bool isWin() const { return tests.isWin(); }
  bool isIOS() const { return tests.isIOS(); }
  bool isWide() const { return tests.isWide(); }
  bool isTall() const { return tests.isTall(); }

  bool dev() const { return switches.on("dev"); }
  // A developer switch in effect: set, in a developer build.
  bool devOn(std::string_view name) const { return dev() && switches.on(name); }
  // The client version as texts show it: "3.7".
  std::string versionText() const;
  // "D." and the version in developer builds, "P." and it in release builds.
  std::string analyticsBuildName() const;
};

// What a record is built from. Borrows the platform and the settings for the call.
struct InfoSources {
  InfoSources(const platform::device::PlatformInfo& platformInfo, const Settings& deployment,
              std::function<ContentArea()> visible = {})
      : platform(platformInfo), settings(deployment), visibleArea(std::move(visible)) {}

  const platform::device::PlatformInfo& platform;
  const Settings& settings;
  std::function<ContentArea()> visibleArea;  // the screen's content area, asked at each test
  ContentArea design = AppConfig{}.content;
  std::string engineVersion = VOSTREL_ENGINE_VERSION;
  std::string targetAppStore;  // the developer build's store; none on the desktop
  // The desktop draws in software: no GL strings, no display density.
  platform::Json rendering = {{"displayDensity", ""},
                              {"GL_VENDOR", ""},
                              {"GL_RENDERER", ""},
                              {"GL_VERSION", ""},
                              {"GL_SHADING_LANGUAGE_VERSION", ""},
                              {"GL_EXTENSIONS", ""},
                              {"gpuSupportsHighPrecisionFragmentShaders", false}};
};

BuildInfo developerInfo(const InfoSources& sources);
BuildInfo releaseInfo(const InfoSources& sources);
// The record RELEASE chooses; only that one is built.
BuildInfo makeInfo(bool release, const InfoSources& sources);

}  // namespace vostrel
