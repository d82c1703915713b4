#pragma once
// "missionMenuAttack": the command menu of a hero's turn over an enemy or an object it can
// reach with an attack. Beyond the frame it shows what decides the attack (the target's cover,
// its flank, the combo it has taken, the blades of the mini-game, the combo boosts, the hero's
// attack skills) and drives the first attacks' tutorials. Its attack hands the menu's record
// over to "missionMinigame", whose result answers the opener; else it answers {interaction}
// (a bar button), true (the board costs the turn) or false (cancel).
#include <utility>

#include "overlays/battle/command_menus/attack_menu_look.hpp"
#include "overlays/battle/command_menus/attack_tutorials.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMinigameOverlay = "missionMinigame";

class AttackMenu : public CommandMenuFrame {
 public:
  explicit AttackMenu(CommandMenuUses uses) : CommandMenuFrame(std::move(uses), kAttackVariant) {}

  // The hate rule: under Hate the hero may attack only the unit that caused it.
  bool hateAllows() const;
  AttackMenuLook& attackLook() { return attackLook_; }
  const AttackMenuLook& attackLook() const { return attackLook_; }
  AttackTutorials& tutorials() { return tutorials_; }

  // Hands the menu's own record to the mini-game, its `isTutorial` as the menu was built with
  // (the Game's tutorial mode) or true after a tutorial. False when the menu has answered
  // already.
  bool handToMinigame(bool afterTutorial);

 protected:
  void buildOverBanner() override;  // the cover icon
  void buildContent() override;     // status blocks, combo panel and counters, blade preview
  std::string helpText() const override;
  void buildUnderHelp() override;   // the flank line's tint, the skill list
  MainAction mainAction() const override;
  void accept(bool warned) override;
  void runTutorials() override;

 private:
  AttackMenuLook attackLook_{*this};
  AttackTutorials tutorials_{*this};
};

}  // namespace vostrel::overlays
