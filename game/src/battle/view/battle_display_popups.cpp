// The battle display's reward pop-ups, and the story's looks: the story bit, the message cards
// and the arrow of the toolkit, each completing when the player has closed it.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/story_scripts.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/screen_looks.hpp"
#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "fx/arrow.hpp"
#include "fx/cash_popup.hpp"
#include "fx/reward_popups.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"

namespace vostrel::battle {


// A banner already up is left alone. It does not close by itself, so it stays until
// closeRewardBanner() or cancelAll().
void BattleDisplayPresenter::openRewardBanner() {
  if (rewardBanner_) return;
  // The banner's callback holds the shared slot and not the presenter. The slot is filled only
  // when closeRewardBanner() is called, and is still empty if the banner completes before that.
  auto closed = rewardClosed_;
  rewardBanner_ = fx::showPhaseBanner(uses_.effects, uses_.ui, *layers_.view,
                                      {.autoClose = false, .noStatic = true, .onComplete = [closed] {
                                         // The slot is emptied before the completion runs, so a
                                         // completion that opens and closes another banner can
                                         // fill it again without being overwritten.
                                         if (*closed) std::exchange(*closed, {})();
                                       }});
}

// The completion must be in the slot before close(), as the banner's callback reads it from there.
// With no banner up it runs through after(0).
void BattleDisplayPresenter::closeRewardBanner(Completion closed) {
  fx::PhaseBanner* banner = rewardBanner_.get();
  if (!banner) return after(0, std::move(closed));
  *rewardClosed_ = owner_.guard(std::move(closed));
  // Released before close(), so that a completion which calls openRewardBanner() is not turned
  // away by the banner now closing.
  rewardBanner_.reset();
  banner->close();
}

void BattleDisplayPresenter::cashGain(double amount, int ms, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  fx::cash(uses_.effects, uses_.ui, {.cash = amount, .time = static_cast<double>(ms), .onComplete = [once] {
                                       if (!once.called()) once();
                                     }});
}

// Two paths can end the stamp: its own onComplete and the timer below. Both share once, and
// whichever comes second finds it already called.
void BattleDisplayPresenter::topSecretStamp(int ms, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  platform::Group& stamp = fx::topSecret(uses_.effects, uses_.ui, {.onComplete = [once] {
                                           if (!once.called()) once();
                                         }});
  // Asked to close sooner than the stamp's own time: taken away then.
  if (ms > 0 && ms < kStampMs) {
    platform::Ref<platform::Group> shown = stamp;
    // The timer holds a reference because the stamp may be gone by then; in that case nothing is
    // removed. An ms of 0, or one not below kStampMs, sets no timer and leaves the stamp its own
    // time.
    after(ms, [shown, once] {
      if (platform::Group* up = shown.get()) up->removeSelf();
      if (!once.called()) once();
    });
  }
}

void BattleDisplayPresenter::gainIcon(const std::string& icon, const std::string& tint, int ms,
                                      Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  std::optional<ColorValue> color;
  // An empty tint leaves the colour unset, so the effect gets no colour at all; white is only the
  // fallback handed to the name lookup.
  if (!tint.empty()) color = namedColor(tint, colors::white);
  platform::Group& popup = fx::gainIcon(uses_.effects, uses_.ui, {.icon = icon, .color = color, .onComplete = [once] {
                                          if (!once.called()) once();
                                        }});
  if (ms > 0 && ms < kItemPopupMs) {
    platform::Ref<platform::Group> shown = popup;
    // An early close works as in topSecretStamp(): remove the pop-up if it still stands, then
    // complete unless its own onComplete already has.
    after(ms, [shown, once] {
      if (platform::Group* up = shown.get()) up->removeSelf();
      if (!once.called()) once();
    });
  }
}

void BattleDisplayPresenter::gainItem(const platform::Json& image, Completion closed) {
  // An image that is not a whole number shows nothing, but the completion still waits as long as a
  // pop-up would, which keeps the script's pacing.
  if (!image.is_number_integer()) return after(kItemPopupMs, std::move(closed));
  popItem({.effects = &uses_.effects, .ui = &uses_.ui, .timers = uses_.effects.runtime().timers()},
          image.get<int>(), owner_.guard(std::move(closed)));
}

// Draws nothing; it only lets the booster's time pass before completing.
void BattleDisplayPresenter::gainBooster(Completion closed) { after(kBoosterMs, std::move(closed)); }

// --- story looks

namespace {

// The lines of a story bit: one text key, or a list of them.
fx::StoryText storyLines(const platform::Json& text) {
  if (text.is_string()) return fx::StoryText(text.get<std::string>());
  // Entries that are not strings are skipped, so ["a", 3, "b"] gives two lines. Any other kind of
  // value gives no lines, which storyBit() takes as nothing to tell.
  std::vector<std::string> keys;
  if (text.is_array()) {
    for (const platform::Json& key : text) {
      if (key.is_string()) keys.push_back(key.get<std::string>());
    }
  }
  return fx::StoryText(std::move(keys));
}

// The message card's text: its key, or the first of a list.
std::optional<std::string> cardText(const platform::Json& text) {
  if (text.is_string()) return text.get<std::string>();
  // Only the first entry counts: [3, "a"] gives no text here, although storyLines() would still
  // find "a".
  if (text.is_array() && !text.empty() && text[0].is_string()) return text[0].get<std::string>();
  return std::nullopt;
}

// A script's flag as the mission files write it: true, or a number other than 0.
bool flagOf(const platform::Json& script, const char* key) {
  const auto it = script.find(key);
  // A missing flag is false, and so is a string such as "true": only booleans and numbers can set
  // it.
  if (it == script.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_number() && it->get<double>() != 0;
}

// A missing id, or one that is not an integer such as 3.5, becomes 0.
int charIdOf(const platform::Json& script) {
  const auto it = script.find("charId");
  return it != script.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Searches from the last child down, since later children are drawn above earlier ones. The index
// is tested before it is lowered, so an empty stage ends the loop at once instead of wrapping the
// unsigned counter.
template <class T>
T* topmost(platform::Group& stage) {
  for (std::size_t i = stage.numChildren(); i-- > 0;) {
    if (auto* found = dynamic_cast<T*>(&stage.child(i))) return found;
  }
  return nullptr;
}

}  // namespace

// The target's fields are tried in order: a screen point, then a cell, then a unit. A cell counts
// only while there is a grid; without one the unit is tried.
void BattleDisplayPresenter::pointArrow(const ArrowTarget& target, const std::string& textKey,
                                        Completion tapped) {
  Completion once = owner_.guard(std::move(tapped));
  fx::ArrowOptions options{.aperture = StoryScripts::kCellOrPointAperture};
  std::optional<platform::Point> at;
  if (target.screen) {
    at = platform::Point{target.screen->x, target.screen->y};
  } else if (target.cell && gridView_) {
    at = gridView_->cellCentre(target.cell->x, target.cell->y);
  } else if (target.unitId) {
    const platform::DisplayObject* drawn = token(*target.unitId);
    if (drawn && drawn->parent()) {
      // A token's x and y are relative to its parent, while the arrow is placed on the stage, so
      // the point is converted to content coordinates.
      const platform::Point centre = drawn->parent()->localToContent({drawn->x, drawn->y});
      const auto* unit = dynamic_cast<const UnitToken*>(drawn);
      const double height =
          unit && unit->touchArea() ? unit->touchArea()->contentBounds().height() : 0;
      // The touch area's height decides how far the arrow stands off. A token that is no
      // UnitToken, or has no touch area, counts as height 0.
      const ArrowOverUnit over = arrowOverUnit({centre.x, centre.y}, height);
      at = platform::Point{over.point.x, over.point.y};
      options.aperture = over.aperture;
      // Negated because y grows downwards: a lift of 20 becomes an offset of -20, above the unit.
      options.arrowOffset = -over.arrowLift;
    }
  }
  // Nothing on screen to point at: the script goes on as after a tap.
  if (!at) return after(0, std::move(once));
  options.onComplete = [once] {
    if (!once.called()) once();
  };
  owner_.keep(fx::arrow(uses_.effects, uses_.effects.runtime().stage(), at->x, at->y, textKey,
                        options));
}

// A script that is not an object is read as one without type or text, so the card opens with its
// default type and no text.
void BattleDisplayPresenter::playTutorial(const platform::Json& script, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  GameKeys& keys = uses_.ui.services().keys;
  const platform::Json type = script.is_object() ? script.value("type", platform::Json()) : platform::Json();
  fx::TutorialOptions options{.text = cardText(script.is_object() ? script.value("text", platform::Json())
                                                                  : platform::Json())};
  if (type.is_string() && !type.get<std::string>().empty()) options.type = type.get<std::string>();
  // The completion needs the id of the cancel hook, but the hook can only be registered once the
  // cards exist. The shared number bridges the two and is filled in after the cards are made.
  auto stop = std::make_shared<int>(0);
  options.onComplete = [this, once, stop] {
    // The hook is forgotten before the script goes on, so a later cancel does not act on cards
    // that have already closed.
    owner_.forget(*stop);
    if (!once.called()) once();
  };
  fx::TutorialCards& cards = owner_.keep(fx::playTutorial(uses_.effects, uses_.ui, keys, options));
  // Taken away with the battle: the shield it raised and the keys it trapped go with it.
  *stop = owner_.onCancel([this, &keys, shown = platform::Ref<fx::TutorialCards>(cards)] {
    fx::TutorialCards* up = shown.get();
    if (!up) return;
    // Tweens on the cards are stopped first, so that none goes on animating cards that are being
    // cancelled.
    uses_.effects.runtime().tweens().cancel(*up);
    const bool listening = !up->closing() && up->alpha >= 1;
    if (listening) {
      keys.releaseBackAndConfirmButton();
    } else {
      uses_.ui.hideShield();
    }
  });
}

// A script that is no object, or has no usable lines, completes through after(0) and raises
// nothing.
void BattleDisplayPresenter::storyBit(const platform::Json& script, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  if (!script.is_object()) return after(0, std::move(once));
  fx::StoryText lines = storyLines(script.value("text", platform::Json()));
  // Without the speaker's record or the label kit nothing can be told: it closes at once.
  if (lines.keys.empty() || !uses_.kit || !uses_.speakerOf) return after(0, std::move(once));
  const int charId = charIdOf(script);
  GameKeys& keys = uses_.ui.services().keys;
  auto stop = std::make_shared<int>(0);
  fx::storyBit(uses_.ui, keys, uses_.effects, *uses_.kit, uses_.speakerOf(charId),
               {.charId = charId,
                .text = std::move(lines),
                .isRight = flagOf(script, "isRight"),
                .onComplete = [this, once, stop] {
                  owner_.forget(*stop);
                  if (!once.called()) once();
                }});
  // The call above returns no handle to what it drew, so the new group is looked up as the topmost
  // StoryGroup on the stage. The lookup must follow the call directly, before another story group
  // can be put above it.
  fx::StoryGroup* told = topmost<fx::StoryGroup>(uses_.effects.runtime().stage());
  if (!told) return;
  owner_.keep(*told);
  *stop = owner_.onCancel([this, &keys, shown = platform::Ref<fx::StoryGroup>(*told)] {
    fx::StoryGroup* up = shown.get();
    if (!up) return;
    // Undoes by hand what the story bit holds while it is up: its tweens, the trapped back and
    // confirm keys and the shield.
    uses_.effects.runtime().tweens().cancel(*up);
    keys.releaseBackAndConfirmButton();
    uses_.ui.hideShield();
  });
}

}  // namespace vostrel::battle
