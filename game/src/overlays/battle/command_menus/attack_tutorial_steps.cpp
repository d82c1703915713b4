// The steps the attack menu's tutorials are made of: a story bit of the hero, the tutorial
// cards, an arrow, each done once it is dismissed; and the sequences they run in, which go with
// the menu.
#include <string>
#include <utility>

#include "fx/arrow.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/command_menus/menu_brief.hpp"

namespace vostrel::overlays {
namespace {

// The hero stands at the left of the banner, so its story bits come from the left.
constexpr bool kHeroStoryAtRight = false;

}  // namespace

std::string AttackTutorials::textKey(int number) {
  return "menuMissionAttack:" + std::to_string(number);
}

platform::Steps& AttackTutorials::chain(Until until, std::vector<platform::Step> steps) {
  auto& made = *chains_.emplace_back(std::make_unique<platform::Steps>(menu_.watch()));
  for (platform::Step& step : steps) {
    // A menu that has answered (or, for the opening's hints, committed) shows nothing more; the
    // step is never done, so the chain goes no further.
    made.then([this, until, step = std::move(step)](platform::StepDone done) {
      const MenuCommit& commit = menu_.commit();
      if (commit.answered() || (until == Until::Committed && commit.committed())) return;
      step(std::move(done));
    });
  }
  return made;
}

platform::Step AttackTutorials::story(std::vector<std::string> keys) const {
  return [this, keys = std::move(keys)](platform::StepDone done) {
    tellStory(menu_, menu_.hero().charId(), kHeroStoryAtRight, keys, [done] { done(); });
  };
}

platform::Step AttackTutorials::cards(std::string type) const {
  return [this, type = std::move(type)](platform::StepDone done) {
    ui::Ui& ui = menu_.ui();
    fx::playTutorial(menu_.effects(), ui, ui.services().keys,
                     fx::TutorialOptions{.type = type, .onComplete = [done] { done(); }});
  };
}

platform::Step AttackTutorials::arrowAt(platform::Point at, std::string key, Pointing how) const {
  return [this, at, key = std::move(key), how](platform::StepDone done) {
    platform::Group& view = menu_.view();
    const platform::Point local = view.contentToLocal(at);
    fx::arrow(menu_.effects(), view, local.x, local.y, key,
              fx::ArrowOptions{.transparent = how.transparent,
                               .invert = how.invert,
                               .onComplete = [done] { done(); }});
  };
}

std::optional<platform::Point> AttackTutorials::placeOf(
    const platform::DisplayObject* anchor) const {
  if (!anchor) return std::nullopt;
  return anchor->localToContent(platform::Point{0, 0});
}

std::optional<platform::Point> AttackTutorials::lastUsableRowAt() const {
  return placeOf(menu_.attackLook().lastUsableRow());
}

}  // namespace vostrel::overlays
