#pragma once
// The top-right badge of the revive menu: the icon of the acting unit's own boost kind on a
// shadow. A finger down on it opens a tool tip beside the finger, "This Hunter's bonus
// boost."; lifting it, or leaving the icon, closes the tip.
#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "ui/tooltip.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kReviveBoostTip = "This Hunter's bonus boost.";

class ReviveBoostBadge {
 public:
  // Builds nothing for a kind that is no boost.
  ReviveBoostBadge(ui::Ui& ui, assets::AssetManager& assets, platform::Group& view,
                   platform::Bounds screen, int kind);
  ReviveBoostBadge(const ReviveBoostBadge&) = delete;
  ReviveBoostBadge& operator=(const ReviveBoostBadge&) = delete;
  ~ReviveBoostBadge();

  platform::Image* icon() const { return icon_.get(); }
  // The open tip, or null.
  ui::ToolTipWindow* tip() const { return tip_.get(); }
  // At the menu's exit: a tip whose finger never lifted goes with the menu.
  void clear();

 private:
  void open(platform::Point finger);
  void close();

  ui::Ui& ui_;
  platform::Bounds screen_;
  platform::Ref<platform::Image> icon_;
  platform::Ref<ui::ToolTipWindow> tip_;
  ui::Touchable press_;
};

}  // namespace vostrel::overlays
