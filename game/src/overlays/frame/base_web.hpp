#pragma once
// The web-page overlay: the standard overlay window with a page of the game's site filling its
// area, an icon that opens the same page in the device's browser, and the player's agent id.
// Overlays that only show a page derive from WebOverlay and call buildWebFrame from onCreate.
//
// The page is reached through the game server's "/rd" redirect, named by a target word, or
// comes as a full address (a profile page). While it loads (isOpening) the enter key leaves the
// overlay open, but the player is never held there: the back key gives the page up through the
// page's own back trap and closes the overlay, the close button (which the loader's spinner
// lets touches through to) does the same, and a page that never answers gives up at the
// loader's time limit with the load-error alert. A page that gives up (handed to the browser,
// a load error) closes the overlay.
#include <string>

#include "overlays/frame/base.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "ui/touchable.hpp"
#include "ui/web_page.hpp"

namespace vostrel::overlays {

struct WebFrameOptions {
  std::string title{};   // "" draws no title bar
  bool empty = false;    // the window is hidden; the navigation works all the same
  std::string target{};  // the redirect's target word, when no full address is given
  std::string web{};     // a full page address; when given, target is not used
};

// Whether the game server has an address to build pages on.
bool hasServer(const pelkora::Client& client);

class WebOverlay : public Overlay {
 public:
  using Overlay::Overlay;

  // The page rectangle: the window less its borders, and less the title and bottom bars.
  static constexpr double kPageWidth = kWidth - 2;
  static constexpr double kPageHeight = kHeight - 88;
  static constexpr double kPageOffsetY = 3;
  // A closed page is hidden at once and taken away this much later.
  static constexpr double kPageCloseDelayMs = 3000;

  // Stops the page, hides it, moves it out of sight and closes it kPageCloseDelayMs later.
  // done runs it; a second call only notes again that the overlay is closed.
  void cleanUp() final;

  // The page while the overlay holds it; null before buildWebFrame and after the clean-up.
  ui::WebPage* page() const { return page_.get(); }
  // The address the overlay opened, fixed when it was built.
  const std::string& url() const { return url_; }
  platform::DisplayObject* browserIcon() const { return browserIcon_.get(); }
  platform::Text* agentIdLabel() const { return agentIdLabel_.get(); }

 protected:
  // Builds the window (buildFrame), opens the page in it and adds the browser icon and the
  // agent id label above the window. Called once per showing, from onCreate.
  ui::WebPage& buildWebFrame(const WebFrameOptions& options);

  // While the page loads the close button gives it up and closes the overlay.
  void onCloseTapped() override;
  // A scene change takes the overlay away without done; the page must not stay behind.
  void onExit() override;

 private:
  std::string addressOf(const WebFrameOptions& options) const;
  void buildBrowserIcon();
  void buildAgentId();
  void onPageLoaded();
  void onPageGivenUp();

  platform::Ref<ui::WebPage> page_;
  bool overlayOpen_ = false;
  std::string url_;
  platform::Ref<platform::DisplayObject> browserIcon_;
  platform::Ref<platform::Text> agentIdLabel_;
  ui::Touchable browserTouch_;
};

}  // namespace vostrel::overlays
