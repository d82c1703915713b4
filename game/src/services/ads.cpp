/*
 * Puts the no-ads and simulator rules in front of the ad networks, and gives tests a double that
 * logs its calls. Banners and videos share the network's one current provider, so showing either,
 * or asking whether a video is ready, selects the provider first. A video's callback waits in
 * video_ until finishedVideo takes it, at once when no video is shown.
 */
#include "services/ads.hpp"

namespace vostrel::dorvex {

DesktopAds& DesktopAds::init(AdsSetup setup) {
  if (initialised_) return *this;
  initialised_ = true;
  // Only ever raises the flag, so a noAds() call made before init survives a setup that says
  // false.
  if (setup.noAds) noAds_ = true;
  // Stored before the networks start, because getBannerId and getVideoId return references into
  // setup_.
  setup_ = std::move(setup);
  network_.init(getProvider(), getBannerId(), setup_.listener);
  network_.init(kVideoProvider, getVideoId(), setup_.listener);
  return *this;
}

const Secret& DesktopAds::getBannerId() const {
  return options_.iOS ? setup_.keys.iads.iOS : setup_.keys.admob.Android;
}

const Secret& DesktopAds::getVideoId() const {
  return options_.iOS ? setup_.keys.vungle.iOS : setup_.keys.vungle.Android;
}

BannerResult DesktopAds::showBanner(double, std::string_view) {
  if (noAds_) return BannerResult::AdsOff;
  if (options_.simulator) return BannerResult::NotAvailable;
  network_.setCurrentProvider(getProvider());
  network_.show(AdType::Banner, {.x = 0,
                                 .y = options_.bannerY,
                                 .id = getBannerId(),
                                 .testMode = setup_.debug});
  return BannerResult::Shown;
}

void DesktopAds::hide() {
  if (!options_.simulator) network_.hide();
}

bool DesktopAds::isVideoReady() const {
  // True without ads too, since playVideo then pays the reward at once.
  if (noAds_ || options_.simulator) return true;
  network_.setCurrentProvider(kVideoProvider);
  return network_.isAdAvailable();
}

void DesktopAds::playVideo(VideoDone onComplete) {
  // Stored first: finishedVideo answers whatever callback video_ holds, so the shortcut below
  // would otherwise miss this one.
  video_.set(std::move(onComplete));
  // A player without ads, and the simulator, get the reward without watching.
  if (noAds_ || options_.simulator) {
    finishedVideo(true);
    return;
  }
  network_.setCurrentProvider(kVideoProvider);
  network_.show(AdType::Incentivized, {.id = getVideoId(), .testMode = setup_.debug});
}

RecordingAds& RecordingAds::init(AdsSetup setup) {
  calls_.push_back("init");
  if (setup.noAds) noAds_ = true;
  setup_ = std::move(setup);
  return *this;
}

void RecordingAds::noAds() {
  calls_.push_back("noAds");
  noAds_ = true;
}

BannerResult RecordingAds::showBanner(double, std::string_view location) {
  calls_.push_back("showBanner " + std::string(location));
  return noAds_ ? BannerResult::AdsOff : BannerResult::Shown;
}

void RecordingAds::playVideo(VideoDone onComplete) {
  calls_.push_back("playVideo");
  video_.set(std::move(onComplete));
  // Goes to video_ directly, so calls() shows playVideo with no finishedVideo entry after it.
  if (noAds_) video_.finish(true);
}

void RecordingAds::finishedVideo(bool success) {
  calls_.push_back(success ? "finishedVideo true" : "finishedVideo false");
  video_.finish(success);
}

}  // namespace vostrel::dorvex
