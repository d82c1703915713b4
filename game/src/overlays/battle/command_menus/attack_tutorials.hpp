#pragma once
// The attack menu's tutorials: the accept step's seven branches (the first attacks' story bits,
// cards and arrows, then the hand-off to the mini-game, or the forced board-damage check), and
// the opening's hint arrows, the interactions hint and the boss chain. Each chain runs as one
// sequence of steps that goes with the menu.
namespace vostrel::overlays {

class AttackMenu;

class AttackTutorials {
 public:
  explicit AttackTutorials(AttackMenu& menu) : menu_(menu) {}

  // The main action after its press burst: the first branch that holds.
  void accept();
  // After the button row: the hints and the boss chain.
  void opening();

 private:
  AttackMenu& menu_;
};

}  // namespace vostrel::overlays
