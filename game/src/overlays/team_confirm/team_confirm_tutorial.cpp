// The confirmation's tutorials: on the first visit a chain of story bits, arrows at the slots,
// the class label and the go button, and the difficulty cards, after which the screen takes
// taps; with the shed over its room, once, a word on making room; else nothing.
#include <string>
#include <utility>
#include <vector>

#include "fx/arrow.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kFirstVisit = "menu:missionConfirm:01";
constexpr const char* kShedFull = "menu:missionConfirm:03";
constexpr int kGuide = 20;       // speaks on the first visit
constexpr int kShedGuide = 10;   // speaks about the full shed
constexpr bool kStoryAtRight = false;
constexpr double kBandArrowBelow = 15;
constexpr double kClassArrowFromLeft = 40;
constexpr double kClassArrowBelowTop = 25;
constexpr const char* kCardsType = "difficulty";

// Joins the screen's name and the number with a colon, so 120 gives that name followed by ":120".
std::string textKey(int number) { return std::string(kTeamConfirmName) + ":" + std::to_string(number); }

}  // namespace

// On the first visit the chain has the screen to itself: ready_ is left for the chain's end to
// set, and a full shed goes unmentioned until a later visit.
void TeamConfirmOverlay::startTutorials() {
  Game& game = this->game();
  if (game.doOnceTutorial(kFirstVisit)) {
    firstVisitChain();
    return;
  }
  // Set before the shed story starts, so that story does not hold back the taps.
  ready_ = true;
  // The shed is looked at first, so the once-only tutorial is not asked for while there is still
  // room.
  if (game.isInventoryFull() && game.doOnceTutorial(kShedFull)) {
    tellStory(StoryTeller{.game = &game,
                          .ui = &ui(),
                          .effects = &uses_.context.effects,
                          .kit = uses_.kit,
                          .visit = watch()},
              kShedGuide, kStoryAtRight, {textKey(120), textKey(130)});
  }
}

void TeamConfirmOverlay::firstVisitChain() {
  const StoryTeller teller{.game = &game(),
                           .ui = &ui(),
                           .effects = &uses_.context.effects,
                           .kit = uses_.kit,
                           .visit = watch()};
  // Makes a step out of text numbers. The teller is captured by value because the step can run
  // after this function has returned; the story's end calls done, which lets the chain go on.
  const auto story = [teller](std::vector<int> numbers) -> platform::Step {
    return [teller, numbers = std::move(numbers)](platform::StepDone done) {
      std::vector<std::string> keys;
      for (const int number : numbers) keys.push_back(textKey(number));
      tellStory(teller, kGuide, kStoryAtRight, std::move(keys), [done] { done(); });
    };
  };
  const auto arrowAt = [this](platform::Point at, int number, fx::ArrowOptions how) -> platform::Step {
    return [this, at, number, how](platform::StepDone done) mutable {
      // Converted when the arrow is shown, not when the chain is built, so the view's position at
      // that moment counts.
      const platform::Point local = view().contentToLocal(at);
      how.onComplete = [done] { done(); };
      fx::arrow(uses_.context.effects, view(), local.x, local.y, textKey(number), how);
    };
  };
  const platform::Point band = slots_->centre();
  const platform::Bounds screen = runtime().screenBounds();
  const platform::DisplayObject* go = goButton();
  // Without a go button the last arrow points at the middle of the screen.
  const platform::Point goAt = go ? go->localToContent({0, 0}) : screen.centre();

  // Held in a member, since the chain has to outlive this call.
  tutorial_ = std::make_unique<platform::Steps>(watch());
  // The class arrow hangs from the label's top: with classTop at 42 and the screen's left edge at
  // 0 it points at (40, 67).
  tutorial_->then(story({10}))
      .then(arrowAt({band.x, band.y + kBandArrowBelow}, 20, {.invert = true}))
      .then(story({30}))
      .then(arrowAt({screen.xMin + kClassArrowFromLeft, labels_.classTop + kClassArrowBelowTop},
                    60, {.transparent = true}))
      .then(story({70, 80}))
      .then([this](platform::StepDone done) {
        fx::playTutorial(uses_.context.effects, ui(), ui().services().keys,
                         fx::TutorialOptions{.type = kCardsType, .onComplete = [done] { done(); }});
      })
      .then(story({90, 100}))
      .then(arrowAt(goAt, 110, {}));
  // Taps are taken once the last arrow is done; a step that did not call done would leave ready_
  // unset.
  tutorial_->start([this] { ready_ = true; });
}

}  // namespace vostrel::overlays
