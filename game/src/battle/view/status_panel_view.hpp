#pragma once
// The status panel on the display: the panel at the bottom left (background, portrait, the four
// stat lines and the HP gauge) that slides in from the left, and the status block, a tool tip
// at the bottom right with the unit's name, kind, team and statuses. The texts come from
// status_texts; the panel's rules decide when each is shown.
#include <functional>
#include <memory>
#include <optional>

#include "battle/control/status_panel.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/tween.hpp"
#include "ui/ui.hpp"

namespace vostrel::battle {

struct StatusPanelLook {
  platform::Bounds visible;  // the visible screen in content units
  // The mission's leader (the team's first slot) glows and carries " [LEADER]".
  std::function<bool(const Character&)> isLeader{};
  // The unit's status portrait, built into the group; nothing drawn without it.
  std::function<void(const Character&, platform::Group&)> portrait{};
  bool devViewStats = false;
};

class StatusPanelDisplay final : public StatusPanelView {
 public:
  static constexpr double kBlockWidth = 180;
  static constexpr double kGaugeWidth = 240;
  static constexpr double kHiddenOffset = 300;

  StatusPanelDisplay(ui::Ui& ui, platform::Tweens& tweens, platform::Group& group,
                     StatusPanelLook look);
  ~StatusPanelDisplay() override;
  StatusPanelDisplay(const StatusPanelDisplay&) = delete;
  StatusPanelDisplay& operator=(const StatusPanelDisplay&) = delete;

  StatusBlockClose openBlock(Character& unit, const StatusOptions& options) override;
  void drawPanel(Character& unit) override;
  void slideIn(Completion arrived) override;
  void slideOut(Completion gone) override;

  platform::Group* panel() const { return panel_.get(); }
  // The block opened last, while it is on screen.
  ui::ToolTipWindow* block() const { return block_.get(); }
  double restingX() const { return look_.visible.xMin; }

 private:
  void slideTo(double x, Completion done);
  void addStatLines(const Character& unit, platform::Group& content);
  void addGauge(const Character& unit, platform::Group& content);

  ui::Ui& ui_;
  platform::Tweens& tweens_;
  StatusPanelLook look_;
  platform::Ref<platform::Group> panel_;
  platform::Ref<platform::Group> content_;
  platform::Ref<ui::ToolTipWindow> block_;
  Completion sliding_;  // the running slide's completion, ended at once by the next slide
};

// The scene's `statusView` and `status`: the group above the input shield, its display and the
// rules over it.
struct StatusPanelHud {
  platform::Group* view = nullptr;
  std::unique_ptr<StatusPanelDisplay> display;
  std::unique_ptr<StatusPanel> control;
};
StatusPanelHud drawStatus(ui::Ui& ui, platform::Tweens& tweens, platform::Group& parent,
                          StatusPanelHost& host, StatusPanelLook look);

}  // namespace vostrel::battle
