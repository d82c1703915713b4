#pragma once
// "menuMissionSelectMission" {arc}: the missions of one arc the arc list found playable, new ones
// first, under the arc's hint when it has one. A row's tap cross-fades to the team confirmation
// with that mission; coming back builds the list again from the same arc, so it stays as it was
// until the arc list is opened afresh.
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMissionSelectName = "menuMissionSelectMission";

struct MissionSelectUses {
  OverlayContext context;
};

class MissionSelectOverlay : public Overlay {
 public:
  static constexpr const char* kConfirmName = "menuMissionConfirm";
  static constexpr int kHintSlot = 0;
  static constexpr int kFirstMissionSlot = 1;

  explicit MissionSelectOverlay(MissionSelectUses uses);

  // The missions listed, in row order.
  const platform::Json& missions() const { return missions_; }
  // The hint's row, when the arc has a hint.
  platform::Group* hintRow() const { return hintRow_; }
  // The mission rows from the top, one a slot from slot 1 on.
  const std::vector<platform::Group*>& rows() const { return rows_; }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  void buildHintRow(const platform::Json& arc);
  void buildMissionRow(const platform::Json& mission, int slot);

  MissionSelectUses uses_;
  platform::Json missions_ = platform::Json::array();
  platform::Group* hintRow_ = nullptr;
  std::vector<platform::Group*> rows_;
};

void registerMissionSelect(nav::ScreenRegistry& screens, const MissionSelectUses& uses);

}  // namespace vostrel::overlays
