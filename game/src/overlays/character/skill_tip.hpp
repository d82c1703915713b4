#pragma once
// The tooltip of a skill's name on the sheet: while the name is pressed, a panel beside the
// finger with the skill's effect at its current rank and what triggers it (one boost kind's icon
// and "x streak", or the icons of every kind of the combo in its order). It closes when the
// finger lifts or leaves the name. The skill is read at each press, so a rank bought meanwhile
// shows its new effect.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "data/character_record.hpp"
#include "overlays/character/sheet_press_tip.hpp"
#include "platform/display/object.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr double kSkillTipWidth = 250;
inline constexpr double kSkillTipHeight = 70;
inline constexpr double kSkillTipBesideTouch = 150;
inline constexpr double kSkillTipAboveTouch = 40;
inline constexpr const char* kTriggerText = "Trigger:";
inline constexpr const char* kStreakText = "x streak";

// What the tip shows of a skill: its description and the boost kinds of its combo.
struct SkillTipFacts {
  std::string description;
  std::vector<int> combo;
};
SkillTipFacts skillTipFacts(const SkillTemplate& skill);

class SkillTip {
 public:
  using SkillSource = std::function<SkillTemplate()>;

  SkillTip(ui::Ui& ui, assets::AssetManager& assets, SkillSource skill);

  // The object's presses open the tip from now on.
  void attach(platform::DisplayObject& object) { press_.attach(object); }
  bool shown() const { return press_.shown(); }
  // The open panel's content; null while closed.
  platform::Group* content() const { return press_.content(); }
  void close() { press_.close(); }

 private:
  void fill(platform::Group& content) const;

  assets::AssetManager& assets_;
  SkillSource skill_;
  PressTip press_;  // last: its presses read the skill
};

}  // namespace vostrel::overlays
