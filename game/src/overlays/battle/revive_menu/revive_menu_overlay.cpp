/*
 * Runs the revive question from opening to answer. Creation reads the unit ids from the overlay's
 * record and starts the battle overlay before it builds any picture, because the pictures need the
 * two units and the random which that start supplies. Both buttons and doCancel end in answer(),
 * which lets one answer through and fades the overlay with it. Exit restores the music and drops
 * the touch listeners and the references to the pictures.
 */
#include "overlays/battle/revive_menu/revive_menu_overlay.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "battle/view/action_menu_params.hpp"
#include "core/colors.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kReviveImage = "revive-button";
constexpr const char* kDeclineImage = "x-button";
constexpr double kReviveSize = 128;
constexpr double kDeclineSize = 118;
constexpr double kButtonsAboveBottom = 90;
constexpr double kButtonOffCentre = 80;  // Revive to the right, the X to the left

constexpr const char* kReviveCue = "playCorrect";
constexpr const char* kDeclineCue = "playCancel";

}  // namespace

ReviveMenuOverlay::ReviveMenuOverlay(ReviveMenuUses uses)
    : FullScreenOverlay(nav::FullScreenOptions{.collector = uses.context.collector}),
      uses_(std::move(uses)) {}

ReviveMenuOverlay::~ReviveMenuOverlay() = default;

void ReviveMenuOverlay::createScene(const platform::SceneParams&) {
  Game* opener = game();
  const OverlayParamsRef& record = overlayParams();
  // Without a game or a record nothing is built, no answer is given and the music is left alone.
  if (!opener || !record) return;
  audio().muffleMusic();
  // Set before the checks below, so an opening that fails further down still has its music
  // restored at the exit.
  musicLowered_ = true;

  const std::optional<battle::ActionMenuParams> params =
      battle::ActionMenuParams::fromJson(record->data);
  if (!params) {
    platform::print("WARN", kReviveMenuName, "opened without its units");
    // Marked before the fade, so a doCancel during it cannot send a second answer.
    answered_ = true;
    opener->fadeOverlay(OverlayResult{.values = platform::Json::array({false}), .context = {}});
    return;
  }
  std::unique_ptr<MissionView> running = openBattleView(
      *opener, uses_.view,
      battle::PictureContext{.assets = uses_.context.assets, .tweens = runtime().tweens(),
                             .cosmetic = uses_.context.random});
  // The order of the ids matters: target() reads unit 0 of the start and character() unit 1.
  // Neither may be called before start_ is filled.
  start_ = startBattleOverlay(*opener, kReviveMenuName, std::move(running),
                              {params->target, params->character});
  if (!start_) {
    answered_ = true;  // the refusal has answered
    return;
  }

  // The builders borrow this local only while they run; the random it refers to belongs to start_,
  // a member, and so outlasts this function.
  const ReviveLookUses looks{.screen = *this,
                             .view = view(),
                             .assets = uses_.context.assets,
                             .tweens = runtime().tweens(),
                             .random = start_->random,
                             .bounds = runtime().screenBounds()};
  background_ = buildReviveBackdrop(looks);
  banner_ = buildReviveBanner(looks, target());
  buildButtons(looks);
  buildReviveTitle(looks);
  badge_.emplace(uses_.context.ui, uses_.context.assets, view(), looks.bounds,
                 character().boost());
  buildReviveHelp(looks);
}

void ReviveMenuOverlay::buildButtons(const ReviveLookUses& looks) {
  revive_ = buildButton(looks, kReviveImage, kReviveSize, kButtonOffCentre, colors::green, true);
  decline_ =
      buildButton(looks, kDeclineImage, kDeclineSize, -kButtonOffCentre, colors::red, false);
}

// `revive` picks both the touch handle that is stored and the answer that a click gives. `x` is an
// offset from the screen's centre: 80 for Revive, -80 for the X.
platform::Image& ReviveMenuOverlay::buildButton(const ReviveLookUses& looks, const char* image,
                                                double size, double x, std::uint32_t colour,
                                                bool revive) {
  platform::Image& button =
      looks.assets.newImageRect(looks.view, assets::AssetClass::Icons, image, size, size);
  button.x = looks.bounds.centre().x + x;
  button.y = looks.bounds.yMax - kButtonsAboveBottom;
  button.setFillColor(hexColor(colour));
  button.blendMode = platform::BlendMode::Add;
  ui::makeNeon(looks.tweens, button, looks.random);
  (revive ? revivePress_ : declinePress_) = uses_.context.ui.touchable(
      button, {.onClick = [this, revive](const platform::TouchEvent& event) -> ui::TouchAnswer {
        // Other phases are taken as handled too, but only the end of the touch answers.
        if (event.phase == platform::TouchPhase::Ended) answer(revive);
        return true;
      }});
  return button;
}

void ReviveMenuOverlay::doCancel() { answer(false); }

void ReviveMenuOverlay::answer(bool revive) {
  Game* opener = game();
  if (!opener || answered_) return;
  answered_ = true;
  // The buttons stay on screen through the fade: a second tap finds no handling.
  revivePress_.removeTouchListener();
  declinePress_.removeTouchListener();
  audio().play(revive ? kReviveCue : kDeclineCue);
  // The result is an array holding one boolean, the same shape as the false given by an opening
  // without its units.
  opener->fadeOverlay(OverlayResult{.values = platform::Json::array({revive}), .context = {}});
}

// Each step can be repeated without harm: the flag keeps the music from being restored twice.
// start_ is kept, because the KO's callback refers to its random.
void ReviveMenuOverlay::exitScene() {
  if (musicLowered_) audio().unmuffleMusic();
  musicLowered_ = false;
  revivePress_.removeTouchListener();
  declinePress_.removeTouchListener();
  if (badge_) badge_->clear();
  background_.reset();
  revive_.reset();
  decline_.reset();
  banner_ = {};
}

void registerReviveMenu(nav::ScreenRegistry& screens, const ReviveMenuUses& uses) {
  // The factory holds its own copy of the uses and gives a further copy to each menu it makes.
  screens.add(kReviveMenuName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<ReviveMenuOverlay>(uses); });
}

}  // namespace vostrel::overlays
