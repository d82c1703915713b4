#pragma once
// Driving a screen by what it says, as a player reads it: a tap on the one shown text that reads
// some words, and the open dialog answered through the button that bears a label. When no text
// or more than one matches, nothing is tapped and the running test fails with a message that
// lists what the screen (or the dialog) shows instead; the call then answers false, so a test
// can stop there (ASSERT_TRUE(tapText(rig, "OK"))).
//
// Shown means drawn (visible and not transparent, down from the stage) with its centre on the
// screen: a text scrolled away, faded out or left under a hidden group does not count.
//
// For the game's tests only (it builds the game's modules).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "support/screen_rig.hpp"
#include "support/stage_text.hpp"
#include "ui/tooltip.hpp"

namespace vostrel::app::testing {

namespace screen_text_detail {

inline std::string quotedList(const std::vector<const platform::Text*>& texts) {
  if (texts.empty()) return "nothing";
  std::string list;
  for (const platform::Text* text : texts) {
    if (!list.empty()) list += ", ";
    list += "\"" + text->text() + "\"";
  }
  return list;
}

// Every drawn open dialog window under `object`, in drawing order (the last on top).
inline void collectOpenWindows(const platform::DisplayObject& object,
                               std::vector<const ui::ToolTipWindow*>& into) {
  if (!object.isVisible || object.alpha <= 0) return;
  if (const auto* window = dynamic_cast<const ui::ToolTipWindow*>(&object)) {
    if (!window->removed() && !window->closing() && !window->isClosed) into.push_back(window);
  }
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) collectOpenWindows(group->child(k), into);
  }
}

}  // namespace screen_text_detail

// The texts drawn under `root` whose centre lies on `screen`, in drawing order.
inline std::vector<const platform::Text*> textsOnScreen(const platform::DisplayObject& root,
                                                        const platform::Bounds& screen) {
  std::vector<const platform::Text*> shown;
  for (const platform::Text* text : platform::testing::drawnTexts(root)) {
    if (screen.contains(text->contentBounds().centre())) shown.push_back(text);
  }
  return shown;
}

// What the failures call the texts looked through: "shown text" / "shown texts".
struct TextsNamed {
  std::string_view one;
  std::string_view many;
};
inline constexpr TextsNamed kShownTexts{"shown text", "shown texts"};
inline constexpr TextsNamed kDialogTexts{"text of the open dialog", "texts of the open dialog"};

// Of `shown`, the one text that reads `words`, into `picked` (null when there is not one).
inline ::testing::AssertionResult pickText(const std::vector<const platform::Text*>& shown,
                                           const std::string& words, TextsNamed what,
                                           const platform::Text*& picked) {
  std::vector<const platform::Text*> matches;
  for (const platform::Text* text : shown) {
    if (text->text() == words) matches.push_back(text);
  }
  if (matches.size() == 1) {
    picked = matches.front();
    return ::testing::AssertionSuccess();
  }
  picked = nullptr;
  const std::string count =
      matches.empty() ? "no " + std::string(what.one) + " reads"
                      : std::to_string(matches.size()) + " " + std::string(what.many) + " read";
  return ::testing::AssertionFailure() << count << " \"" << words
                                       << "\"; shown: " << screen_text_detail::quotedList(shown);
}

// Taps the centre of the one shown text that reads `text`.
inline bool tapText(ScreenRig& rig, const std::string& text) {
  const platform::Text* picked = nullptr;
  const ::testing::AssertionResult found =
      pickText(textsOnScreen(rig.runtime.stage(), rig.runtime.screenBounds()), text,
               kShownTexts, picked);
  if (!found) {
    ADD_FAILURE() << found.message();
    return false;
  }
  rig.tap(*picked);
  return true;
}

// The dialog the player answers now (alert, confirm or select): the topmost open dialog
// window; null when no dialog waits for an answer.
inline const ui::ToolTipWindow* openDialogWindow(ScreenRig& rig) {
  if (!rig.root.ui().dialogs().anyOpen()) return nullptr;
  std::vector<const ui::ToolTipWindow*> windows;
  screen_text_detail::collectOpenWindows(rig.runtime.stage(), windows);
  return windows.empty() ? nullptr : windows.back();
}

// Presses the button of the open dialog whose label is `label`, as a finger on it does. Device
// alerts (the ones too long to draw) are not drawn dialogs: pressEnter answers those.
inline bool answerDialog(ScreenRig& rig, const std::string& label) {
  const ui::ToolTipWindow* window = openDialogWindow(rig);
  if (!window) {
    ADD_FAILURE() << "no dialog is open to answer \"" << label << "\"; shown: "
                  << screen_text_detail::quotedList(
                         textsOnScreen(rig.runtime.stage(), rig.runtime.screenBounds()));
    return false;
  }
  const platform::Text* picked = nullptr;
  const ::testing::AssertionResult found =
      pickText(textsOnScreen(*window, rig.runtime.screenBounds()), label,
               kDialogTexts, picked);
  if (!found) {
    ADD_FAILURE() << found.message();
    return false;
  }
  rig.tap(*picked);
  return true;
}

}  // namespace vostrel::app::testing
