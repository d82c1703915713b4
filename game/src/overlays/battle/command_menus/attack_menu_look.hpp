#pragma once
// The attack menu's own pictures: the cover icon in the banner, the status blocks a finger on a
// portrait opens, the combo-boost panel and the combo counters, the blade preview and the skill
// list with its tool tips. Built step by step by AttackMenu in the frame's order.
#include <memory>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class AttackMenu;

class AttackMenuLook {
 public:
  explicit AttackMenuLook(AttackMenu& menu) : menu_(menu) {}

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

 private:
  AttackMenu& menu_;
  int totalCount_ = 0;
  int bladeCount_ = 0;
};

}  // namespace vostrel::overlays
