/*
 * Runs the credits as a chain of callbacks: createScene builds the backdrop, the layers and the
 * listeners, enterScene starts the music, the roll and the silhouettes, the end of the roll brings
 * in the logo, and the logo's timers call cutIn and leave. A tap can cut in at any point through
 * touched, which ends in the same leave. The flag leaving_ is shared by both ways out and lets the
 * first one win.
 */
#include "scenes/credits/credits_scene.hpp"

#include <string>

#include "data/spec_master.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "scenes/credits/credits_logo.hpp"
#include "scenes/credits/credits_roll.hpp"
#include "scenes/credits/credits_silhouettes.hpp"

namespace vostrel::scenes {
namespace {

constexpr const char* kTag = "credits";
constexpr const char* kMusic = "title";
constexpr const char* kTable = "credits";
constexpr const char* kHomeScene = "menu";

}  // namespace

void CreditsScene::createScene(const platform::SceneParams&) {
  rollEnded_ = false;
  leaving_ = false;
  const platform::Bounds screen = runtime().screenBounds();
  assets::AssetManager& assets = uses_.ui.services().assets;
  backdrop_ = std::make_unique<MapBackdrop>(assets, view(), screen);
  backdrop_->startZoom(*this);
  platform::Image& filter =
      assets.newImageRect(view(), assets::AssetClass::Base, "filter", screen.width(), screen.height());
  filter.x = screen.centre().x;
  filter.y = screen.centre().y;
  filter.alpha = kFilterAlpha;
  uses_.effects.filmEffect(view()).play();
  // Added before the roll and the logo, which enter the same view later and so lie over the
  // silhouettes.
  silhouettes_ = view().add<platform::Group>();
  silhouettes_->name = "creditsSilhouettes";

  tilt_.emplace(nav::TiltUses{.accelerometer = uses_.accelerometer, .simulator = uses_.simulator},
                [this](const platform::device::AccelerometerEvent& event) { tilted(event); });
  uses_.ui.services().audio.loadBGM(kMusic);
  touchListener_ = view().touch.add([this](const platform::TouchEvent& event) { return touched(event); });
}

void CreditsScene::enterScene(const platform::SceneParams&) {
  Game* on = game();
  // A backdrop shows that createScene has run, which the silhouettes' layer used below depends on
  // too.
  if (!on || !backdrop_) return;
  uses_.ui.services().audio.playBGM(kMusic);
  backdrop_->tilt(ShapedTilt{});

  // Starts as an empty list so that a missing table still gives startRoll something to roll: the
  // logo and the way home hang on the end of that roll.
  platform::Json rows = platform::Json::array();
  try {
    rows = on->getSpecs(kTable);
  } catch (const SpecError& error) {
    platform::print("WARN", kTag, "no credits table:", error.what());
  }
  const platform::Bounds screen = runtime().screenBounds();
  roll_ = credits::startRoll(*this, view(), screen, rows, [this] { rollPassed(); });
  credits::startSilhouettes(credits::SilhouetteUses{.screen = *this,
                                                    .assets = uses_.ui.services().assets,
                                                    .random = uses_.cosmetic,
                                                    .layer = *silhouettes_,
                                                    .bounds = screen});
}

void CreditsScene::rollPassed() {
  rollEnded_ = true;
  // startRoll has already removed the group by now, so the reference is dropped before the logo
  // goes in.
  roll_.reset();
  logo_ = credits::showLogo(*this, uses_.ui.services().assets, view(), runtime().screenBounds(),
                            credits::LogoSteps{.cutIn = [this] { cutIn(); }, .leave = [this] { leave(); }});
}

void CreditsScene::cutIn() {
  // A tap during the logo may have started the way out already; the cut-in sound must not play
  // over it.
  if (!game() || leaving_) return;
  uses_.ui.services().audio.stopBGM(kMusic);
  uses_.ui.services().audio.playCutinIn();
}

bool CreditsScene::leave() {
  Game* on = game();
  if (!on || leaving_) return false;
  // A tap during the way out, or the logo's own end after a tap, must not start a second change.
  leaving_ = true;
  // The flag is set before this call, so whatever the scene change triggers at once already finds
  // the scene leaving.
  on->gotoScene(kHomeScene);
  return true;
}

bool CreditsScene::touched(const platform::TouchEvent& event) {
  // Repeats the test in leave so that a second tap makes no click either. Every phase gets the
  // answer true, including those that do nothing.
  if (event.phase != platform::TouchPhase::Ended || !game() || leaving_) return true;
  uses_.ui.services().audio.playButtonPressClick();
  leave();
  return true;
}

void CreditsScene::tilted(const platform::device::AccelerometerEvent& event) {
  if (backdrop_) backdrop_->tilt(shapeTilt(event.xGravity, event.yGravity));
}

void CreditsScene::onPause() {
  if (tilt_) tilt_->onPause();
}

void CreditsScene::onUnpause() {
  if (tilt_) tilt_->onUnpause();
}

void CreditsScene::exitScene() {
  if (tilt_) tilt_->exitScene();
  // A tap leaves without cutIn having run, so the music is stopped here as well; after the logo's
  // own ending this is a second stop.
  uses_.ui.services().audio.stopBGM(kMusic);
}

void CreditsScene::destroyScene() { stopListening(); }

// Clearing the id makes a repeated call do nothing.
void CreditsScene::stopListening() {
  if (touchListener_) view().touch.remove(*touchListener_);
  touchListener_.reset();
}

// The factory keeps its own copy of `uses`, but the members are references, so the services behind
// them must outlive the registry's use of it.
void registerCreditsScene(nav::ScreenRegistry& registry, const CreditsUses& uses) {
  registry.add(std::string(kCreditsScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<CreditsScene>(uses); });
}

}  // namespace vostrel::scenes
