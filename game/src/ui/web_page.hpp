#pragma once
// Web pages shown in a rectangle over the game, in the device's web view, but only pages the
// allow-list lets in. Any other address the page tries is handed to the device's browser (on
// Android at once, elsewhere after asking the player). A load error gives the page up with an
// alert. The one caller, the web-page overlay, shows the page when `onLoad` runs and closes
// itself when `onDone` runs.
//
// While a page loads (the spinner turning, the page transparent and out of sight) the player
// is never stuck: the back key gives the page up, close() works at any time, and a page whose
// view reports nothing within kLoadTimeoutMs closes with the load-error alert.
//
// Windows Phone, where the host app draws the web view itself, is not built: there is no
// such platform here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/game_keys.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/device/web_view.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "ui/dialog_panel.hpp"
#include "ui/services.hpp"
#include "ui/spinner.hpp"
#include "ui/web_allow_list.hpp"

namespace vostrel::ui {

inline constexpr double kLoadTimeoutMs = 30000;
// From an allowed address to the page fading in, and the fade.
inline constexpr double kShowDelayMs = 750;
inline constexpr double kFadeMs = 250;
// From giving a page up to opening its address in the browser.
inline constexpr double kAndroidBrowserDelayMs = 500;
inline constexpr double kAskedBrowserDelayMs = 1000;

// What pages need beyond the toolkit's services; the Game object's setup supplies it.
struct WebPageSetup {
  platform::device::WebViews& views;
  platform::device::UrlOpener& browser;
  WebAllowList allowList;
  bool android = false;  // outside addresses go to the browser without asking
};

class WebPages;

// The page: a group holding the web view, centred on its rectangle. It starts transparent,
// invisible and out of sight to the right; its caller makes it visible and places it. Hold it
// by Ref: it removes itself when it closes.
class WebPage final : public platform::Group {
 public:
  WebPage(WebPages& pages, std::function<void()> onLoad, std::function<void()> onDone);

  platform::device::WebView* view() const { return view_.get(); }
  // Stops the load in progress.
  void stop();
  // Set once the page was handed to the browser, gave up or closes; its view's reports are
  // ignored from then on.
  bool willStop() const { return willStop_; }
  // Also ends the loading state (time limit, back key, spinner): nobody waits for it any more.
  void setWillStop() {
    willStop_ = true;
    settle();
  }
  // Fades out over kFadeMs, removes the page (if it is still there) and calls onComplete
  // (a failing one is logged and ignored). Stops the page first, so it works at any time.
  void close(std::function<void()> onComplete = {});

 private:
  friend class WebPages;
  void start(platform::device::WebView& view, std::string_view url);
  void onReport(const platform::device::WebViewEvent& event);
  void onAddress(const std::string& url);
  void onError(const platform::device::WebViewEvent& event);
  void scheduleShow();
  // Ends the loading state: no more timeout, back key or spinner of ours.
  void settle();
  void giveUp();
  void handOver(const std::string& url, double delayMs);
  void loadError();

  WebPages& pages_;
  std::function<void()> onLoad_;
  std::function<void()> onDone_;
  platform::Ref<platform::device::WebView> view_;
  bool willStop_ = false;
  bool holdsSpinner_ = false;
  platform::TimerHandle timeout_;
  TrapId backTrap_;
};

class WebPages {
 public:
  WebPages(const Services& services, Spinner& spinner, Dialogs& dialogs)
      : services_(services), spinner_(spinner), dialogs_(dialogs) {}
  ~WebPages();  // takes its pages away with it
  WebPages(const WebPages&) = delete;
  WebPages& operator=(const WebPages&) = delete;

  void setup(WebPageSetup setup);

  // Opens `url` over the rectangle centred at (originX, originY). onLoad runs each time an
  // allowed address was reported and the page has faded in; onDone once, when the page gives
  // up (handed to the browser, a load error, the timeout, the back key). Without setup() it
  // is a programming error.
  WebPage& loadPage(const std::string& url, double originX, double originY, double width,
                    double height, std::function<void()> onLoad = {},
                    std::function<void()> onDone = {});

 private:
  friend class WebPage;
  const WebPageSetup& ready() const;

  const Services& services_;
  Spinner& spinner_;
  Dialogs& dialogs_;
  std::optional<WebPageSetup> setup_;
  std::vector<platform::Ref<WebPage>> pages_;
  platform::Lifetime lifetime_;  // hand-overs and closes outlive their pages, not this
};

}  // namespace vostrel::ui
