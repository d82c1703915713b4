/*
 * Keeps an icon in step with the login state and turns taps on it into a login or a menu. The
 * constructor, a successful login and the logout all go through draw, which replaces the icon and
 * sets its colour, flicker and touch handler together. A tap asks the game for the login state
 * instead of relying on lit_. Answers that come later are dropped once the button is gone.
 */
#include "overlays/settings/settings_social.hpp"

#include <utility>
#include <vector>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

// Positions in tap's option list, counted from 1. Reordering that list means renumbering these.
enum SocialChoice { kVisitGame = 1, kVisitMaker = 2, kLogout = 3 };  // then Cancel

}  // namespace

SocialButton::SocialButton(Game& game, ui::Ui& ui, assets::AssetManager& assets, Random& random,
                           platform::Group& parent, double x, double y, SocialPages pages)
    : game_(game),
      ui_(ui),
      assets_(assets),
      random_(random),
      parent_(parent),
      x_(x),
      y_(y),
      pages_(std::move(pages)) {
  draw(game_.isFacebookBound());
}

void SocialButton::draw(bool lit) {
  // A new icon each time: the flicker ends with the icon it runs on.
  if (platform::Image* old = icon_.get()) old->removeSelf();
  // The parent is held by a Ref and may be gone by the time a login answers; then nothing is drawn
  // and lit_ keeps its value.
  platform::Group* parent = parent_.get();
  if (!parent) return;
  lit_ = lit;
  auto& icon = assets_.newImageRect(*parent, assets::AssetClass::Icons, kIcon, kSize, kSize);
  icon.x = x_;
  icon.y = y_;
  icon.setFillColor(hexColor(lit ? colors::white : colors::grey));
  if (lit) ui::makeNeon(ui_.services().runtime.tweens(), icon, random_);
  icon_ = icon;
  // Each icon needs its own handler; the assignment replaces the one that belonged to the icon
  // just removed.
  touch_ = ui::touchable(ui_.services(), icon, [this](const platform::TouchEvent&) -> ui::TouchAnswer {
    tap();
    return true;
  });
}

void SocialButton::tap() {
  if (!game_.isFacebookBound()) {
    game_.loginToFacebook([this, alive = lifetime_.watch()](bool ok) {
      // A failed login changes nothing: the icon stays grey and the next tap tries again.
      if (alive.alive() && ok) draw(true);
    });
    return;
  }
  const std::vector<std::string> options{L("Visit V-Ostrel"), L("Visit DORVEX"), L("Logout"),
                                         L("Cancel")};
  ui_.select(L(kChoiceTitle), options, [this, alive = lifetime_.watch()](int option) {
    if (alive.alive()) chosen(option);
  });
}

void SocialButton::chosen(int option) {
  switch (option) {
    case kVisitGame:
      game_.openFacebook(pages_.game);
      return;
    case kVisitMaker:
      game_.openFacebook(pages_.maker);
      return;
    case kLogout:
      game_.logoutFromFacebook();
      // Drawn grey straight away, without waiting for an answer to the logout.
      draw(false);
      return;
    default:
      return;  // Cancel
  }
}

}  // namespace vostrel::overlays
