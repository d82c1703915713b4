/*
 * Places an icon on the title screen that fades in and then starts a Facebook login when tapped.
 * The touch handler is attached only when the fade completes, so earlier taps do nothing. The
 * callbacks keep this object's address, so it must stay in place while they can run.
 */
#include "scenes/title/social_button.hpp"

#include "core/i18n.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::scenes::title {

SocialButton::SocialButton(nav::SceneScreen& screen, ui::Ui& ui, platform::Group& parent,
                           const platform::Bounds& bounds)
    : screen_(screen), ui_(ui) {
  icon_ = &ui.services().assets.newImageRect(parent, assets::AssetClass::Icons, "facebook", kSize, kSize);
  icon_->name = "socialButton";
  icon_->x = bounds.centre().x + kRightOfCentre;
  // y grows downwards, so subtracting lifts the icon above the bottom edge.
  icon_->y = bounds.yMax - kAboveBottom;
  icon_->alpha = 0;
  // The screen's tween ends with the visit: once the title has gone the icon stays untouchable.
  screen.tweenTo(*icon_, {{platform::Property::Alpha, 1}},
                 {.time = kFadeInMs, .onComplete = [this](platform::DisplayObject&) {
                    if (!screen_.game()) return;
                    ui::makeNeon(screen_.runtime().tweens(), *icon_, ui_.services().random);
                    touch_ = ui_.touchable(*icon_, {.onClick = [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                                             tapped();
                                             return true;
                                           }});
                    touchable_ = true;
                  }});
}

void SocialButton::tapped() {
  Game* game = screen_.game();
  // Tested again at the tap, since the game may have gone since the fade ended.
  if (!game) return;
  // An account already bound gets an alert and no login attempt.
  if (game->isFacebookBound()) {
    ui_.alert(platform::Json(L(kBoundElsewhere)));
    return;
  }
  // The login's result is ignored here.
  game->loginToFacebook([](bool) {});
}

}  // namespace vostrel::scenes::title
