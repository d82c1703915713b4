/*
 * Supplies the attack-specific steps that the frame's createScene calls between its own, from the
 * banner's cover to the tutorials, and sends the main action through those tutorials instead of
 * the frame's plain answer.
 */
#include "overlays/battle/command_menus/attack_menu.hpp"

#include <string>

namespace vostrel::overlays {

// The ids are compared only under Hate; otherwise any target passes.
bool AttackMenu::hateAllows() const {
  if (!hero().isHate()) return true;
  return hero().hateSourceId() == target().id();
}

bool AttackMenu::handToMinigame(bool afterTutorial) {
  // A tutorial's mini-game runs without its clock.
  return handOver(kMinigameOverlay, afterTutorial ? platform::Json{{"isTutorial", true}}
                                                  : platform::Json::object());
}

// Written into the shared record, so a later handToMinigame(false), which adds no field, still
// carries this value along.
void AttackMenu::buildOverBanner() {
  if (Game* opener = game(); opener && overlayParams()) {
    overlayParams()->data["isTutorial"] = opener->isTutorialMode();
  }
  attackLook_.buildCoverIcon();
}

void AttackMenu::buildContent() {
  attackLook_.attachStatusBlocks();
  attackLook_.buildComboPanel();
  attackLook_.startComboCounters();
  attackLook_.buildBladePreview();
}

std::string AttackMenu::helpText() const {
  // Shown without the text lookup.
  return extra().targetFlankList.empty() ? "Target is not Flanked" : "Target is Flanked";
}

void AttackMenu::buildUnderHelp() {
  attackLook_.tintFlankLine();
  attackLook_.buildSkillList();
}

// Under Hate the button is disabled for every target but the source, even when the hero can
// attack.
MainAction AttackMenu::mainAction() const {
  return {.image = "attack-button", .enabled = hero().canAttack() && hateAllows()};
}

void AttackMenu::accept(bool /*warned*/) { tutorials_.accept(); }

void AttackMenu::runTutorials() { tutorials_.opening(); }

}  // namespace vostrel::overlays
