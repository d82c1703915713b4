#include "services/ads.hpp"

namespace vostrel::dorvex {

DesktopAds& DesktopAds::init(AdsSetup setup) {
  if (initialised_) return *this;
  initialised_ = true;
  if (setup.noAds) noAds_ = true;
  setup_ = std::move(setup);
  return *this;
}

BannerResult DesktopAds::showBanner(double, std::string_view) {
  return noAds_ ? BannerResult::AdsOff : BannerResult::NotAvailable;
}

void DesktopAds::playVideo(VideoDone onComplete) {
  video_.set(std::move(onComplete));
  finishedVideo(isVideoReady());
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
  if (noAds_) video_.finish(true);
}

void RecordingAds::finishedVideo(bool success) {
  calls_.push_back(success ? "finishedVideo true" : "finishedVideo false");
  video_.finish(success);
}

}  // namespace vostrel::dorvex
