#pragma once
// The attack menu's own pictures: the cover icon in the banner, the status blocks a finger on a
// portrait opens, the combo-boost panel and the combo counters, the blade preview and the skill
// list with its tool tips. Built step by step by AttackMenu in the frame's order.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "overlays/battle/command_menus/frame_look.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class AttackMenu;
class OverlayUnit;
struct AttackSkillView;

// One row of the skill list as built.
struct SkillRowLook {
  enum class Kind { Locked, Grey, Usable };
  Kind kind = Kind::Usable;
  platform::Ref<platform::Group> row;
  platform::Ref<platform::Rect> back;
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Image> icon;
  std::vector<platform::Ref<platform::Image>> combo;
};

class AttackMenuLook {
 public:
  explicit AttackMenuLook(AttackMenu& menu) : menu_(menu) {}
  ~AttackMenuLook();
  AttackMenuLook(const AttackMenuLook&) = delete;
  AttackMenuLook& operator=(const AttackMenuLook&) = delete;

  // --- built in this order
  void buildCoverIcon();       // in the banner, 60 above its origin
  void attachStatusBlocks();   // on the two true portraits
  void buildComboPanel();      // the four cells, then updateCombo()
  void updateCombo();          // the cells from a fresh combatExtra(target)
  void startComboCounters();   // one counter every 150 ms up to the target's combo count
  void buildBladePreview();    // fills the target's shield list; no preview without blades
  void tintFlankLine();        // the help strip's "Target is Flanked" in yellow
  void buildSkillList();       // one row per attack skill

  // --- what the tutorials and tests read
  // The cover image "shield_<ratio>" (the arrows point 10 below its place); null before it.
  platform::DisplayObject* coverIcon() const;
  // The target's combo count when the menu was built.
  int totalCount() const { return totalCount_; }
  // The blades of the mini-game before broken shields (min(shields, 5)).
  int bladeCount() const { return bladeCount_; }
  // The back of the last usable skill row; null when no row is usable.
  platform::DisplayObject* lastUsableRow() const;

  // The cover's touch area and the ratio's figure as shown.
  platform::DisplayObject* coverTouchArea() const { return coverTouch_.get(); }
  std::string coverText() const { return coverText_.shown(); }
  // The invisible touch area on the hero's or the target's true portrait.
  platform::DisplayObject* statusArea(bool hero) const {
    return (hero ? heroStatus_ : targetStatus_).get();
  }
  platform::Group* comboPanel() const { return comboPanel_.get(); }
  platform::Image* comboIcon(int kind) const;        // kind 1..4, or null
  std::string comboNumber(int kind) const;           // as shown
  platform::DisplayObject* comboNumberObject(int kind) const;
  // The counters still on screen, oldest first, and the words of one.
  std::vector<platform::Group*> counters() const;
  std::string counterText(const platform::Group& counter) const;
  // The preview's icons in the table's order; empty without blades.
  const std::vector<platform::Ref<platform::Image>>& bladeIcons() const { return blades_; }
  const std::vector<SkillRowLook>& skillRows() const { return rows_; }

 private:
  struct Counter {
    platform::Ref<platform::Group> group;
    CalculatorText shadow, face;
  };
  struct StatusState;

  void showCounter(int i);
  // Each cell's number from the record's combo boosts (0 for a kind it lacks).
  std::map<int, int> writeComboNumbers();
  void attachStatusArea(platform::Group* portrait, const OverlayUnit& unit, bool hero);
  void addSkillRow(std::size_t a, const AttackSkillView& skill);

  AttackMenu& menu_;
  int totalCount_ = 0;
  int bladeCount_ = 0;
  platform::Ref<platform::Image> cover_;
  platform::Ref<platform::Rect> coverTouch_;
  CalculatorText coverText_;
  platform::Ref<platform::Rect> heroStatus_, targetStatus_;
  std::shared_ptr<StatusState> status_;
  platform::Ref<platform::Group> comboPanel_;
  std::array<FrameLook::BoostCell, 4> comboCells_{};
  std::vector<Counter> counters_;
  std::vector<platform::Ref<platform::Image>> blades_;
  std::vector<SkillRowLook> rows_;
  platform::Ref<platform::Rect> lastUsable_;
};

}  // namespace vostrel::overlays
