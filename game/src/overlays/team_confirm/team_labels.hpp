#pragma once
// The words over the team: with a mission its name and, under it, the danger class and the
// team rating, once in grey and once over it in the danger's colour, the coloured copy pulsing
// for ever; for the ghost team one yellow line with the rating in the same place. And at the
// lower left the leader's bonus: the boost icon, its label in the boost's colour, and while the
// icon is pressed a tool tip that says what it is.
#include <optional>
#include <string>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/tween.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

struct TeamLabels {
  platform::Ref<platform::Text> mission;     // "MISSION:" and the name
  platform::Ref<platform::Text> classGrey;   // the class and rating, grey
  platform::Ref<platform::Text> classPulse;  // the same in the danger's colour
  platform::Ref<platform::Text> ghost;       // the ghost team's rating line
  double classTop = 0;  // the top of the class label (or the ghost line), in content units
};

struct MissionLabelFacts {
  std::string name;
  int danger = 0;
  int rating = 0;
};

TeamLabels buildMissionLabels(platform::Group& parent, platform::Tweens& tweens,
                              const MissionLabelFacts& facts);
TeamLabels buildGhostLabel(platform::Group& parent, int rating);

// The leader's bonus boost icon with its label; the tool tip follows the press on the icon.
class LeaderBonus {
 public:
  LeaderBonus(platform::Group& parent, assets::AssetManager& assets, ui::Ui& ui, int boostKind);
  ~LeaderBonus();
  LeaderBonus(const LeaderBonus&) = delete;
  LeaderBonus& operator=(const LeaderBonus&) = delete;

  platform::DisplayObject* icon() const { return icon_.get(); }
  platform::Text* label() const { return label_.get(); }
  bool tipShown() const { return tip_.has_value(); }
  void closeTip();

 private:
  bool touched(const platform::TouchEvent& event);

  ui::Ui& ui_;
  platform::Ref<platform::DisplayObject> icon_;
  platform::Ref<platform::Text> label_;
  std::optional<ui::ToolTip> tip_;
};

}  // namespace vostrel::overlays
