#pragma once
// "menuTurfWarsTop": the Duvi Daru menu the home map's Duvi Daru bar opens. Three rows: the
// team confirmation in its ghost-team mode, the help page, and the ranking, shown but not open
// yet. Both screens it opens come back here when closed; it is built afresh at each showing.
#include <array>
#include <cstdint>
#include <string_view>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

inline constexpr const char* kDuviDaruMenuName = "menuTurfWarsTop";

struct DuviDaruMenuUses {
  OverlayContext context;
};

class DuviDaruMenuOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Duvi Daru";
  static constexpr const char* kGhostTeamText = "Assign Ghost Team Members";
  static constexpr const char* kHelpText = "What are the Duvi Daru?";
  static constexpr const char* kRankingText = "Duvi Daru Ranking [Coming Soon!]";
  static constexpr const char* kConfirmName = "menuMissionConfirm";
  static constexpr const char* kHelpName = "supportTurfWars";
  static constexpr int kFirstSlot = 1;

  explicit DuviDaruMenuOverlay(DuviDaruMenuUses uses);

  // The rows from the top: the ghost team, the help page, the ranking, at slots 1 to 3.
  const std::array<platform::Group*, 3>& rows() const { return rows_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Group& row(int slot, std::string_view label, std::uint32_t colour, RowClick onClick);

  DuviDaruMenuUses uses_;
  std::array<platform::Group*, 3> rows_{};
};

void registerDuviDaruMenu(nav::ScreenRegistry& screens, const DuviDaruMenuUses& uses);

}  // namespace vostrel::overlays
