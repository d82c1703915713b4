#pragma once
// The ads service: banner ads and rewarded videos through the platform's ad networks, switched
// off for good for a player who has bought anything. A banner request answers what became of
// it; a video answers its callback at most once, true when the reward is earned (a video asked
// again replaces the pending callback, which is then never called).
//
// The app makes one for the process before the Game and hands it around by reference:
// DesktopAds runs the game's rules over an AdNetwork, NullAds shows nothing, RecordingAds keeps
// every call. Its init does its work once; a rebooted game gets the running service back.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/info.hpp"
#include "services/ad_network.hpp"

namespace vostrel::dorvex {

struct AdsSetup {
  AdKeys keys{};
  bool debug = false;  // the networks' test mode
  bool noAds = false;  // ads off from the start (the player's no-ads credit)
  AdListener listener{};  // every event of both networks
};

enum class BannerResult { Shown, AdsOff, NotAvailable };

class Ads {
 public:
  using VideoDone = std::function<void(bool success)>;
  static constexpr std::string_view kVideoProvider = "vungle";

  virtual ~Ads() = default;

  // The first call only; later ones change nothing.
  virtual Ads& init(AdsSetup setup) = 0;
  // Ads off for the rest of the process.
  virtual void noAds() = 0;
  virtual bool isAds() const = 0;
  // The banner network ("iads" on iOS, "admob" elsewhere) and the two ids.
  virtual std::string_view getProvider() const = 0;
  virtual const Secret& getBannerId() const = 0;
  virtual const Secret& getVideoId() const = 0;

  // `y` and `location` ("top", "startMission", "missionResult", "roulette") are the caller's;
  // a banner shows at the bottom of the visible screen.
  virtual BannerResult showBanner(double y, std::string_view location) = 0;
  virtual void hide() = 0;

  virtual bool isVideoReady() const = 0;
  // Replaces a video callback still pending: only the latest is ever called.
  virtual void playVideo(VideoDone onComplete) = 0;
  // Ends the pending video, if any, with that answer; the game's ad listener calls it.
  virtual void finishedVideo(bool success) = 0;
};

// At most one video callback, called once.
class PendingVideo {
 public:
  void set(Ads::VideoDone done) { done_ = std::move(done); }
  void finish(bool success) {
    Ads::VideoDone done = std::move(done_);
    done_ = nullptr;
    if (done) done(success);
  }
  bool pending() const { return static_cast<bool>(done_); }

 private:
  Ads::VideoDone done_;
};

struct DesktopAdsOptions {
  // The developer's desktop, which the game treats as its simulator (every developer build):
  // no banner, and a video counts as watched at once, so the rewards can be tried.
  bool simulator = false;
  bool iOS = false;          // picks the banner network and the ids' platform
  double bannerY = 320;      // the bottom edge of the visible screen, in content units
};

// The game's rules over the platform's ad networks. Without ads, and in the simulator, a video
// counts as watched before playVideo returns; otherwise the video network shows it and the
// game's listener answers it through finishedVideo.
class DesktopAds final : public Ads {
 public:
  DesktopAds(AdNetwork& network, DesktopAdsOptions options = {})
      : network_(network), options_(options) {}

  DesktopAds& init(AdsSetup setup) override;
  void noAds() override { noAds_ = true; }
  bool isAds() const override { return !noAds_; }
  std::string_view getProvider() const override { return options_.iOS ? "iads" : "admob"; }
  const Secret& getBannerId() const override;
  const Secret& getVideoId() const override;
  BannerResult showBanner(double y, std::string_view location) override;
  void hide() override;
  bool isVideoReady() const override;
  void playVideo(VideoDone onComplete) override;
  void finishedVideo(bool success) override { video_.finish(success); }

 private:
  AdNetwork& network_;
  DesktopAdsOptions options_;
  bool initialised_ = false;
  bool noAds_ = false;
  AdsSetup setup_;
  PendingVideo video_;
};

// Shows nothing and has no video: one asked for ends unwatched at once.
class NullAds final : public Ads {
 public:
  NullAds& init(AdsSetup) override { return *this; }
  void noAds() override {}
  bool isAds() const override { return false; }
  std::string_view getProvider() const override { return ""; }
  const Secret& getBannerId() const override { return none_; }
  const Secret& getVideoId() const override { return none_; }
  BannerResult showBanner(double, std::string_view) override { return BannerResult::NotAvailable; }
  void hide() override {}
  bool isVideoReady() const override { return false; }
  void playVideo(VideoDone onComplete) override {
    if (onComplete) onComplete(false);
  }
  void finishedVideo(bool) override {}

 private:
  Secret none_;
};

// Keeps every call (its name, and the location or the answer as text). A video stays pending
// until the test calls finishedVideo, as a network's listener would.
class RecordingAds final : public Ads {
 public:
  RecordingAds& init(AdsSetup setup) override;
  void noAds() override;
  bool isAds() const override { return !noAds_; }
  std::string_view getProvider() const override { return "admob"; }
  const Secret& getBannerId() const override { return setup_.keys.admob.Android; }
  const Secret& getVideoId() const override { return setup_.keys.vungle.Android; }
  BannerResult showBanner(double y, std::string_view location) override;
  void hide() override { calls_.push_back("hide"); }
  bool isVideoReady() const override { return true; }
  void playVideo(VideoDone onComplete) override;
  void finishedVideo(bool success) override;

  const std::vector<std::string>& calls() const { return calls_; }
  bool videoPending() const { return video_.pending(); }
  const AdsSetup& setup() const { return setup_; }

 private:
  bool noAds_ = false;
  AdsSetup setup_;
  PendingVideo video_;
  std::vector<std::string> calls_;
};

}  // namespace vostrel::dorvex
