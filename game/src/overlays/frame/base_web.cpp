#include "overlays/frame/base_web.hpp"

#include <string>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kIconSize = 30;
constexpr double kOutOfSightMargin = 50;
// Without a game server's address (a build whose settings name none) there is no page to
// show; a blank one still loads, so the overlay can be closed as usual.
constexpr const char* kBlankPage = "about:blank";

}  // namespace

bool hasServer(const pelkora::Client& client) { return !client.options().host.empty(); }

ui::WebPage& WebOverlay::buildWebFrame(const WebFrameOptions& options) {
  buildFrame({.title = options.title, .empty = options.empty});
  overlayOpen_ = true;
  url_ = addressOf(options);
  isOpening = true;

  const double cx = originX, cy = originY;
  // The page outlives the overlay by its close delay; its reports must not reach a scene
  // that has gone.
  ui::WebPage& page = context().ui.loadPage(
      url_.empty() ? kBlankPage : url_, cx, cy + kPageOffsetY, kPageWidth, kPageHeight,
      [this, alive = watch()] {
        if (alive.alive()) onPageLoaded();
      },
      [this, alive = watch()] {
        if (alive.alive()) onPageGivenUp();
      });
  page_ = page;

  buildBrowserIcon();
  buildAgentId();
  return page;
}

std::string WebOverlay::addressOf(const WebFrameOptions& options) const {
  if (!options.web.empty()) return options.web;
  const pelkora::Client& client = context().client;
  if (!hasServer(client)) {
    platform::print("WARN", "web overlay", "no game server for the page", options.target);
    return "";
  }
  // The redirect link carries the identity and the moment it was made; makeURL escapes
  // every key and value.
  return client.makeURL(client.getRdServer(),
                        {{"target", options.target}, {"time", game().getTime()}});
}

void WebOverlay::onPageLoaded() {
  ui::WebPage* page = page_.get();
  if (!page) return;
  page->isVisible = true;
  page->x = originX;
  page->y = originY + kPageOffsetY;
  isOpening = false;
}

void WebOverlay::onPageGivenUp() {
  if (!overlayOpen_ || !page_) return;
  isOpening = false;
  done();
}

void WebOverlay::onCloseTapped() {
  // Giving up a page that is still loading is the player's way out of a page that never
  // comes; the enter key, which is easily pressed by accident, does not do it.
  if (isOpening && page_) {
    onPageGivenUp();
    return;
  }
  Overlay::onCloseTapped();
}

void WebOverlay::onExit() {
  cleanUp();
  Overlay::onExit();
}

void WebOverlay::cleanUp() {
  overlayOpen_ = false;
  ui::WebPage* page = page_.get();
  page_.reset();
  if (!page) return;
  page->stop();
  page->setWillStop();
  page->isVisible = false;
  const platform::Bounds screen = runtime().screenBounds();
  page->x = screen.xMax + kPageWidth + kOutOfSightMargin;
  page->y = screen.yMax + kPageHeight + kOutOfSightMargin;
  // On the page's own clock: the overlay is gone long before.
  runtime().timers().start(
      kPageCloseDelayMs,
      [closing = platform::Ref<ui::WebPage>(*page)](const platform::TimerEvent&) {
        if (ui::WebPage* p = closing.get()) p->close();
      },
      1, page->lifetime().watch());
}

void WebOverlay::buildBrowserIcon() {
  const double r = originX + kWidth / 2, t = originY - kHeight / 2;
  auto& icon = context().assets.newImageRect(view(), assets::AssetClass::Icons, "arrow", kIconSize,
                                             kIconSize);
  icon.x = r - kIconSize / 2;
  icon.y = t + kIconSize / 2;
  icon.setFillColor(hexColor(colors::yellow));
  ui::makeNeon(runtime().tweens(), icon, context().random);
  browserIcon_ = icon;

  // The address built with the overlay, not the page the player has since followed.
  browserTouch_ = context().ui.touchable(
      icon, {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
        context().ui.confirmNative(L("Open this page with the web browser?"),
                                   [url = url_, &browser = context().urls](bool ok) {
                                     if (ok && !url.empty()) browser.openUrl(url);
                                   });
        return true;
      }});
}

void WebOverlay::buildAgentId() {
  const double l = originX - kWidth / 2, b = originY + kHeight / 2;
  auto& label = view().add<platform::Text>(platform::TextOptions{
      .text = L("Agent Id: %(playerId)d", {{"playerId", game().getPlayerId().first}}),
      .font = std::string(fonts().calculator),
      .fontSize = 12,
      .width = 100,
      .height = 16,
      .align = platform::TextAlign::Left});
  label.x = l + 65;
  label.y = b - 15;
  label.setFillColor(hexColor(colors::yellow));
  agentIdLabel_ = label;
}

}  // namespace vostrel::overlays
