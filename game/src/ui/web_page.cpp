/*
 * Loads a page in a web view out of sight and acts on what the view reports: an allowed address
 * leads to the fade-in, an outside one to the browser, an error to an alert. loadPage() creates
 * the page and shows the spinner, then start() sets the time limit and the back-key trap and sends
 * the request. The ways out share settle(), which releases whatever of these is still held, and
 * willStop_, which makes later reports and pending fade-ins do nothing. Work that has to outlast a
 * page runs on the lifetime of WebPages.
 */
#include "ui/web_page.hpp"

#include <stdexcept>
#include <utility>

#include "core/i18n.hpp"
#include "util/patches_assert.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

namespace vostrel::ui {

using platform::print;
using platform::device::redactUrl;
using platform::device::WebEventType;
using platform::device::WebRequestKind;
using platform::device::WebViewEvent;

namespace {

constexpr std::string_view kNetworkProblem = "There was a network problem";
// iOS reports a load cut short by the next one (a redirect, a new link) as an error of this
// domain; the page goes on, so it is no reason to give up.
constexpr std::string_view kInterruptedLoad = "NSURLErrorDomain";
// Out of sight to the right until the caller places it.
constexpr double kOffScreen = 1000;

const char* kindName(WebRequestKind kind) {
  switch (kind) {
    case WebRequestKind::Link: return "link";
    case WebRequestKind::Form: return "form";
    case WebRequestKind::History: return "history";
    case WebRequestKind::Reload: return "reload";
    case WebRequestKind::Other: break;
  }
  return "other";
}

}  // namespace

WebPage::WebPage(WebPages& pages, std::function<void()> onLoad, std::function<void()> onDone)
    : pages_(pages), onLoad_(std::move(onLoad)), onDone_(std::move(onDone)) {
  name = "web page";
}

void WebPage::start(platform::device::WebView& view, std::string_view url) {
  platform::Runtime& runtime = pages_.services_.runtime;
  view_ = view;
  view.urlEvents.add([this](const WebViewEvent& event) { onReport(event); }, lifetime().watch());
  timeout_ = runtime.timers().start(
      kLoadTimeoutMs,
      [this](const platform::TimerEvent&) {
        // The timer has fired, so its handle is cleared before settle() can try to cancel it.
        timeout_ = {};
        print("WARN", "web page: no answer within the time limit");
        stop();
        // giveUp() has to come before close(): close() sets willStop_, after which giveUp()
        // returns at once and onDone_ would not run.
        giveUp();
        loadError();
        close();
      },
      1, lifetime().watch());
  // Until the page shows, the overlay beneath ignores the back key; the key gives the page up.
  backTrap_ = pages_.services_.keys.trapBackButton([page = platform::Ref<WebPage>(*this)] {
    if (WebPage* p = page.get()) {
      p->stop();
      p->giveUp();
      p->close();
    }
  });
  // The request goes out last, so that even a report arriving during this call finds the listener,
  // the time limit and the trap in place.
  view.request(url);
}

void WebPage::stop() {
  if (platform::device::WebView* view = view_.get()) view->stop();
}

void WebPage::close(std::function<void()> onComplete) {
  stop();
  // Set directly rather than through giveUp(), so a close asked for by the caller does not run
  // onDone_.
  willStop_ = true;
  settle();
  platform::Runtime& runtime = pages_.services_.runtime;
  // A fade-in still under way would pull alpha towards 1 against the fade-out.
  runtime.tweens().cancel(*this);
  runtime.tweens().to(*this, {{platform::Property::Alpha, 0}}, {.time = kFadeMs});
  // On the pages' clock, not the page's: the completion comes even if the page is taken away.
  runtime.timers().start(
      kFadeMs,
      [page = platform::Ref<WebPage>(*this),
       onComplete = std::move(onComplete)](const platform::TimerEvent&) {
        if (WebPage* p = page.get()) p->removeSelf();
        protectedCall(onComplete);
      },
      1, pages_.lifetime_.watch());
}

void WebPage::onReport(const WebViewEvent& event) {
  // What a page finished loading was judged when it was requested.
  if (event.type == WebEventType::Loaded) return;
  // Any report shows the view is alive: the spinner and the time limit have done their part.
  if (holdsSpinner_) {
    // Clearing the flag keeps settle() from hiding the spinner a second time. The back-key trap
    // stays, because the page is not showing yet.
    holdsSpinner_ = false;
    pages_.spinner_.hideSpinner();
  }
  if (!timeout_.empty()) {
    pages_.services_.runtime.timers().cancel(timeout_);
    timeout_ = {};
  }
  if (event.type == WebEventType::Request) {
    print("loadPage", std::string("The event.type is ") + kindName(event.kind));
  }
  if (willStop_) return;
  if (event.type == WebEventType::Request) {
    onAddress(event.url);
  } else {
    onError(event);
  }
}

// Runs for each request the view reports while the page is active, so a link followed in a page
// already on show is judged like the first address.
void WebPage::onAddress(const std::string& url) {
  print("loadPage", "You are visiting", redactUrl(url));
  const WebPageSetup& setup = pages_.ready();
  if (setup.allowList.allows(url)) {
    scheduleShow();
    return;
  }
  // The load is stopped before the player is asked, so the outside page does not go on loading
  // behind the question.
  stop();
  if (setup.android) {
    giveUp();
    handOver(url, kAndroidBrowserDelayMs);
    return;
  }
  print("INFO", "visiting external site", redactUrl(url));
  // Cancel leaves the stopped page where it is.
  pages_.dialogs_.confirmNative(L("Go to external site?"),
                                [page = platform::Ref<WebPage>(*this), url](bool ok) {
                                  WebPage* p = page.get();
                                  // The page may have closed or given up while the question was
                                  // open, for instance through the back key; a late yes then opens
                                  // nothing.
                                  if (!ok || !p || p->willStop_) return;
                                  p->giveUp();
                                  p->handOver(url, kAskedBrowserDelayMs);
                                });
}

void WebPage::onError(const WebViewEvent& event) {
  print("WARN", "web page error", event.errorCode, event.errorMessage);
  if (!pages_.ready().android && event.errorMessage.find(kInterruptedLoad) != std::string::npos) {
    return;
  }
  // Unlike the time limit, an error does not close the page here; onDone_ tells the caller, who is
  // left to do it.
  stop();
  giveUp();
  loadError();
}

// onLoad_ runs about 1000 ms after the address was reported: 750 ms of delay and 250 ms of fade.
// willStop_ is checked after each of the two, since the page can be given up during either.
void WebPage::scheduleShow() {
  platform::Runtime& runtime = pages_.services_.runtime;
  runtime.timers().start(
      kShowDelayMs,
      [this, &runtime](const platform::TimerEvent&) {
        if (willStop_) return;
        runtime.tweens().to(*this, {{platform::Property::Alpha, 1}},
                            {.time = kFadeMs, .onComplete = [this](platform::DisplayObject&) {
                               if (willStop_) return;
                               // Only now is the back key released, so it can give the page up
                               // right until the fade has ended.
                               settle();
                               if (onLoad_) onLoad_();
                             }});
      },
      1, lifetime().watch());
}

// Can be called repeatedly: each item is released only while held, and its mark is cleared at the
// same time. A page that has faded in and is closed later passes through here twice.
void WebPage::settle() {
  if (!timeout_.empty()) {
    pages_.services_.runtime.timers().cancel(timeout_);
    timeout_ = {};
  }
  if (!backTrap_.empty()) {
    pages_.services_.keys.releaseTrap(backTrap_);
    backTrap_ = {};
  }
  if (holdsSpinner_) {
    holdsSpinner_ = false;
    pages_.spinner_.hideSpinner();
  }
}

void WebPage::giveUp() {
  // This check lets onDone_ run at most once, and not at all after close() or setWillStop().
  if (willStop_) return;
  willStop_ = true;
  settle();
  protectedCall(onDone_);
}

void WebPage::handOver(const std::string& url, double delayMs) {
  platform::device::UrlOpener& browser = pages_.ready().browser;
  // The callback captures the browser and its own copy of the address but nothing of the page, so
  // the browser still opens when the page has gone.
  pages_.services_.runtime.timers().start(
      delayMs, [&browser, url](const platform::TimerEvent&) { browser.openUrl(url); }, 1,
      pages_.lifetime_.watch());
}

void WebPage::loadError() {
  // Android's wording goes through the text lookup; the other platforms show it as it is.
  pages_.dialogs_.alert(pages_.ready().android ? L(kNetworkProblem) : std::string(kNetworkProblem));
}

WebPages::~WebPages() {
  for (const platform::Ref<WebPage>& ref : pages_) {
    if (WebPage* page = ref.get()) {
      // The pages sit on the stage and refer back to this object, so they must not outlive it.
      // Their spinner and trap are released first; onDone_ does not run.
      page->settle();
      page->removeSelf();
    }
  }
}

void WebPages::setup(WebPageSetup setup) {
  // The setup holds references and so cannot be assigned to; a new one is built in place of the
  // old.
  setup_.reset();
  setup_.emplace(std::move(setup));
}

const WebPageSetup& WebPages::ready() const {
  if (!setup_) throw std::logic_error("loadPage: the web views are not set up");
  return *setup_;
}

WebPage& WebPages::loadPage(const std::string& url, double originX, double originY, double width,
                            double height, std::function<void()> onLoad,
                            std::function<void()> onDone) {
  const WebPageSetup& setup = ready();
  print("loadPage", redactUrl(url), originX, originY, width, height);
  // Drops the entries of pages that have gone, so the list does not grow with each page opened.
  std::erase_if(pages_, [](const platform::Ref<WebPage>& page) { return !page; });

  WebPage& page = services_.runtime.stage().add<WebPage>(*this, std::move(onLoad), std::move(onDone));
  page.alpha = 0;
  // The fade-in raises only alpha; visibility and position are left to the caller. With originX
  // 400 the page waits at x 1400.
  page.isVisible = false;
  page.x = originX + kOffScreen;
  page.y = originY;
  platform::device::WebView& view = setup.views.create(page, 0, 0, width, height);
  pages_.emplace_back(page);

  spinner_.showSpinner({.ignoreTouch = true});
  page.holdsSpinner_ = true;
  page.start(view, url);
  return page;
}

}  // namespace vostrel::ui
