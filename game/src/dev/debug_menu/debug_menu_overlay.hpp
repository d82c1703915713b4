#pragma once
// "debugMenu": one level of the debug menu's tree, drawn when the overlay opens. Every row
// shows its label and, at the right, its entry's value at that moment; a row opening a level
// opens it in this overlay's place, so closing that level draws this one again with fresh
// values. The input level holds the one text field, pre-filled with the edited entry's value;
// each submission hands the typed value to that entry and leaves the field as typed.
//
// Parameters: `parent`, the level's key (null: the top level); for the input level `editing`
// ({parent, label} of the entry typed for) and `inputFiledText`. Hands nothing back.
#include <memory>
#include <string>
#include <vector>

#include "dev/debug_menu/debug_menu_ctrl.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"
#include "ui/layout.hpp"
#include "ui/text_entry.hpp"

namespace vostrel::dev {

struct DebugMenuOverlayUses {
  overlays::OverlayContext context;
  DebugMenu& menu;
};

class DebugMenuOverlay : public overlays::Overlay {
 public:
  static constexpr const char* kTitle = "DEBUG MENU";
  static constexpr double kRowGap = 32;
  static constexpr double kFirstRowY = ui::getVerticleSlot(1);  // below the title bar
  static constexpr double kFieldWidth = 200, kFieldHeight = 20, kFieldSize = 14;

  explicit DebugMenuOverlay(DebugMenuOverlayUses uses);

  // The rows drawn, from the top, with the entry each shows.
  struct ShownRow {
    DebugMenuEntry entry;
    platform::Group* bar = nullptr;
  };
  const std::vector<ShownRow>& rows() const { return rows_; }
  ui::TextEntry* entry() const { return field_.get(); }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  void drawWatermark();
  platform::Group& drawRow(double y, const DebugMenuEntry& entry);
  void drawField(double y, const platform::Json& data);
  void tapRow(const DebugMenuEntry& entry);
  void handOver(const std::string& text);

  DebugMenuOverlayUses uses_;
  std::vector<ShownRow> rows_;
  std::unique_ptr<ui::TextEntry> field_;
  LevelKey editingParent_;
  std::string editingLabel_;
};

// Registers "debugMenu" for the tree of `menu`.
void registerDebugMenu(nav::ScreenRegistry& screens, const DebugMenuOverlayUses& uses);

}  // namespace vostrel::dev
