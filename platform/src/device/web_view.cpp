/*
 * Shows a panel in place of a native web view: it displays the address and a status, emits the
 * events of a page load, and offers a button that passes the address to the UrlOpener. No page is
 * fetched; load and simulateFailure finish in a timer callback. Each load, stop or failure raises
 * generation_, and a callback whose number is out of date does nothing, so the latest request
 * wins.
 */
#include "platform/device/web_view.hpp"

#include "platform/display/shapes.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "device/panel_text.hpp"

namespace platform::device {
DesktopWebView::DesktopWebView(Runtime& runtime, UrlOpener& opener, double width, double height)
    : runtime_(runtime), opener_(opener) {
  name = "web view";
  Container& box = add<Container>(width, height);
  Rect& back = box.add<Rect>(width, height);
  back.setFillColor(Color::hex(0xf4f5f7));
  back.setStrokeColor(Color::hex(0x9aa0aa));
  back.strokeWidth = 1;
  // A native view takes the touches on it.
  back.touch.add([](const TouchEvent&) { return true; });
  // Returning true from both listeners marks the event as handled, so the panel keeps it.
  back.tap.add([](const TapEvent&) { return true; });

  Text& address = addPanelText(box, "", 10, width - 12, Color::hex(0x30343c));
  address.anchorY = 0;
  // Positions count from the panel's centre with y downwards: at height 300 the address starts at
  // -144 and the button's centre is at 126.
  address.y = -height / 2 + 6;
  address_ = address;
  Text& status = addPanelText(box, "", 13, width - 12, Color::hex(0x30343c));
  status.y = -10;
  status_ = status;

  // Narrow panels shrink the button: a width of 150 gives 130, and from 180 up it stays at 160.
  const double bw = std::min(160.0, width - 20);
  RoundedRect& button = box.add<RoundedRect>(bw, 26, 5);
  button.y = height / 2 - 24;
  button.setFillColor(Color::hex(0x2f6fd6));
  button.name = "open in browser";
  Text& text = addPanelText(box, "Open in browser", 12, bw - 8, Color::white());
  text.y = button.y;
  button.tap.add([this](const TapEvent&) {
    // url_ is set only when a load completes, so the button does nothing before the first one.
    if (!url_.empty()) opener_.openUrl(url_);
    return true;
  });
  button_ = Ref<DisplayObject>(button);
}

void DesktopWebView::load(std::string_view url, WebRequestKind kind) {
  const std::uint64_t generation = ++generation_;
  loading_ = true;
  pending_ = std::string(url);
  setStatus("Loading...");
  runtime_.timers().start(
      0,
      [this, generation, kind, target = std::string(url)](const TimerEvent&) {
        // Another load, a stop or a simulated failure came before this timer ran.
        if (generation != generation_) return;
        urlEvents.emit(WebViewEvent{WebEventType::Request, target, kind, 0, {}});
        if (generation != generation_) return;  // a listener stopped it or loaded another page
        // Set after the Request event, so a listener that stops the load leaves the earlier
        // address in place.
        url_ = target;
        loading_ = false;
        if (Text* a = address_.get()) a->setText(url_);
        setStatus("Loaded. The desktop shows pages in the browser.");
        urlEvents.emit(WebViewEvent{WebEventType::Loaded, target, kind, 0, {}});
      },
      1, lifetime().watch());
}

void DesktopWebView::stop() {
  // Raised even when nothing is loading, which also drops a simulated failure still waiting.
  // Stopping emits no event.
  ++generation_;
  if (loading_) setStatus("Stopped");
  loading_ = false;
}

void DesktopWebView::simulateFailure(int code, std::string message) {
  // The failure is the load in progress, or else the page shown.
  const std::uint64_t generation = ++generation_;
  // Chosen now rather than in the callback, so the event names the page that was current at the
  // call.
  std::string failed = loading_ ? pending_ : url_;
  runtime_.timers().start(
      0,
      [this, generation, code, message = std::move(message), failed = std::move(failed)](const TimerEvent&) {
        if (generation != generation_) return;
        loading_ = false;
        setStatus("Could not load the page: " + message);
        urlEvents.emit(WebViewEvent{WebEventType::Error, failed, WebRequestKind::Other, code, message});
      },
      1, lifetime().watch());
}

void DesktopWebView::setStatus(const std::string& status) {
  if (Text* s = status_.get()) s->setText(status);
}

Point DesktopWebView::browserButtonCentre() const {
  const DisplayObject* b = button_.get();
  // An empty Ref yields the default Point instead of a dereference.
  return b ? b->localToContent(Point{0, 0}) : Point{};
}

std::string DesktopWebView::statusText() const {
  const Text* s = status_.get();
  return s ? s->text() : std::string();
}

DesktopWebView& DesktopWebViews::create(Group& parent, double x, double y, double width, double height) {
  DesktopWebView& view = parent.add<DesktopWebView>(runtime_, opener_, width, height);
  view.x = x;
  view.y = y;
  return view;
}

}  // namespace platform::device
