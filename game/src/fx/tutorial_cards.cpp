/*
 * Builds three tilted cards in one group, fades the group in and later flies the cards upwards.
 * playTutorial() starts the fade, whose end calls shown(); only there do the touch listener and
 * the key traps go in, and both lead to close(). close() moves the cards and the text with their
 * own tweens while the group itself fades, and the end of that fade removes the group and runs the
 * caller's callback.
 */
#include "fx/tutorial_cards.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "util/patches_tags.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "core/random.hpp"

namespace vostrel::fx {
namespace {

using platform::Property;

constexpr double kCardWidth = 270, kCardHeight = 300;
constexpr long kCardTurns[] = {15, 10, 5};  // each card's largest turn, in degrees
constexpr double kTextWidth = 200, kTextHeight = 180, kTextSize = 14, kTextAboveCentre = 30;
constexpr double kTextLeftWhenTurnedRight = 5, kTextLeftOtherwise = 10;
constexpr double kFadeInMs = 500;
constexpr double kFlyMs = 300;
constexpr long kFlyTurn = 20;
constexpr double kFlySideways = 75, kFlyUp = 300, kTopFlyUp = 450;
constexpr double kFadeOutMs = 300;

}  // namespace

void TutorialCards::close() {
  // A tap, a key and the caller can each get here; the flag keeps a second call from starting the
  // tweens again or running the callback twice.
  if (closing_) return;
  closing_ = true;
  platform::Tweens& tweens = effects_->runtime().tweens();
  Random& random = ui_->services().random;
  // Closed while fading in: the fade-in's end no longer opens the cards to taps and keys.
  if (tweens.running(fadeIn_)) tweens.cancel(fadeIn_);

  ui_->showShield();
  keys_->releaseBackButton();
  keys_->releaseConfirmButton();

  const auto [centreX, centreY] = effects_->centre();
  const platform::TweenOptions fly{.time = kFlyMs, .easing = platform::easing::outSine};
  const double sideways[] = {-kFlySideways, kFlySideways};
  // The lower cards part as they rise: with the centre at x 160, the first ends at 85 and the
  // second at 235, each with a newly drawn turn.
  for (int i = 0; i < 2; ++i) {
    if (platform::Image* card = cards_[std::size_t(i)].get()) {
      tweens.to(*card,
                {{Property::X, centreX + sideways[i]},
                 {Property::Y, centreY - kFlyUp},
                 {Property::Rotation, double(random.integer(-kFlyTurn, kFlyTurn))}},
                fly);
    }
  }
  // The top card and its text share one target and get no new turn, so the words keep the card's
  // tilt on the way up.
  const std::array<platform::DisplayObject*, 2> top = {cards_[2].get(), text_.get()};
  for (platform::DisplayObject* object : top) {
    if (object) {
      tweens.to(*object, {{Property::X, centreX}, {Property::Y, centreY - kTopFlyUp}}, fly);
    }
  }

  tweens.to(*this, {{Property::Alpha, 0}},
            {.time = kFadeOutMs, .onComplete = [this](platform::DisplayObject&) {
               // The callback and the Ui reference are taken out first, so that nothing after
               // removeSelf() reads a member of this object.
               std::function<void()> onComplete = std::move(onComplete_);
               ui::Ui& ui = *ui_;
               removeSelf();
               ui.hideShield();
               if (onComplete) onComplete();
             }});
}

void TutorialCards::shown() {
  ui_->hideShield();
  touch.add([this](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Ended) close();
    return true;
  });
  // The trap holds a Ref and checks it, so a key that arrives after the cards have gone does
  // nothing.
  keys_->trapBackAndConfirmButton([self = platform::Ref<TutorialCards>(*this)] {
    if (TutorialCards* cards = self.get()) cards->close();
  });
}

TutorialCards& playTutorial(Effects& effects, ui::Ui& ui, GameKeys& keys,
                            TutorialOptions options) {
  platform::Tweens& tweens = effects.runtime().tweens();
  Random& random = ui.services().random;
  const platform::Bounds screen = effects.screen();
  const auto [centreX, centreY] = effects.centre();

  auto& group = effects.runtime().stage().add<TutorialCards>();
  group.effects_ = &effects;
  group.ui_ = &ui;
  group.keys_ = &keys;
  group.onComplete_ = std::move(options.onComplete);

  // The whole screen takes the tap once the cards are up.
  auto& tapArea = make<platform::Rect>(group, screen.width(), screen.height());
  tapArea.x = centreX;
  tapArea.y = centreY;
  // The rectangle is not drawn, but isHitTestable still lets it be touched; the listener itself
  // sits on the group.
  tapArea.isVisible = false;
  tapArea.isHitTestable = true;

  const std::string pictures[] = {"tutorial", "tutorial", options.type};
  for (std::size_t i = 0; i < 3; ++i) {
    platform::Image& card = effects.assets().newImage(group, assets::AssetClass::Tutorial,
                                                      pictures[i], kCardWidth, kCardHeight);
    card.x = centreX;
    card.y = centreY;
    // The bound shrinks up the stack, from 15 degrees to 5, so the picture card has the smallest
    // range of tilt.
    card.rotation = double(random.integer(-kCardTurns[i], kCardTurns[i]));
    group.cards_[i] = card;
  }

  if (options.text) {
    const double turn = group.cards_[2]->rotation;
    auto& text = make<platform::Text>(group, platform::TextOptions{
                                                   .text = L(*options.text),
                                                   .font = std::string(fonts().text),
                                                   .fontSize = kTextSize,
                                                   .width = kTextWidth,
                                                   .height = kTextHeight,
                                                   .align = platform::TextAlign::Left});
    text.setFillColor(platform::Color::hex(colors::black));
    // A top card turned by 3 degrees puts the text 5 left of the centre; one turned by -3, or not
    // at all, puts it 10 left.
    text.x = centreX - (turn > 0 ? kTextLeftWhenTurnedRight : kTextLeftOtherwise);
    text.y = centreY - kTextAboveCentre;
    text.rotation = turn;
    group.text_ = text;
  }

  ui.showShield();
  group.alpha = 0;
  group.fadeIn_ = tweens.to(group, {{Property::Alpha, 1}},
                            {.time = kFadeInMs, .onComplete = [&group](platform::DisplayObject&) {
                               group.shown();
                             }});
  return group;
}

}  // namespace vostrel::fx
