// The battle display's reward pop-ups, and the story's looks whose time only is kept here (the
// story's own screens draw them).
#include <optional>
#include <utility>

#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/screen_looks.hpp"
#include "core/colors.hpp"
#include "fx/cash_popup.hpp"
#include "fx/reward_popups.hpp"

namespace vostrel::battle {


void BattleDisplayPresenter::openRewardBanner() {
  if (rewardBanner_) return;
  auto closed = rewardClosed_;
  rewardBanner_ = fx::showPhaseBanner(uses_.effects, uses_.ui, *layers_.view,
                                      {.autoClose = false, .noStatic = true, .onComplete = [closed] {
                                         if (*closed) std::exchange(*closed, {})();
                                       }});
}

void BattleDisplayPresenter::closeRewardBanner(Completion closed) {
  fx::PhaseBanner* banner = rewardBanner_.get();
  if (!banner) return after(0, std::move(closed));
  *rewardClosed_ = owner_.guard(std::move(closed));
  rewardBanner_.reset();
  banner->close();
}

void BattleDisplayPresenter::cashGain(double amount, int ms, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  fx::cash(uses_.effects, uses_.ui, {.cash = amount, .time = static_cast<double>(ms), .onComplete = [once] {
                                       if (!once.called()) once();
                                     }});
}

void BattleDisplayPresenter::topSecretStamp(int ms, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  platform::Group& stamp = fx::topSecret(uses_.effects, uses_.ui, {.onComplete = [once] {
                                           if (!once.called()) once();
                                         }});
  // Asked to close sooner than the stamp's own time: taken away then.
  if (ms > 0 && ms < kStampMs) {
    platform::Ref<platform::Group> shown = stamp;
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
  if (!tint.empty()) color = namedColor(tint, colors::white);
  platform::Group& popup = fx::gainIcon(uses_.effects, uses_.ui, {.icon = icon, .color = color, .onComplete = [once] {
                                          if (!once.called()) once();
                                        }});
  if (ms > 0 && ms < kItemPopupMs) {
    platform::Ref<platform::Group> shown = popup;
    after(ms, [shown, once] {
      if (platform::Group* up = shown.get()) up->removeSelf();
      if (!once.called()) once();
    });
  }
}

void BattleDisplayPresenter::gainItem(const platform::Json& image, Completion closed) {
  if (!image.is_number_integer()) return after(kItemPopupMs, std::move(closed));
  popItem({.effects = &uses_.effects, .ui = &uses_.ui, .timers = uses_.effects.runtime().timers()},
          image.get<int>(), owner_.guard(std::move(closed)));
}

void BattleDisplayPresenter::gainBooster(Completion closed) { after(kBoosterMs, std::move(closed)); }

// --- story looks

void BattleDisplayPresenter::pointArrow(const ArrowTarget&, const std::string&, Completion tapped) {
  after(0, std::move(tapped));
}
void BattleDisplayPresenter::playTutorial(const platform::Json&, Completion closed) {
  after(0, std::move(closed));
}
void BattleDisplayPresenter::storyBit(const platform::Json&, Completion closed) {
  after(0, std::move(closed));
}

}  // namespace vostrel::battle
