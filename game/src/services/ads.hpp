#pragma once
// The ads service: banner ads and rewarded videos, switched off for good for a player who has
// bought anything. A banner request answers what became of it; a video answers its callback at
// most once, true when the reward is earned (a video asked again replaces the pending callback,
// which is then never called).
//
// The app makes one before the Game object and hands it around by reference: DesktopAds answers
// as a device without an ad network, NullAds shows nothing, RecordingAds keeps every call.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vostrel::dorvex {

// One event of an ad network, as the game's listener receives it.
struct AdEvent {
  bool isError = false;
  std::string type{};  // "videoStarted", "videoEnded", ...
  std::string provider{};
};

struct AdsSetup {
  bool debug = false;  // the networks' test mode
  bool noAds = false;  // ads off from the start (the player's no-ads credit)
  std::function<void(const AdEvent&)> listener{};  // every event of both networks
};

enum class BannerResult { Shown, AdsOff, NotAvailable };

class Ads {
 public:
  using VideoDone = std::function<void(bool success)>;

  virtual ~Ads() = default;

  // The first call only; later ones change nothing.
  virtual Ads& init(AdsSetup setup) = 0;
  // Ads off for the rest of the process.
  virtual void noAds() = 0;
  virtual bool isAds() const = 0;
  virtual std::string_view getProvider() const = 0;

  // `y` and `location` ("top", "startMission", "missionResult", "roulette") are the caller's.
  virtual BannerResult showBanner(double y, std::string_view location) = 0;
  virtual void hide() = 0;

  virtual bool isVideoReady() const = 0;
  // Replaces a video callback still pending: only the latest is ever called.
  virtual void playVideo(VideoDone onComplete) = 0;
  // Ends the pending video, if any, with that answer; the network's listener calls it.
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
  // The developer's desktop, which the game treats as its simulator: no banner, but a video
  // counts as watched at once, so the rewards can be tried.
  bool simulator = false;
};

// No ad network reaches the desktop: no banner shows, and outside the simulator no video is
// ready and one asked for ends unwatched at once. Without ads a video counts as watched.
class DesktopAds final : public Ads {
 public:
  explicit DesktopAds(DesktopAdsOptions options = {}) : options_(options) {}

  DesktopAds& init(AdsSetup setup) override;
  void noAds() override { noAds_ = true; }
  bool isAds() const override { return !noAds_; }
  std::string_view getProvider() const override { return "admob"; }
  BannerResult showBanner(double y, std::string_view location) override;
  void hide() override {}
  bool isVideoReady() const override { return noAds_ || options_.simulator; }
  void playVideo(VideoDone onComplete) override;
  void finishedVideo(bool success) override { video_.finish(success); }

 private:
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
  BannerResult showBanner(double, std::string_view) override { return BannerResult::NotAvailable; }
  void hide() override {}
  bool isVideoReady() const override { return false; }
  void playVideo(VideoDone onComplete) override {
    if (onComplete) onComplete(false);
  }
  void finishedVideo(bool) override {}
};

// Keeps every call (its name, and the location or the answer as text). A video stays pending
// until the test calls finishedVideo, as a network's listener would.
class RecordingAds final : public Ads {
 public:
  RecordingAds& init(AdsSetup setup) override;
  void noAds() override;
  bool isAds() const override { return !noAds_; }
  std::string_view getProvider() const override { return "admob"; }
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
