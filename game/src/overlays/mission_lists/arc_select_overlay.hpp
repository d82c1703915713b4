#pragma once
// "menuMissionSelectArc" {kind}: the arcs of one kind the player can play now, each row opening
// its mission list in this list's place. The story list ("normal") begins with a row to the
// special arcs; every list ends with the mission shop. Built afresh from the Game at each
// showing; the time left of an arc is read once, then.
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/json.hpp"
#include "text/kit.hpp"

namespace vostrel::overlays {

inline constexpr const char* kArcSelectName = "menuMissionSelectArc";

struct ArcSelectUses {
  OverlayContext context;
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker; none: no story bits
};

class ArcSelectOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Missions";
  static constexpr const char* kTodayText = "Today's Missions";
  static constexpr const char* kMoreText = "Get More Missions!";
  static constexpr const char* kMissionListName = "menuMissionSelectMission";
  static constexpr const char* kShopName = "menuMissionShop";

  explicit ArcSelectOverlay(ArcSelectUses uses);

  // The arcs listed, in row order.
  const platform::Json& arcs() const { return arcs_; }
  // The rows from the top; each is a list slot from slot 1 on.
  const std::vector<platform::Group*>& rows() const { return rows_; }

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;

 private:
  void buildRows(const std::string& kind);
  platform::Group& fixedRow(const std::string& label, RowClick onClick);
  platform::Group& arcRow(const platform::Json& arc, std::int64_t now);
  platform::Group& row(platform::DisplayObject& left, platform::DisplayObject& banner,
                       RowClick onClick);
  platform::DisplayObject& banner(const platform::Json& arcId);
  void openArc(const platform::Json& arc);
  void startTutorials();

  ArcSelectUses uses_;
  platform::Json arcs_ = platform::Json::array();
  std::vector<platform::Group*> rows_;
};

void registerArcSelect(nav::ScreenRegistry& screens, const ArcSelectUses& uses);

}  // namespace vostrel::overlays
