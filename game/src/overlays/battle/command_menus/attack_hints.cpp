// The attack menu's opening: the hint arrows, the interactions hint and the boss chain. They
// run one after another, each asking its tutorial flag when its turn comes, so a menu that
// commits during one leaves the later ones for another opening.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/defines_progress.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kBossShield = "agency:rankup:01";
constexpr double kHintAboveButton = 25;
constexpr int kComboHintAbove = 2;  // combo counts above it call for the counter's hint
constexpr double kComboArrowLeftOfRight = 100;
constexpr double kComboArrowAboveRow = 120;
constexpr double kArrowBelowIcon = 10;
constexpr double kArrowBelowStrip = 15;
constexpr double kArrowLeftOfPanel = 20;
constexpr double kArrowBelowPanel = 10;

}  // namespace

void AttackTutorials::opening() {
  if (!menu_.game()) return;
  chain(Until::Committed,
        {[this](platform::StepDone done) { hintArrow(std::move(done)); },
         [this](platform::StepDone done) { interactionsHint(std::move(done)); },
         [this](platform::StepDone done) { bossChain(std::move(done)); }})
      .start();
}

void AttackTutorials::hintArrow(platform::StepDone done) {
  Game* game = menu_.game();
  if (!game) return;
  const bool seen02 = !game->needsTutorial("rules:attack:02");
  const bool seen03 = !game->needsTutorial("rules:attack:03");
  const bool object = menu_.target().isObject();
  const FrameControls& controls = menu_.controls();
  const platform::DisplayObject* button = nullptr;
  int text = 0;
  if (seen02 && !seen03) {
    button = object ? controls.mainButton() : controls.cancelButton();
    text = object ? 100 : 110;
  } else if (!seen02 && object) {
    button = controls.cancelButton();
    text = 110;
  } else if (!seen03 && !object) {
    button = controls.mainButton();
    text = 100;
  } else if (menu_.attackLook().totalCount() > kComboHintAbove &&
             game->doOnceTutorial("rules:attack:07")) {
    std::vector<platform::Step> steps{story({textKey(300)})};
    // At the combo counter, 120 above the last usable skill row; no usable row, no arrow.
    if (const auto row = lastUsableRowAt()) {
      steps.push_back(arrowAt({menu_.layout().right - kComboArrowLeftOfRight,
                               row->y - kComboArrowAboveRow},
                              textKey(310), {.transparent = true, .invert = true}));
    }
    return chain(Until::Committed, std::move(steps)).start(done);
  }
  const auto at = placeOf(button);
  if (!at) return done();
  chain(Until::Committed,
        {arrowAt({at->x, at->y - kHintAboveButton}, textKey(text), {.transparent = true})})
      .start(done);
}

void AttackTutorials::interactionsHint(platform::StepDone done) {
  Game* game = menu_.game();
  if (!game) return;
  if (!game->isMissionCleared(C::MISSIONS::ASTRID_1) || !menu_.target().isObject() ||
      !game->doOnceTutorial("mission:interactions:01")) {
    return done();
  }
  const auto at = placeOf(menu_.controls().interactionButton());
  if (!at) return done();
  chain(Until::Committed, {arrowAt({at->x, at->y + kArrowBelowIcon}, textKey(320), {})})
      .start(done);
}

void AttackTutorials::bossChain(platform::StepDone done) {
  Game* game = menu_.game();
  if (!game) return;
  if (!menu_.target().isBoss() || !game->doOnceTutorial("mission:boss:01")) return done();
  // In the menu's view, under the arrows, and gone with the menu should it close first.
  menu_.ui().showShield(&menu_.view(), {.name = kBossShield});
  chain(Until::Committed, bossSteps()).start([this, done] {
    menu_.ui().hideShield({.name = kBossShield});
    done();
  });
}

std::vector<platform::Step> AttackTutorials::bossSteps() const {
  std::vector<platform::Step> steps{story({textKey(120)})};
  const FrameLook& look = menu_.look();
  const auto moved = [](platform::Point at, double dx, double dy) {
    return platform::Point{at.x + dx, at.y + dy};
  };
  if (const auto leader = placeOf(look.leaderBoostIcon())) {
    steps.push_back(arrowAt(moved(*leader, 0, kArrowBelowIcon), textKey(130), {.invert = true}));
  }
  if (const auto agent = placeOf(look.agentBoostIcon())) {
    steps.push_back(arrowAt(moved(*agent, 0, kArrowBelowIcon), textKey(140), {.invert = true}));
  }
  // The strip's centre height is in the view's units, the screen's centre in content units.
  platform::Group& view = menu_.view();
  const double centreX = view.contentToLocal({menu_.layout().centre, 0}).x;
  const platform::Point strip = view.localToContent({centreX, look.supportStripCentre()});
  steps.push_back(arrowAt(moved(strip, 0, kArrowBelowStrip), textKey(150), {.invert = true}));
  if (look.boostPanel()) {
    const platform::Point corner = view.localToContent(look.boostPanelCorner());
    steps.push_back(arrowAt(moved(corner, -kArrowLeftOfPanel, kArrowBelowPanel), textKey(160),
                            {.invert = true}));
  }
  steps.push_back(story({textKey(170), textKey(180)}));
  steps.push_back(cards("minigameD"));
  steps.push_back(story({textKey(230)}));
  return steps;
}

}  // namespace vostrel::overlays
