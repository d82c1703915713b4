/*
 * Builds the drawn dialogs' shared parts and does the bookkeeping that closes them. open() shows
 * the shield, sizes a panel to its message and records a hold on the shield; labels, touch areas
 * and key traps are then added to the returned dialog. An answer, from a tap or a key, goes
 * through finish(), which lets only the first one pass, closes the window, and gives back the
 * traps and the hold. Holds are kept by shield name, so the shield is hidden once no live hold is
 * left under that name.
 */
#include "ui/dialog_panel.hpp"

#include <algorithm>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "util/patches_tags.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "ui/dialog_open.hpp"
#include "util/util_format.hpp"

namespace vostrel::ui {

// Strings are tested first so that they come out bare, without the quotes a JSON dump puts round
// them. Only lists and records get as far as the two dumps.
std::string messageText(const Message& message, bool dumpRecords, bool developerMode) {
  if (message.is_string()) return message.get<std::string>();
  if (message.is_null()) return "nil";
  if (message.is_boolean()) return message.get<bool>() ? "true" : "false";
  if (message.is_number()) return util::numberText(message.get<double>());
  if (dumpRecords) return util::dump({message}, developerMode);
  return message.dump();
}

std::uint64_t Dialogs::holdShield(std::string_view name, platform::Watch window) {
  shields_.showShield({.name = std::string(name)});
  // Numbers start at 1, so the 0 a fresh Open carries matches no hold.
  const std::uint64_t id = ++lastHold_;
  holds_[std::string(name)].push_back(Hold{id, std::move(window)});
  return id;
}

bool Dialogs::anyOpen() const {
  for (const auto& [name, holds] : holds_) {
    for (const Hold& hold : holds) {
      // An empty watch belongs to a device alert and counts until released. A hold whose window
      // has died is passed over here but stays listed until the next release under its name.
      if (hold.window.empty() || hold.window.alive()) return true;
    }
  }
  return false;
}

void Dialogs::releaseShield(std::string_view name, std::uint64_t hold) {
  const auto found = holds_.find(name);
  if (found == holds_.end()) return;
  std::vector<Hold>& holds = found->second;
  // Holds of windows that left unanswered are swept out along with the given one, or they would
  // keep the shield up. With holds 1 and 2 both live, releasing 1 leaves 2 and the shield stays.
  std::erase_if(holds, [hold](const Hold& h) {
    return h.id == hold || (!h.window.empty() && !h.window.alive());
  });
  if (!holds.empty()) return;  // another dialog of this kind is still open over the shield
  // The entry goes once its list is empty, so a second release under this name returns early
  // instead of hiding the shield again.
  holds_.erase(found);
  shields_.hideShield({.name = std::string(name)});
}

std::shared_ptr<Dialogs::Open> Dialogs::open(std::string_view shieldName, const std::string& text,
                                             double extraHeight, double messageY) {
  auto dialog = std::make_shared<Open>();
  dialog->shield = std::string(shieldName);
  shields_.showShield({.name = dialog->shield});  // first, so that it lies under the panel

  // Made first so that its height can size the panel.
  platform::Text& message = make<platform::Text>(
      services_.runtime.stage(), platform::TextOptions{.text = text,
                                                       .font = std::string(fonts().text),
                                                       .fontSize = 12,
                                                       .width = 300,
                                                       .align = platform::TextAlign::Center});
  dialog->messageHeight = message.height();
  ToolTip panel = showToolTip(
      services_, {.width = kDialogWidth, .height = dialog->messageHeight + extraHeight});
  // The text was made on the stage to be measured; this moves it into the panel, and messageY then
  // counts from the content's origin.
  panel.content.insert(message);
  message.y = messageY;
  dialog->window = panel.window;
  // The hold follows the window: one removed without an answer no longer keeps the shield.
  dialog->hold = holdShield(shieldName, panel.window.lifetime().watch());
  return dialog;
}

platform::Text& Dialogs::label(platform::Group& content, const std::string& text, double width,
                               double x, double y) {
  platform::Text& label =
      make<platform::Text>(content, platform::TextOptions{.text = text,
                                                          .font = std::string(fonts().text),
                                                          .fontSize = 16,
                                                          .width = width,
                                                          .align = platform::TextAlign::Center});
  label.x = x;
  label.y = y;
  label.setFillColor(hexColor(colors::yellow));
  return label;
}

Touchable Dialogs::halfArea(Open& dialog, bool left, std::function<void()> click) {
  platform::Group& content = dialog.window->content();
  // Measured before the new area joins the content. For a box 320 wide and 90 high with yMin -45,
  // each area is 156 x 90 at y 0, the left one reaching from -156 to 0.
  const platform::Bounds box = content.localBounds();
  platform::Rect& area = make<platform::Rect>(content, box.width() / 2 - 4, box.height());
  // Not drawn, yet still hit-testable, so the area takes touches without covering the labels.
  area.isVisible = false;
  area.isHitTestable = true;
  area.anchorX = left ? 1 : 0;  // the left one ends at the centre line, the right one starts there
  area.x = 0;
  area.y = box.yMin + box.height() / 2;
  return touchable(services_, area,
                   [alive = lifetime_.watch(),
                    click = std::move(click)](const platform::TouchEvent&) -> TouchAnswer {
                     if (alive.alive()) click();
                     return std::nullopt;
                   });
}

void Dialogs::trap(Open& dialog, TrapId id) { dialog.traps.push_back(id); }

bool Dialogs::finish(Open& dialog) {
  if (dialog.answered) return false;
  // Set before anything is closed, so that a call coming back here during the steps below is
  // turned away.
  dialog.answered = true;
  // A window taken away unanswered still answers a trapped key, which frees the keys again.
  if (ToolTipWindow* window = dialog.window.get()) {
    window->close();
    window->isClosed = true;
  }
  // Only our own traps: a dialog opened over this one keeps the keys it took.
  for (TrapId id : dialog.traps) services_.keys.releaseTrap(id);
  dialog.traps.clear();
  // Uses the hold's number, so another dialog of the same kind keeps its own hold.
  releaseShield(dialog.shield, dialog.hold);
  return true;
}

}  // namespace vostrel::ui
