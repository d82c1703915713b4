#pragma once
// The overlay frame: the standard 450 x 300 window every menu overlay is built
// in, and the navigation that comes with it (closing with a way back, going on
// to another overlay, rebuilding). An overlay scene derives from Overlay and
// calls buildFrame from its onCreate before drawing its own content into
// windowView, scrollView and underFrame.
#include <string>

#include "game/game.hpp"
#include "game/game_hooks.hpp"
#include "game/overlay_params.hpp"
#include "platform/display/group.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

struct FrameOptions {
  std::string title;   // "" draws no title bar
  bool empty = false;  // the window is hidden; the navigation works all the same
};

class Overlay : public platform::Scene, public GameHooks {
 public:
  static constexpr double kWidth = 450;
  static constexpr double kHeight = 300;

  // Closes and goes back doneCnt overlays along the chain, or closes altogether
  // when the chain is shorter. Nothing happens while isOpening, or once it has
  // run.
  void done(int doneCnt = 1);
  // Go on to `next` with a way back here. Nothing happens once closing.
  void changeOverlay(const std::string& next, OverlayParamsRef data = nullptr);
  void crossFadeOverlay(const std::string& next, OverlayParamsRef data = nullptr);
  // Shows this overlay again, built anew from its own record.
  void refresh();

  // An overlay's own clean-up (timers, maps, pages). done calls it before
  // leaving and the overlay may call it from its exit handler too, so it must
  // bear a second call.
  virtual void cleanUp() {}

  bool isClosing() const { return isClosing_; }
  // The record this showing was shown with; null once the overlay has left.
  const OverlayParamsRef& overlayParams() const { return params_; }
  Game* game() const { return game_; }
  const std::string& titleText() const { return titleText_; }

  // While true neither done nor the close button closes the overlay (work of
  // its own is under way); a scene change still does.
  bool isOpening = false;

  // The window's geometry: its centre and size.
  double originX = 0, originY = 0;
  double width = 0, height = 0;
  platform::Group* windowView = nullptr;  // backdrop layer, below the scroll view
  platform::ScrollView* scrollView = nullptr;
  platform::Group* underFrame = nullptr;  // above the scroll view, below the borders
  platform::Group* windowGroup() const { return window_; }
  platform::Group* closeButton() const { return closeButton_; }

  // The back and enter keys close the overlay like the close button.
  void onKeyDone() override { done(); }

 protected:
  // A release on the close button: done() once, unless isOpening.
  virtual void onCloseTapped();

  // Builds the window into the view and takes up the record the overlay was
  // shown with. Throws std::logic_error when the scene was not shown as an
  // overlay by the Game.
  void buildFrame(const FrameOptions& options);

 private:
  void clearFrame();  // forgets the window and the record once leaving
  void buildWindow(const FrameOptions& options);
  void buildTitle(const std::string& title);
  void buildCloseButton();

  OverlayParamsRef params_;
  Game* game_ = nullptr;
  std::string titleText_;
  bool isClosing_ = false;
  bool closedByButton_ = false;  // the close button closes a showing once
  platform::Group* window_ = nullptr;
  platform::Group* closeButton_ = nullptr;
  platform::DisplayObject* closeGlow_ = nullptr;
  ui::Touchable closeTouch_;
};

}  // namespace vostrel::overlays
