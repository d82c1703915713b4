#pragma once
// The frame's controls: the button row (main action, right-hand button, cancel), the
// board-damage warning, the press burst, and the bar that opens over the row from the
// right-hand button (the interaction bar; the focus menu fills it with items).
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "battle/units/character.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

class CommandMenuFrame;

// The burst's tint: green for an accept without warning, red for the cancel button or an
// accept after the warning.
enum class BurstTint { Green, Red };

// What a bar holds: `fill` puts its buttons into the bar group (x 0 is the screen's centre);
// `firstOpen` runs at each opening (the menus' once-only tutorials test their flag there).
struct BarContent {
  std::function<void(platform::Group& bar)> fill;
  std::function<void()> firstOpen{};
};

class FrameControls {
 public:
  explicit FrameControls(CommandMenuFrame& menu) : menu_(menu) {}

  // How many interaction tests hold against the target, asked at creation: swing, push, rush,
  // pull, drag, swap, and use where the variant's bar has it.
  int countInteractions();
  int interactionCount() const { return interactions_; }

  // The row with the main action, the right-hand and the cancel buttons, each either the
  // frame's or the menu's own (CommandMenuFrame::buildMainButton / buildRightButton).
  void buildButtonRow();
  platform::Group* row() const { return row_.get(); }
  // The frame's own buttons; null where the menu built its own (or before the row).
  platform::DisplayObject* mainButton() const { return main_.get(); }
  platform::DisplayObject* interactionButton() const { return interaction_.get(); }
  platform::DisplayObject* cancelButton() const { return cancel_.get(); }

  // --- pieces the menus' own buttons use
  // Shrinks to 0.9 over 150 ms while a finger is down and back to 1 when it leaves or lifts;
  // `released` on a release inside. Added to the menu's touch list.
  ui::Touchable pressable(platform::DisplayObject& button, std::function<void()> released);
  // The confirmation "You will take damage at this position" (and "\nand will lose your
  // turn"); `ok` on OK, Cancel leaves the menu as it was.
  void warnOfBoardDamage(const battle::BoardDamageForecast& forecast, std::function<void()> ok);
  // The light and the effect sheet 9 at the button's screen place; `lightSize` 120 for the
  // main action, 90 otherwise; `fadeButton` grows the button to 2 and fades it out.
  void pressBurst(platform::DisplayObject& button, double lightSize, BurstTint tint,
                  bool fadeButton);
  // Opens the bar from `button`; false when it is open already or the menu has committed.
  bool openBar(platform::DisplayObject& button, BarContent content);
  void closeBar();
  platform::Group* bar() const { return bar_.get(); }
  // A bar button's answer: it grows to 2 and fades out, and the touch handling of the bar's
  // buttons and of the menu's whole list is removed.
  void barButtonChosen(platform::DisplayObject& button);
  // Makes a bar button pressable; its handling goes with the bar's buttons and the list.
  void barPressable(platform::DisplayObject& button, std::function<void()> released);

 private:
  void buildMainButton(platform::Group& row);
  void buildInteractionButton(platform::Group& row);
  void buildCancelButton(platform::Group& row);
  void pressMain();
  void pressCancel();
  // `resetFirst`: the press stops any running animation of the button and sets its scale to
  // 1 before it shrinks or grows it (the interaction button).
  ui::Touchable press(platform::DisplayObject& button, std::function<void()> released,
                      bool resetFirst);
  // The interaction bar's buttons, from the tests at the time of opening.
  BarContent interactionBar();
  void fillInteractions(platform::Group& bar);
  void tellObjectsTutorial();
  void listenToBar();
  void stopListeningToBar();

  CommandMenuFrame& menu_;
  int interactions_ = 0;
  platform::Ref<platform::Group> row_, bar_;
  platform::Ref<platform::DisplayObject> main_, interaction_, cancel_;
  platform::Ref<platform::DisplayObject> barOpener_, barCatcher_;
  std::optional<platform::ListenerId> barListener_;
  std::vector<ui::Touchable> barTouches_;
};

}  // namespace vostrel::overlays
