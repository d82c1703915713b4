#pragma once
// The attack menu's tutorials: the accept step's seven branches (the first attacks' story bits,
// cards and arrows, then the hand-off to the mini-game, or the forced board-damage check), and
// the opening's hint arrows, the interactions hint and the boss chain. Each chain runs as one
// sequence of steps that goes with the menu.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/steps.hpp"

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
  // A sequence of `steps` tied to the menu's visit, not yet started; it goes no further once the
  // menu has answered (or, with Until::Committed, committed).
  enum class Until { Answered, Committed };
  platform::Steps& chain(Until until, std::vector<platform::Step> steps);
  // "menuMissionAttack:<number>", the menu's text keys.
  static std::string textKey(int number);
  // The steps a chain is made of.
  platform::Step story(std::vector<std::string> keys) const;
  platform::Step cards(std::string type) const;
  struct Pointing {
    bool transparent = false;  // without dimming
    bool invert = false;       // mirrored
  };
  // At a point in content units.
  platform::Step arrowAt(platform::Point at, std::string key, Pointing how) const;
  // Where the anchors lie, in content units; none when the menu has no such anchor.
  std::optional<platform::Point> placeOf(const platform::DisplayObject* anchor) const;
  std::optional<platform::Point> lastUsableRowAt() const;

  // A tutorial branch of the accept: the main action fades away, the chain runs, and the
  // mini-game is played as a tutorial.
  void tutorialBranch(std::vector<platform::Step> steps);
  std::vector<platform::Step> coverAndBladesSteps() const;
  std::vector<platform::Step> skillRowSteps() const;

  // The opening's parts, each asking its tutorial flag when its turn comes.
  void hintArrow(platform::StepDone done);
  void interactionsHint(platform::StepDone done);
  void bossChain(platform::StepDone done);
  std::vector<platform::Step> bossSteps() const;

  AttackMenu& menu_;
  std::vector<std::unique_ptr<platform::Steps>> chains_;
};

}  // namespace vostrel::overlays
