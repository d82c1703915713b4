#pragma once
// The ad facility of the desktop, where no ad network reaches: a banner is a plain strip that
// reads "AD" across the screen above the place asked for, and a rewarded video is a full-screen
// panel that counts five seconds down, raising "adStart" when it shows and "adEnd" when it has
// run out; an interstitial is only logged. Events reach every listener of the network on the
// loop's next update, never inside the call that caused them.
//
// With `failVideos` every video fails to start instead: one "adStart" event with the error
// flag, and nothing shows (for tests of the failure path).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "services/ad_network.hpp"

namespace vostrel::dorvex {

struct DesktopAdNetworkOptions {
  bool failVideos = false;
};

class DesktopAdNetwork final : public AdNetwork {
 public:
  static constexpr double kVideoMs = 5000;
  static constexpr double kBannerHeight = 50;

  DesktopAdNetwork(platform::Runtime& runtime, DesktopAdNetworkOptions options = {});
  ~DesktopAdNetwork() override;
  DesktopAdNetwork(const DesktopAdNetwork&) = delete;
  DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

  void init(std::string_view provider, const Secret& id, AdListener listener) override;
  void setCurrentProvider(std::string_view provider) override { current_ = provider; }
  void show(AdType type, const AdShowOptions& options) override;
  bool isAdAvailable() const override { return networks_.contains(current_); }
  void hide() override;

  // What shows now; null when nothing does.
  const platform::Group* banner() const { return banner_.get(); }
  const platform::Group* video() const { return video_.get(); }
  // The video's countdown as it reads now ("5" to "1"); empty without a video.
  std::string countdown() const;

 private:
  void showBanner(const AdShowOptions& options);
  void showVideo();
  void endVideo(const std::string& provider);
  // Delivers an event to a network's listener at the next update.
  void raise(const std::string& provider, std::string_view type, bool isError);

  platform::Runtime& runtime_;
  DesktopAdNetworkOptions options_;
  // Each initialised network's listeners, in the order of their inits.
  std::map<std::string, std::vector<AdListener>, std::less<>> networks_;
  std::string current_;
  platform::Ref<platform::Group> banner_;
  platform::Ref<platform::Group> video_;
  platform::Ref<platform::Text> countdown_;
  std::unique_ptr<platform::Lifetime> videoRun_;  // the video now showing: its timers
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dorvex
