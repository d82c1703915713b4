/*
 * Plays the intro film as a chain of steps, each of which calls its done callback to let the next
 * begin. enterScene() starts the music, fills the uses shared by the stages and starts the chain;
 * exitScene() undoes this at whatever point the scene is left. The musicPlaying_ flag makes sure
 * the music is stopped once, by the montage or by the exit.
 */
#include "scenes/intro/intro_scene.hpp"

#include <string>
#include <utility>

#include "fx/tv_switch.hpp"
#include "model/game.hpp"
#include "platform/display/shapes.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace vostrel::scenes {
namespace {

constexpr const char* kHome = "menu";
constexpr const char* kTutorial = "tutorial";

}  // namespace

IntroScene::IntroScene(IntroUses uses) : uses_(std::move(uses)) {}

IntroScene::~IntroScene() = default;

void IntroScene::createScene(const platform::SceneParams&) {
  const platform::Bounds screen = uses_.effects.screen();
  // Added first, the black lies under everything the stages put into the view.
  auto& black = view().add<platform::Rect>(screen.width(), screen.height());
  black.x = screen.centre().x;
  black.y = screen.centre().y;
  black.setFillColor(platform::Color::black());
  uses_.audio.loadBGM(kMusic);
}

void IntroScene::enterScene(const platform::SceneParams&) {
  // Without a game the film does not start, and the stage remains Waiting.
  if (!game()) return;
  uses_.audio.playBGM(kMusic);
  musicPlaying_ = true;
  // This must be filled before the film starts, since the splashes and the montage dereference it.
  // The film sprite is created here once for all of them.
  stageUses_.emplace(intro::StageUses{.screen = *this,
                                      .effects = uses_.effects,
                                      .film = uses_.effects.filmEffect(view()),
                                      .renderer = runtime().renderer(),
                                      .scale = runtime().options().scale});
  film_ = std::make_unique<platform::Steps>(watch());
  film_->then([this](platform::StepDone done) { tvOn(std::move(done)); })
      .then([this](platform::StepDone done) {
        splash(intro::kAdamSplash, IntroStage::FirstSplash, std::move(done));
      })
      .then([this](platform::StepDone done) {
        splash(intro::kGoicciSplash, IntroStage::SecondSplash, std::move(done));
      })
      .then([this](platform::StepDone done) { montage(std::move(done)); })
      .then([this](platform::StepDone done) { tvOff(std::move(done)); })
      .then([this](platform::StepDone done) { end(std::move(done)); });
  film_->start();
}

void IntroScene::tvOn(platform::StepDone done) {
  stage_ = IntroStage::TvOn;
  tvOn_ = fx::turnOnTvEffect(uses_.effects, [this, done] {
    done();
    // Over the first splash for the last moments of its life.
    if (platform::Group* tv = tvOn_.get()) tv->toFront();
  });
}

void IntroScene::splash(const intro::SplashLook& look, IntroStage stage, platform::StepDone done) {
  stage_ = stage;
  intro::playClipSplash(*stageUses_, view(), look, [done] { done(); });
}

void IntroScene::montage(platform::StepDone done) {
  stage_ = IntroStage::Montage;
  montage_ = std::make_unique<intro::HeroMontage>(
      *stageUses_, view(), uses_.random, uses_.particles, [this] { endMusic(); },
      [done] { done(); });
}

void IntroScene::tvOff(platform::StepDone done) {
  stage_ = IntroStage::TvOff;
  // The effect's black moves into the view before done(), because end() may change scene at once
  // and exitScene() removes only what still stands on the stage.
  tvOff_ = fx::turnOffTvEffect(uses_.effects, [this, done] {
    // The black stays with the scene.
    if (platform::Group* tv = tvOff_.get()) view().insert(*tv);
    done();
  });
}

void IntroScene::end(platform::StepDone done) {
  stage_ = IntroStage::Ended;
  done();
  if (game()->isIntroTutorialDone()) {
    game()->gotoScene(kHome);
    return;
  }
  // The game is asked for again when the timer fires, 2000 ms later.
  startTimer(kTutorialAfterMs, [this](const platform::TimerEvent&) {
    if (game()) game()->gotoScene(kTutorial, {.effect = platform::Transition::None});
  });
}

void IntroScene::endMusic() {
  if (!musicPlaying_) return;
  // Clearing the flag tells exitScene() that the music has already been dealt with.
  musicPlaying_ = false;
  uses_.audio.stopBGM(kMusic);
  uses_.audio.playCutinIn();
}

void IntroScene::exitScene() {
  // Left before the film ended its music: it goes with the scene.
  if (musicPlaying_) uses_.audio.stopBGM(kMusic);
  musicPlaying_ = false;
  // The television effects stand on the stage until they are put into the scene.
  for (platform::Ref<platform::Group>* tv : {&tvOn_, &tvOff_}) {
    platform::Group* shown = tv->get();
    // A television group already moved into the view has another parent and is left to the view.
    if (shown && shown->parent() == &runtime().stage()) shown->removeSelf();
  }
  // The film goes before the stage uses, which its steps read; the montage keeps its own copy of
  // them.
  film_.reset();
  montage_.reset();
  stageUses_.reset();
}

void registerIntroScene(nav::ScreenRegistry& registry, const IntroUses& uses) {
  // The uses are copied into the factory, but the services they refer to must outlive the
  // registry's use of it.
  registry.add(std::string(kIntroScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<IntroScene>(uses); });
}

}  // namespace vostrel::scenes
