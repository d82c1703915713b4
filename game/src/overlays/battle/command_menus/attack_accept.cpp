// The attack's accept step: the first attacks' tutorials, the forced board-damage check and
// the hand-off to the mini-game.
#include <string>
#include <utility>

#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kButtonFadeMs = 500;
constexpr double kCoverArrowBelow = 10;
constexpr double kBladesAboveBanner = 90;
constexpr double kRowArrowRight = 110;
constexpr double kRowArrowAbove = 15;

}  // namespace

void AttackTutorials::accept() {
  Game* game = menu_.game();
  if (!game) return;
  if (game->doOnceTutorial("rules:attack:01")) {
    return tutorialBranch({story({textKey(10)}), cards("minigameA")});
  }
  if (game->doOnceTutorial("rules:attack:02")) {
    return tutorialBranch({story({textKey(20)}), cards("minigameD")});
  }
  if (game->doOnceTutorial("rules:attack:03")) {
    return tutorialBranch({story({textKey(30)}), cards("minigameB")});
  }
  if (menu_.attackLook().bladeCount() > 0 && game->doOnceTutorial("rules:attack:04")) {
    return tutorialBranch({story({textKey(40), textKey(50)}), cards("minigameC")});
  }
  if (!game->needsTutorial("rules:attack:04") && game->doOnceTutorial("rules:attack:05")) {
    return tutorialBranch(coverAndBladesSteps());
  }
  if (!game->needsTutorial("rules:attack:05") && game->doOnceTutorial("rules:attack:06")) {
    return tutorialBranch(skillRowSteps());
  }
  // No tutorial: a trap that costs the turn answers at once; the opener skips the action.
  if (menu_.hero().willGetBoardDamage(true).losesTurn) {
    menu_.answer(true);
    return;
  }
  menu_.handToMinigame(false);
}

void AttackTutorials::tutorialBranch(std::vector<platform::Step> steps) {
  if (platform::DisplayObject* button = menu_.controls().mainButton()) {
    // In place of the press burst's growth: the button goes while the tutorial talks.
    menu_.runtime().tweens().cancel(*button);
    menu_.tweenTo(*button,
                  {{platform::Property::XScale, 1},
                   {platform::Property::YScale, 1},
                   {platform::Property::Alpha, 0}},
                  {.time = kButtonFadeMs});
  }
  chain(Until::Answered, std::move(steps)).start([this] { menu_.handToMinigame(true); });
}

std::vector<platform::Step> AttackTutorials::coverAndBladesSteps() const {
  std::vector<platform::Step> steps{story({textKey(250)})};
  if (const auto cover = placeOf(menu_.attackLook().coverIcon())) {
    steps.push_back(arrowAt({cover->x, cover->y + kCoverArrowBelow}, textKey(251), {.invert = true}));
  }
  steps.push_back(story({textKey(260)}));
  const MenuLayout& at = menu_.layout();
  steps.push_back(
      arrowAt({at.centre, at.bannerY - kBladesAboveBanner}, textKey(270), {.invert = true}));
  steps.push_back(story({textKey(290)}));
  return steps;
}

std::vector<platform::Step> AttackTutorials::skillRowSteps() const {
  std::vector<platform::Step> steps{story({textKey(60), textKey(70)})};
  // Without a usable row there is nothing to point at; the story still stands.
  if (const auto row = lastUsableRowAt()) {
    steps.push_back(arrowAt({row->x + kRowArrowRight, row->y - kRowArrowAbove}, textKey(80), {}));
  }
  return steps;
}

}  // namespace vostrel::overlays
