/*
 * Carries an item from button to answer: the button opens a bar of slots, a touched slot asks for
 * confirmation, and a confirmed use claims the menu's answer before a timer spends the item and
 * delivers it. Claiming first keeps the menu's other buttons from answering during the delay.
 * Callbacks that can arrive late check that the menu is still there before they use it.
 */
#include "overlays/battle/command_menus/focus_item_bar.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/menu_brief.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kButtonSize = 50;
constexpr double kButtonRightOfMain = 120;
constexpr double kUseDelayMs = 500;
constexpr int kUseChoice = 1;  // "Use" comes first, "Cancel" second
constexpr const char* kGearTutorial = "rules:gear:01";

// A missing or non-numeric count reads as 0, which slotTouched takes as used up. Fractions are cut
// toward zero, and a negative count comes back negative.
int usesLeft(const battle::UnitItem& item) {
  const auto it = item.fields.find("usable");
  // Records read from the tables may hold the count as 3.0.
  return it != item.fields.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

std::string field(const battle::UnitItem& item, const char* name) {
  const auto it = item.fields.find(name);
  return it != item.fields.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

void FocusItemBar::buildButton(platform::Group& row) {
  auto& button = menu_.assets().newImageRect(row, assets::AssetClass::Icons, "items", kButtonSize,
                                             kButtonSize);
  button.x = kButtonRightOfMain;
  button_ = platform::Ref<platform::DisplayObject>(button);
  // The button is drawn either way; without item use it returns before pressable(), so it gets no
  // touch handler here and open() is never reached from it.
  if (!menu_.hero().canItem()) {
    button.setFillColor(hexColor(colors::greyMid));
    button.blendMode = platform::BlendMode::Screen;
    return;
  }
  button.setFillColor(hexColor(colors::green));
  button.blendMode = platform::BlendMode::Add;
  menu_.controls().pressable(button, [this] { open(); });
}

void FocusItemBar::open() {
  platform::DisplayObject* button = button_.get();
  if (!button) return;
  menu_.controls().openBar(
      *button,
      BarContent{.fill =
                     [this](platform::Group& bar) {
                       menu_.hero().renderItemList(
                           bar, [this](const ItemSlotTouch& touch) { slotTouched(touch); });
                     },
                 .firstOpen =
                     [this] {
                       Game* game = menu_.game();
                       if (!game || !game->doOnceTutorial(kGearTutorial)) return;
                       tellStory(menu_, menu_.hero().charId(), false,
                                 {"missionMenuFocus:10", "missionMenuFocus:20"});
                     }});
}

void FocusItemBar::slotTouched(const ItemSlotTouch& touch) {
  // Once the menu has answered the slots are as good as gone.
  if (!menu_.game() || menu_.commit().answered() || !touch.item) return;
  battle::UnitItem& item = *touch.item;
  // Only an exact 0 is refused, so an item with a count of -1 goes on to the prompt.
  if (usesLeft(item) == 0) {
    menu_.audio().play("playCancel");
    return;
  }
  menu_.audio().playClick();
  menu_.ui().select(field(item, "name") + "\n" + field(item, "description"), {"Use", "Cancel"},
                    [this, &item, visit = menu_.watch()](int choice) {
                      // The prompt may be answered after the menu has gone, so the visit is
                      // checked before `this` or `item` is used.
                      if (visit.alive() && choice == kUseChoice) use(item);
                    });
}

void FocusItemBar::use(battle::UnitItem& item) {
  // A second confirmed use stops here, so one menu never starts two timers or spends two items.
  if (!menu_.claimAnswer()) return;
  menu_.startTimer(kUseDelayMs, [this, &item](const platform::TimerEvent&) {
    menu_.audio().play("playCorrect");
    // A negative count never runs out.
    if (const int left = usesLeft(item); left > 0) item.fields["usable"] = left - 1;
    menu_.commit().removeTouches();
    menu_.deliverAnswer(true, platform::Json{{"itemId", item.id}, {"target", menu_.target().id()}});
  });
}

}  // namespace vostrel::overlays
