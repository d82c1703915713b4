#pragma once
// Web views: a page shown in a rectangle over the game. A view is a display object (move it,
// fade it, remove it to close it) that reports what it is about to load, what it loaded and
// what failed, through `urlEvents`. The game decides from those reports what to allow; stop()
// keeps a page it refuses from loading.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/url_opener.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/signal.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

enum class WebEventType {
  Request,  // about to load `url`
  Loaded,   // `url` is shown
  Error,    // loading `url` failed with errorCode and errorMessage
};

enum class WebRequestKind { Link, Form, History, Reload, Other };

struct WebViewEvent {
  WebEventType type = WebEventType::Request;
  std::string url;
  WebRequestKind kind = WebRequestKind::Other;  // for Request: what caused it
  int errorCode = 0;
  std::string errorMessage;
};

// Its local origin is the centre of its rectangle.
class WebView : public Group {
 public:
  Signal<void(const WebViewEvent&)> urlEvents{"web view listener"};

  virtual void request(std::string_view url) = 0;
  // Stops the load in progress; its Loaded report never comes.
  virtual void stop() = 0;
  virtual const std::string& url() const = 0;  // the page shown, empty before the first
  virtual bool loading() const = 0;
};

class WebViews {
 public:
  virtual ~WebViews() = default;
  // A view over the rectangle centred at (x, y) in the parent.
  virtual WebView& create(Group& parent, double x, double y, double width, double height) = 0;
};

// No browser engine on the desktop: the panel shows the address and whether it "loaded", and
// offers a button that opens the page in the system browser. Every request loads, one step of
// the loop later. Tests and tools script what a page would do with simulateLink and
// simulateFailure.
class DesktopWebView final : public WebView {
 public:
  DesktopWebView(Runtime& runtime, UrlOpener& opener, double width, double height);

  void request(std::string_view url) override { load(url, WebRequestKind::Other); }
  void stop() override;
  const std::string& url() const override { return url_; }
  bool loading() const override { return loading_; }

  // The page follows a link, or its load fails.
  void simulateLink(std::string_view url) { load(url, WebRequestKind::Link); }
  void simulateFailure(int code, std::string message);

  // The "open in browser" button, in content units.
  Point browserButtonCentre() const;
  std::string statusText() const;

 private:
  void load(std::string_view url, WebRequestKind kind);
  void setStatus(const std::string& status);

  Runtime& runtime_;
  UrlOpener& opener_;
  std::string url_;
  std::string pending_;
  bool loading_ = false;
  std::uint64_t generation_ = 0;  // a newer load or stop() makes older steps inert
  Ref<Text> address_;
  Ref<Text> status_;
  Ref<DisplayObject> button_;
};

class DesktopWebViews final : public WebViews {
 public:
  DesktopWebViews(Runtime& runtime, UrlOpener& opener) : runtime_(runtime), opener_(opener) {}
  DesktopWebView& create(Group& parent, double x, double y, double width, double height) override;

 private:
  Runtime& runtime_;
  UrlOpener& opener_;
};

}  // namespace platform::device
