#pragma once
// The platform's ad facility, as the ads service uses it: networks initialised by name with an
// id and a listener, one of them current, which shows a "banner" at a place, an
// "incentivized" (rewarded) video or an "interstitial", says whether a video is available, and
// hides the banner. Each network reports to every listener it was initialised with (the game's
// ads service and the video-ad test window both initialise "vungle") with events that carry a
// type ("adStart", "adEnd", "banner", ...) and an error flag.
//
// DesktopAdNetwork (desktop_ad_network.hpp) draws stand-ins on the stage; RecordingAdNetwork
// keeps every call for tests, which raise its events themselves.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.hpp"

namespace vostrel::dorvex {

// One event of an ad network, as the game's listener receives it.
struct AdEvent {
  bool isError = false;
  std::string type{};  // "adStart", "adEnd", "banner", ...
  std::string provider{};
  friend bool operator==(const AdEvent&, const AdEvent&) = default;
};

using AdListener = std::function<void(const AdEvent&)>;

namespace ad_event {
inline constexpr std::string_view kStart = "adStart";
inline constexpr std::string_view kEnd = "adEnd";
inline constexpr std::string_view kBanner = "banner";
}  // namespace ad_event

enum class AdType { Banner, Incentivized, Interstitial };

// The platform's name of the kind: "banner", "incentivized", "interstitial".
constexpr std::string_view adTypeName(AdType type) {
  switch (type) {
    case AdType::Banner:
      return "banner";
    case AdType::Incentivized:
      return "incentivized";
    case AdType::Interstitial:
      return "interstitial";
  }
  return "";
}

struct AdShowOptions {
  double x = 0;
  double y = 0;  // a banner's bottom edge
  Secret id{};
  bool testMode = false;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // A second init of a provider adds its listener beside the earlier ones.
  virtual void init(std::string_view provider, const Secret& id, AdListener listener) = 0;
  virtual void setCurrentProvider(std::string_view provider) = 0;
  // Shown by the current network; its events reach the listeners it was initialised with.
  virtual void show(AdType type, const AdShowOptions& options) = 0;
  // Whether the current network has a video to show.
  virtual bool isAdAvailable() const = 0;
  virtual void hide() = 0;
};

class RecordingAdNetwork final : public AdNetwork {
 public:
  void init(std::string_view provider, const Secret& id, AdListener listener) override;
  void setCurrentProvider(std::string_view provider) override;
  void show(AdType type, const AdShowOptions& options) override;
  bool isAdAvailable() const override { return available; }
  void hide() override { calls.push_back("hide"); }

  // Raises an event of a network, as the platform would.
  void raise(std::string_view provider, std::string_view type, bool isError = false);

  bool available = true;
  // "init admob", "current vungle", "show banner", "show incentivized", "show interstitial", ...
  std::vector<std::string> calls{};
  std::map<std::string, Secret, std::less<>> ids{};
  std::vector<AdShowOptions> shown{};

 private:
  std::map<std::string, std::vector<AdListener>, std::less<>> listeners_;
};

}  // namespace vostrel::dorvex
