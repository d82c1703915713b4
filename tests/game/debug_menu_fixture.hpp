#pragma once
// The running game on the home map with the debug menu its arrival started: the controller,
// its entries by level and label, values typed into an entry as the input level hands them
// over, and the overlay "debugMenu" as the "D" button opens it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dev/debug_menu/debug_menu_ctrl.hpp"
#include "dev/debug_menu/debug_menu_overlay.hpp"
#include "dev/debug_menu/typed_value.hpp"
#include "platform/json.hpp"
#include "support/screen_rig.hpp"
#include "support/stage_text.hpp"

namespace vostrel::app::testing {

class DebugMenuFixture : public ::testing::Test {
 protected:
  using Json = platform::Json;

  // With these environment variables besides the seed (VOSTREL_DEV_HERO_AI, ...).
  explicit DebugMenuFixture(std::map<std::string, std::string, std::less<>> variables = {})
      : rig(withTheMenu(std::move(variables))) {
    rig.start();
    rig.settle();
  }

  // Rigs leave the "D" button off; these tests are about it.
  static std::map<std::string, std::string, std::less<>> withTheMenu(
      std::map<std::string, std::string, std::less<>> variables) {
    variables.emplace("VOSTREL_DEV_MENU", "true");
    return variables;
  }

  dev::DebugMenu& menu() { return dynamic_cast<dev::DebugMenu&>(rig.root.debugMenu()); }
  const DevSwitches& switches() { return rig.root.currentInfo().switches; }
  Game& game() { return rig.game(); }

  const dev::DebugMenuEntry& entry(const dev::LevelKey& level, const std::string& label) {
    const dev::DebugMenuEntry* found = menu().findEntry(level, label);
    if (!found) throw std::runtime_error("no entry \"" + label + "\"");
    return *found;
  }
  // The text typed and submitted on the entry's input level.
  void typeInto(const dev::LevelKey& level, const std::string& label, const std::string& text) {
    entry(level, label).options.childCallback(dev::typedValue(text));
  }
  // What the entry's row shows at the right now.
  std::string shown(const dev::LevelKey& level, const std::string& label) {
    const dev::DebugMenuEntry& row = entry(level, label);
    return row.options.valueFunction ? dev::shownText(row.options.valueFunction()) : "";
  }
  void tapRow(const dev::LevelKey& level, const std::string& label) {
    entry(level, label).options.listener();
  }
  std::vector<std::string> labels(const dev::LevelKey& level) {
    std::vector<std::string> found;
    for (const dev::DebugMenuEntry& row : menu().getMenuList(level)) found.push_back(row.text1);
    return found;
  }

  // The overlay shown, when it is the debug menu.
  dev::DebugMenuOverlay* overlay() {
    return dynamic_cast<dev::DebugMenuOverlay*>(rig.root.scenes().overlay());
  }
  void openMenu() {
    ASSERT_NE(menu().button(), nullptr);
    rig.tap(*menu().button());
    rig.settle();
  }
  // The drawn row of that label on the level shown.
  const dev::DebugMenuOverlay::ShownRow* drawnRow(const std::string& label) {
    dev::DebugMenuOverlay* shownLevel = overlay();
    if (!shownLevel) return nullptr;
    for (const auto& row : shownLevel->rows()) {
      if (row.entry.text1 == label) return &row;
    }
    return nullptr;
  }
  void tapDrawn(const std::string& label) {
    const auto* row = drawnRow(label);
    ASSERT_NE(row, nullptr) << label;
    rig.tap(*row->bar);
    rig.settle();
  }
  // Every text the stage shows.
  bool showsText(const std::string& words) {
    return platform::testing::showsText(rig.runtime.stage(), words);
  }
  // Typed into the input level's field from empty, and the enter key.
  void typeInField(const std::string& text) {
    ui::TextEntry* field = overlay() ? overlay()->entry() : nullptr;
    ASSERT_NE(field, nullptr);
    field->focus();
    while (!field->text().empty()) {
      rig.runtime.events().dispatchKey("deleteBack", platform::KeyPhase::Down);
      rig.runtime.events().dispatchKey("deleteBack", platform::KeyPhase::Up);
    }
    rig.runtime.events().textInput.emit(platform::TextInputEvent{text});
    rig.runtime.stepFrames();
    rig.pressEnter();
    rig.settle();
  }

  ScreenRig rig;
};

}  // namespace vostrel::app::testing
