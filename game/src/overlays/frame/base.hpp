#pragma once
// The overlay frame: the standard 450 x 300 window every menu overlay is built
// in, and the navigation that comes with it (closing with a way back, going on
// to another overlay, rebuilding). An overlay scene derives from Overlay, is
// made with the context its factory captured, and calls buildFrame from its
// onCreate before drawing its own content into windowView, scrollView and
// underFrame, with the layout operations below for list rows, bottom drawers,
// the cash box and the agency sections' rank controls.
#include <functional>
#include <optional>
#include <string>

#include "nav/game_hooks.hpp"
#include "nav/overlay_params.hpp"
#include "overlays/frame/base_drawer.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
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

  explicit Overlay(const OverlayContext& context) : context_(context) {}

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
  Game& game() const { return context_.game; }
  const OverlayContext& context() const { return context_; }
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

  // --- layout ---
  using RowClick = std::function<void(const platform::TouchEvent&)>;

  // A banner area of the list: a bar barHeight high hanging from y (default the
  // window's centre) in the scroll view's content. With onClick it is a button.
  // Sets the scroll height, so the row built last decides it.
  platform::Group& makeScrollArea(std::optional<double> y, double barHeight, RowClick onClick = {});
  // A list row at (x, y) in the scroll view's content (defaults: the window's
  // centre): the bar, then rightPart, then leftPart on top, both moved into the
  // row. A drag that leaves the row scrolls the list; a release on it runs
  // onClick. Sets the scroll height, so the row built last decides it.
  platform::Group& makeScrollButton(std::optional<double> x, std::optional<double> y,
                                    platform::DisplayObject* leftPart,
                                    platform::DisplayObject* rightPart, RowClick onClick = {});
  // A drawer at the window's bottom that opens to extraHeight (at least 50):
  // isReveal opens it shortly after, otherwise it starts closing at once. The
  // drawer is the content group, to be filled.
  Drawer& bottomExtra(double extraHeight, bool isReveal = false);

  // The player's cash at the window's bottom right, kept as currentCashLabel.
  void displayCash();
  // Shows the cash again; nothing without a preceding displayCash.
  void updateCash();
  // A text box at the window's bottom left (the H.Q.'s rank).
  void displayLeft(const std::string& text);
  // The agency section's rank button at the bottom left; any touch that ends on
  // it calls callback. isBlinking: the next rank can be bought.
  platform::Group& displayLeftClickArea(const std::string& text, bool isBlinking,
                                        std::function<void()> callback);
  // Points the player once at the rank button, when the section's next rank is
  // affordable; an unaffordable rank keeps the hint for later.
  void showHint(const std::string& section);
  // A drawer of the section's rank benefits, one line for each benefit given.
  Drawer& displayAgencyBenefits(const std::optional<std::string>& benefit1,
                                const std::optional<std::string>& benefit2, bool isReveal);
  // A closed drawer headed "HEAD.QUARTER" holding `group`.
  Drawer& displayHQ(platform::DisplayObject& group);

  platform::Text* currentCashLabel = nullptr;  // set by displayCash

 protected:
  // A release on the close button: done() once, unless isOpening.
  virtual void onCloseTapped();

  // Builds the window into the view and takes up the record the overlay was
  // shown with. Throws std::logic_error when the scene was not shown as an
  // overlay by the context's Game (a context kept over a reboot names the old
  // one).
  void buildFrame(const FrameOptions& options);

 private:
  void clearFrame();  // forgets the window and the record once leaving
  void buildWindow(const FrameOptions& options);
  void buildTitle(const std::string& title);
  void buildCloseButton();
  // The glow of the close button flickers while the button is not pressed.
  void flickerCloseGlow(bool on);
  // The box of displayLeft, without its text.
  void leftBox(platform::Group& into);
  platform::Text& leftText(platform::Group& into, const std::string& text);
  platform::Text& drawerHeading(Drawer& drawer, const std::string& key, double x,
                                platform::TextAlign align);
  Random& random() const { return context_.random; }

  OverlayContext context_;
  OverlayParamsRef params_;
  std::string titleText_;
  bool isClosing_ = false;
  bool closedByButton_ = false;  // the close button closes a showing once
  platform::Group* window_ = nullptr;
  platform::Group* closeButton_ = nullptr;
  platform::DisplayObject* closeGlow_ = nullptr;
  ui::Touchable closeTouch_;
};

}  // namespace vostrel::overlays
