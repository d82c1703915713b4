/*
 * Lets the player edit their name in one text field and sends it to the game once it is valid,
 * changed and confirmed. A name handed over by the field passes those three tests in turn; a
 * refusal at any of them, or by the game, puts the last accepted name back. The answers arrive
 * later, so each callback first checks that the overlay and its field still exist. In the tutorial
 * the field stays hidden until a short story has been told.
 */
#include "overlays/settings/player_name_overlay.hpp"

#include <utility>

#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "overlays/settings/settings_rules.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kFieldWidth = 300, kFieldHeight = 39, kFieldSize = 25;
constexpr double kFieldLeftOfCentre = 40;
// In a window 280 high this puts the field at originY - 140 + 85, or 55 above the centre.
constexpr double kFieldBelowTop = 85;  // from the window's top edge
constexpr double kBackdropSize = 220, kBackdropAlpha = 0.08;

}  // namespace

PlayerNameOverlay::PlayerNameOverlay(PlayerNameUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

bool PlayerNameOverlay::isTutorial() const {
  const OverlayParamsRef& record = overlayParams();
  return record && record->data.is_object() && record->data.value("isTutorial", false);
}

void PlayerNameOverlay::onCreate(const platform::SceneParams&) {
  entry_.reset();
  buildFrame({.title = L(kTitle)});
  if (!overlayParams()) return;
  const OverlayContext& context = uses_.context;
  auto& backdrop = context.assets.newImageRect(*windowView, assets::AssetClass::Icons, "pen",
                                               kBackdropSize, kBackdropSize);
  backdrop.x = originX;
  backdrop.y = originY;
  backdrop.alpha = kBackdropAlpha;

  // The name to fall back on; it changes again only when the game has accepted a new one.
  accepted_ = game().getPlayerName();
  entry_ = std::make_unique<ui::TextEntry>(
      context.ui, context.keyboardFocus, context.random, *underFrame,
      ui::TextEntryOptions{.x = originX - kFieldLeftOfCentre,
                           .y = originY - height / 2 + kFieldBelowTop,
                           .width = kFieldWidth,
                           .height = kFieldHeight,
                           .font = std::string(fonts().text),
                           .fontSize = kFieldSize,
                           .maxBytes = kPlayerNameMaxBytes,
                           .text = accepted_},
      [this](const std::string& name) { handOver(name); }, [this] { done(); });
  // Hidden here, before the story starts in onEnter, whose ending shows the field and gives it the
  // focus.
  if (isTutorial()) entry_->show(false);
}

void PlayerNameOverlay::onEnter(const platform::SceneParams&) {
  if (!entry_) return;
  if (!isTutorial()) {
    entry_->focus();
    return;
  }
  const OverlayContext& context = uses_.context;
  tellStory({.game = &game(),
             .ui = &context.ui,
             .effects = &context.effects,
             .kit = context.kit,
             .visit = watch()},
            kTutorialSpeaker, true, {"setName:10", "setName:20"}, [this] {
              if (!entry_) return;
              entry_->show(true);
              entry_->focus();
            });
}

void PlayerNameOverlay::cleanUp() {
  if (entry_) entry_->close();
}

void PlayerNameOverlay::onExit() {
  // The entry is closed before it is destroyed; after this, a null entry_ tells late callbacks to
  // stop.
  cleanUp();
  entry_.reset();
  Overlay::onExit();
}

void PlayerNameOverlay::handOver(const std::string& name) {
  if (!isValidPlayerName(name)) {
    refuse();
    return;
  }
  // Given up before the question opens, since the keyboard's enter key would answer that too.
  entry_->blur();
  if (name == accepted_) {
    // However a hand-over ends while the overlay lives, settle() is called for it; a new path here
    // needs the call as well. An unchanged name ends at this point, with no question and no
    // request.
    entry_->settle();
    return;
  }
  uses_.context.ui.confirm(L(kConfirmText, Json{{"name", name}}),
                           [this, name, alive = watch()](bool ok) {
                             if (!alive.alive() || !entry_) return;
                             if (!ok) {
                               entry_->setText(accepted_);
                               entry_->settle();
                               return;
                             }
                             send(name);
                           });
}

void PlayerNameOverlay::refuse() {
  // The keyboard's enter key answers the alert, so the field gives it up meanwhile.
  const bool typing = entry_->hasFocus();
  entry_->blur();
  uses_.context.ui.alert(L(kInvalidText), [this, typing, alive = watch()](bool) {
    // The watch comes first because entry_ is itself a member of the overlay and can be read only
    // while that exists.
    if (!alive.alive() || !entry_) return;
    entry_->setText(accepted_);
    entry_->settle();
    // The focus returns only to a player who was typing when the name was refused.
    if (typing) entry_->focus();
  });
}

void PlayerNameOverlay::send(const std::string& name) {
  game().setPlayerName(name, [this, name, alive = watch()](bool ok) {
    if (!alive.alive() || !entry_) return;
    entry_->settle();
    if (!ok) {
      // The alert holds the hand-overs back until it closes.
      entry_->blur();
      uses_.context.ui.alert(L(kInvalidText), [this, alive](bool) {
        // The old name comes back when the alert closes, so the refused one stays visible behind
        // it.
        if (alive.alive() && entry_) entry_->setText(accepted_);
      });
      return;
    }
    // Updated only on success, just before the overlay closes.
    accepted_ = name;
    done();
  });
}

void registerPlayerName(nav::ScreenRegistry& screens, const PlayerNameUses& uses) {
  screens.add(kPlayerNameName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<PlayerNameOverlay>(uses); });
}

}  // namespace vostrel::overlays
