#pragma once
// "supportTop": the info menu Game Settings opens. Its rows lead to the site's news and help
// pages, the store, the game's site, the intro film, the credits and the login-bonus calendar;
// opened during a battle (fromMission) it lists the three pages only. A page or the calendar
// opens in place of the menu and brings it back, built afresh, when closed. Hands no result
// back.
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/support/info_rows.hpp"
#include "platform/display/group.hpp"

namespace vostrel::overlays {

struct InfoMenuUses {
  OverlayContext context;
};

class InfoMenuOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Info Top";
  static constexpr const char* kBackdropIcon = "info";
  static constexpr int kFirstSlot = 1;

  explicit InfoMenuOverlay(InfoMenuUses uses);

  // The rows from the top, each with the row it shows.
  struct ShownRow {
    InfoRow row;
    platform::Group* bar = nullptr;
  };
  const std::vector<ShownRow>& rows() const { return rows_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Group& buildRow(int slot, const InfoRow& row);
  void tapRow(const InfoRow& row);

  InfoMenuUses uses_;
  std::vector<ShownRow> rows_;
};

void registerInfoMenu(nav::ScreenRegistry& screens, const InfoMenuUses& uses);

}  // namespace vostrel::overlays
