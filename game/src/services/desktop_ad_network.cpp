/*
 * Stands in for an ad network by drawing placeholder ads on the stage and reporting them through
 * timers. A network must be initialised and made current before show does anything; from there a
 * banner or video is drawn and raise queues its event for the listeners. Two lifetimes divide the
 * timers: lifetime_ owns the queued events, while videoRun_ owns one video's countdown, so a video
 * can be replaced without losing events already queued.
 */
#include "services/desktop_ad_network.hpp"

#include <memory>
#include <utility>

#include "platform/display/color.hpp"
#include "platform/display/shapes.hpp"
#include "platform/log.hpp"

namespace vostrel::dorvex {
namespace {

constexpr std::string_view kLog = "ads";
constexpr double kSecondMs = 1000;
// 5000 ms over 1000 gives 5, which is both the first number shown and the number of timer ticks. A
// length that is not a whole number of seconds would be cut down.
constexpr int kVideoSeconds = static_cast<int>(DesktopAdNetwork::kVideoMs / kSecondMs);
constexpr double kBannerFontSize = 24;
constexpr double kCountdownFontSize = 48;
constexpr double kVideoLabelFontSize = 18;

platform::Text& label(platform::Group& group, std::string text, double size, double x, double y) {
  auto& t = group.add<platform::Text>(platform::TextOptions{.text = std::move(text),
                                                             .fontSize = size,
                                                             .align = platform::TextAlign::Center});
  t.x = x;
  t.y = y;
  t.setFillColor(platform::Color::white());
  return t;
}

// Nothing under the panel hears a touch while it shows.
void swallowTouches(platform::Rect& rect) {
  rect.isHitTestable = true;
  rect.touch.add([](const platform::TouchEvent&) { return true; });
  rect.tap.add([](const platform::TapEvent&) { return true; });
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(platform::Runtime& runtime, DesktopAdNetworkOptions options)
    : runtime_(runtime), options_(options) {}

// The timer callbacks hold a bare this, so both groups, the queued events and the countdown, are
// cancelled before the object goes. The panels belong to the stage and would stay on screen if
// they were not removed here.
DesktopAdNetwork::~DesktopAdNetwork() {
  lifetime_.end();
  runtime_.timers().cancelOwnedBy(lifetime_.watch());
  if (videoRun_) runtime_.timers().cancelOwnedBy(videoRun_->watch());
  if (auto* b = banner_.get()) b->removeSelf();
  if (auto* v = video_.get()) v->removeSelf();
}

void DesktopAdNetwork::init(std::string_view provider, const Secret&, AdListener listener) {
  // Added, not replaced: the game's listener of the video network must keep hearing its videos
  // after another screen has initialised that network for itself.
  networks_[std::string(provider)].push_back(std::move(listener));
}

void DesktopAdNetwork::show(AdType type, const AdShowOptions& options) {
  // Without an initialised current network the request is dropped silently, with no error event,
  // so callers ask isAdAvailable first.
  if (!networks_.contains(current_)) return;
  switch (type) {
    case AdType::Banner:
      showBanner(options);
      return;
    case AdType::Incentivized:
      showVideo();
      return;
    case AdType::Interstitial:
      platform::print("INFO", std::string(kLog), "interstitial of", current_,
                      "asked; the desktop shows none");
      return;
  }
}

void DesktopAdNetwork::showBanner(const AdShowOptions& options) {
  if (auto* old = banner_.get()) old->removeSelf();
  const platform::Bounds screen = runtime_.screenBounds();
  auto& strip = runtime_.stage().add<platform::Group>();
  strip.name = "ad banner";
  auto& back = strip.add<platform::Rect>(screen.width(), kBannerHeight);
  back.x = options.x + screen.width() / 2;
  // Shapes are placed by their centre, so the strip's lower edge lands on options.y: for y = 480
  // the centre is at 455 and the strip covers 430 to 480.
  back.y = options.y - kBannerHeight / 2;
  back.setFillColor(platform::Color::hex(0x303030));
  label(strip, "AD", kBannerFontSize, back.x, back.y);
  banner_ = strip;
  raise(current_, ad_event::kBanner, false);
}

void DesktopAdNetwork::showVideo() {
  // A copy, because setCurrentProvider may change current_ during the countdown, and the end must
  // be reported to the network that started the video.
  const std::string provider = current_;
  if (options_.failVideos) {
    raise(provider, ad_event::kStart, true);
    return;
  }
  if (auto* old = video_.get()) old->removeSelf();
  // Stops the old countdown, which would otherwise end the new video early. A video replaced this
  // way raises no end event.
  if (videoRun_) runtime_.timers().cancelOwnedBy(videoRun_->watch());
  videoRun_ = std::make_unique<platform::Lifetime>();

  const platform::Bounds screen = runtime_.screenBounds();
  const double cx = screen.xMin + screen.width() / 2;
  const double cy = screen.yMin + screen.height() / 2;
  auto& panel = runtime_.stage().add<platform::Group>();
  panel.name = "ad video";
  auto& back = panel.add<platform::Rect>(screen.width(), screen.height());
  back.x = cx;
  back.y = cy;
  back.setFillColor(platform::Color::black());
  swallowTouches(back);
  label(panel, "AD", kVideoLabelFontSize, cx, cy - kCountdownFontSize);
  countdown_ = label(panel, std::to_string(kVideoSeconds), kCountdownFontSize, cx, cy);
  video_ = panel;
  raise(provider, ad_event::kStart, false);

  runtime_.timers().start(
      kSecondMs,
      [this, provider](const platform::TimerEvent& e) {
        // The count runs from 1 to 5, so the label goes from 5 to 4, 3, 2 and 1, and the fifth
        // tick leaves 0 and ends the video.
        const int left = kVideoSeconds - e.count;
        if (left > 0) {
          if (auto* text = countdown_.get()) text->setText(std::to_string(left));
          return;
        }
        endVideo(provider);
      },
      kVideoSeconds, videoRun_->watch());
}

void DesktopAdNetwork::endVideo(const std::string& provider) {
  if (auto* v = video_.get()) v->removeSelf();
  raise(provider, ad_event::kEnd, false);
}

std::string DesktopAdNetwork::countdown() const {
  // The panel is asked first, so a finished video reads as empty whatever the reference to its
  // text still holds.
  const platform::Text* text = video_.get() ? countdown_.get() : nullptr;
  return text ? text->text() : std::string();
}

void DesktopAdNetwork::hide() {
  // Touches the banner only; a running video goes on and still reports its end.
  if (auto* b = banner_.get()) b->removeSelf();
}

void DesktopAdNetwork::raise(const std::string& provider, std::string_view type, bool isError) {
  runtime_.timers().start(
      0,
      [this, event = AdEvent{isError, std::string(type), provider}](const platform::TimerEvent&) {
        // Listeners are looked up on delivery, so one added between the raise and the next update
        // hears the event too.
        const auto found = networks_.find(event.provider);
        if (found == networks_.end()) return;
        // A copy: a listener may initialise a network again.
        const std::vector<AdListener> listeners = found->second;
        for (const AdListener& listener : listeners) {
          if (listener) listener(event);
        }
      },
      1, lifetime_.watch());
}

}  // namespace vostrel::dorvex
