/*
 * Forwards each call to the part that does the work: shields, spinner, dialogs and web pages are
 * members, while tooltips, touchables and buttons come from free functions that are given the
 * borrowed services. The spinner and the dialogs get the same Shields object that showShield() and
 * hideShield() act on, and the web pages get that spinner and those dialogs, so they all share one
 * state. setWebPages() has to run before loadPage(), which throws std::logic_error without it.
 */
#pragma once
// The UI toolkit as one object: the shields, the spinner, the dialog panel, the dialogs and the
// web pages, over the services it borrows. The app makes one and keeps it for the whole
// process, across reboots; init() runs at every start.
#include <functional>
#include <string>
#include <vector>

#include "ui/button.hpp"
#include "ui/dialog_panel.hpp"
#include "ui/services.hpp"
#include "ui/shields.hpp"
#include "ui/spinner.hpp"
#include "ui/tooltip.hpp"
#include "ui/touchable.hpp"
#include "ui/web_page.hpp"

namespace vostrel::ui {

class Ui {
 public:
  explicit Ui(Services services) : services_(services) {}
  // WebPages keeps references to services_, spinner_ and dialogs_ of this very object, so a copy's
  // pages would still reach into the original. Declaring these also leaves the class without a
  // move.
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  const Services& services() const { return services_; }

  void init() { shields_.init(); }

  Shield& showShield(platform::Group* group = nullptr, ShieldOptions options = {}) {
    return shields_.showShield(group, std::move(options));
  }
  Shield* hideShield(HideShieldOptions options = {}) {
    return shields_.hideShield(std::move(options));
  }
  void hideAllShield() { shields_.hideAllShield(); }
  bool isShowShield(std::string_view name) const { return shields_.isShowShield(name); }
  void showSpinner(SpinnerOptions options = {}) { spinner_.showSpinner(options); }
  void hideSpinner() { spinner_.hideSpinner(); }

  ToolTip showToolTip(const ToolTipOptions& options = {}) {
    // The qualified name is needed: a plain showToolTip would find this member first and hide the
    // free function. The same goes for touchable() and createButton().
    return ui::showToolTip(services_, options);
  }
  Touchable touchable(platform::DisplayObject& object, TouchableOptions options) {
    return ui::touchable(services_, object, std::move(options));
  }
  platform::Button& createButton(const ButtonSpec& spec,
                                 std::function<void(const platform::TouchEvent&)> onClick = {}) {
    return ui::createButton(services_.runtime, spec, std::move(onClick));
  }

  Dialogs& dialogs() { return dialogs_; }
  ToolTipWindow* alert(const Message& message, std::function<void(bool)> onClick = {}) {
    return dialogs_.alert(message, std::move(onClick));
  }
  ToolTipWindow* alert(const Message& message, std::string label,
                       std::function<void(bool)> onClick = {}) {
    return dialogs_.alert(message, std::move(label), std::move(onClick));
  }
  void alertNative(const Message& message, std::function<void()> onClick = {}) {
    dialogs_.alertNative(message, std::move(onClick));
  }
  ToolTipWindow& confirm(const Message& message, std::function<void(bool)> onClick = {}) {
    return dialogs_.confirm(message, std::move(onClick));
  }
  void confirmNative(const Message& message, std::function<void(bool)> onClick = {}) {
    dialogs_.confirmNative(message, std::move(onClick));
  }
  ToolTipWindow* select(const Message& message, const std::vector<std::string>& options,
                        std::function<void(int)> onClick = {}) {
    return dialogs_.select(message, options, std::move(onClick));
  }

  // The web views, the browser and the allow-list come with the Game object's setup.
  void setWebPages(WebPageSetup setup) { webPages_.setup(std::move(setup)); }
  WebPage& loadPage(const std::string& url, double originX, double originY, double width,
                    double height, std::function<void()> onLoad = {},
                    std::function<void()> onDone = {}) {
    return webPages_.loadPage(url, originX, originY, width, height, std::move(onLoad),
                              std::move(onDone));
  }

 private:
  // The order of these members matters: they are built from top to bottom, and each initializer
  // uses members above it. They are destroyed in reverse, so webPages_ goes first and can still
  // hide the spinner and release its back-key traps through members that are alive.
  Services services_;
  Shields shields_{services_.runtime};
  Spinner spinner_{services_, shields_};
  Dialogs dialogs_{services_, shields_};
  WebPages webPages_{services_, spinner_, dialogs_};
};

}  // namespace vostrel::ui
