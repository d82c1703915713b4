/*
 * Runs the title from its music to the next scene. createScene builds the picture and the tilt
 * reader; enterScene logs in, or creates an account when the player id is 0, and a failure shows
 * an alert whose closing tries again. Both ways meet in connectedCallback, which goes straight to
 * the home map or shows the buttons, so the start button comes only after the login. The account
 * and alert callbacks may come late, so they check watch() and game() before touching the scene;
 * exitScene drops the picture and the buttons.
 */
#include "scenes/title/top_scene.hpp"

#include <tuple>
#include <utility>

#include "core/i18n.hpp"
#include "model/game.hpp"
#include "platform/runtime.hpp"
#include "scenes/map_backdrop.hpp"
#include "scenes/title/social_button.hpp"
#include "scenes/title/start_button.hpp"
#include "scenes/title/title_picture.hpp"
#include "scenes/title/title_reminders.hpp"

namespace vostrel::scenes {
namespace {

using platform::Json;

constexpr std::string_view kHomeScene = "menu";
constexpr std::string_view kIntro = "intro";

}  // namespace

TopScene::TopScene(TitleUses uses) : uses_(std::move(uses)) {}

// Defined here, where the types of the picture and the buttons are complete, as destroying their
// unique_ptrs needs.
TopScene::~TopScene() = default;

void TopScene::createScene(const platform::SceneParams&) {
  Game& on = *game();
  // An id of 0 stands for no account yet; the strip shows it until accountMade sets the new one.
  std::tie(playerId_, playerUuid_) = on.getPlayerId();
  const platform::Bounds screen = runtime().screenBounds();
  picture_ = std::make_unique<title::TitlePicture>(
      title::TitlePictureUses{.screen = *this,
                              .ui = uses_.ui,
                              .effects = uses_.effects,
                              .particles = uses_.particles,
                              .version = uses_.version,
                              .playerId = playerId_,
                              .taps = {.maker = [this] { if (game()) game()->openDorvexTop(); },
                                       .support = [this] { if (game()) game()->openSupport(); }}},
      view(), screen);
  tilt_.emplace(nav::TiltUses{.accelerometer = uses_.accelerometer, .simulator = uses_.simulator},
                [this](const platform::device::AccelerometerEvent& event) { tilted(event); });
  uses_.ui.services().audio.loadBGM(kTitleMusic);
}

void TopScene::enterScene(const platform::SceneParams&) {
  if (!game()) return;
  uses_.ui.services().audio.playBGM(kTitleMusic);
  if (playerId_ == 0) {
    createAccount();
  } else {
    loginAccount();
  }
  if (uses_.devMenu) {
    uses_.debugMenu.start(*game());
    debugMenuStarted_ = true;
  }
}

void TopScene::exitScene() {
  if (tilt_) tilt_->exitScene();
  uses_.ui.hideSpinner();
  stopMusic();
  // Only a menu that enterScene started is finished, and clearing the flag keeps a second exit
  // from finishing it again.
  if (debugMenuStarted_) uses_.debugMenu.finish();
  debugMenuStarted_ = false;
  socialButton_.reset();
  startButton_.reset();
  picture_.reset();
}

void TopScene::onPause() {
  if (tilt_) tilt_->onPause();
}

void TopScene::onUnpause() {
  if (tilt_) tilt_->onUnpause();
}

void TopScene::tilted(const platform::device::AccelerometerEvent& event) {
  if (picture_) picture_->tilt(shapeTilt(event.xGravity, event.yGravity));
}

// Without an account yet the Game makes one and logs in; with one (made by an earlier try whose
// login failed) it only logs in.
void TopScene::createAccount() {
  game()->createAccount([this, alive = watch()](const std::string& err) {
    if (alive.alive() && game()) accountMade(err);
  });
}

void TopScene::accountMade(const std::string& err) {
  if (!err.empty()) {
    uses_.ui.alert(Json(L(kAccountTrouble)), [this, alive = watch()](bool) {
      if (alive.alive() && game()) createAccount();
    });
    return;
  }
  Game& on = *game();
  on.logAnalytics("account:created");
  // The id read in createScene was 0, so it is read again now that the account exists.
  std::tie(playerId_, playerUuid_) = on.getPlayerId();
  if (picture_) picture_->strip().setPlayerId(playerId_);
  // Clears what was scheduled before, so that the new reminders don't add to old ones.
  on.cancelAllNotifications();
  // Capturing the Game by reference holds because scheduleReminders makes all its calls before it
  // returns.
  title::scheduleReminders([&on](const std::string& key, const std::string& text, double delaySeconds) {
    on.scheduleNotification(key, text, delaySeconds);
  });
  connectedCallback();
}

void TopScene::loginAccount() {
  game()->loginAccount([this, alive = watch()](const std::string& err) {
    if (alive.alive() && game()) loggedIn(err);
  });
}

void TopScene::loggedIn(const std::string& err) {
  if (!err.empty()) {
    uses_.ui.alert(Json(L(kLoginTrouble)), [this, alive = watch()](bool) {
      if (alive.alive() && game()) loginAccount();
    });
    return;
  }
  connectedCallback();
}

void TopScene::connectedCallback() {
  Game* on = game();
  if (!on) return;
  on->logAnalytics("account:login");
  // A deep link or a notification waits: the home map handles it at once.
  if (on->isIntroTutorialDone() && on->countTasks() > 0) {
    // The finished intro is needed too: a new player with a waiting task still gets the start
    // button and the intro.
    on->logAnalytics("skiptop");
    leave(std::string(kHomeScene), Json::object());
    return;
  }
  on->initStore();
  on->showAds(kTopScene);
  showStartButton();
  showFacebook();
}

void TopScene::showStartButton() {
  // No picture means the scene has exited; a button already there is kept, so a second call adds
  // nothing.
  if (!picture_ || startButton_) return;
  startButton_ = std::make_unique<title::StartButton>(
      title::StartButtonUses{.screen = *this,
                             .ui = uses_.ui,
                             .effects = uses_.effects,
                             .introDone = game()->isIntroTutorialDone(),
                             .next = [this] { gotoNext(); }},
      view(), runtime().screenBounds());
}

void TopScene::showFacebook() {
  if (!picture_ || socialButton_ || game()->isFacebookBound()) return;
  socialButton_ = std::make_unique<title::SocialButton>(*this, uses_.ui, view(), runtime().screenBounds());
}

void TopScene::gotoNext() {
  Game* on = game();
  if (!on) return;
  if (on->isIntroTutorialDone()) {
    // Only this path marks the home map's data with fromTop; the skip in connectedCallback passes
    // an empty object.
    leave(std::string(kHomeScene), Json{{"fromTop", true}});
  } else {
    leave(std::string(kIntro), Json::object());
  }
}

void TopScene::leave(const std::string& scene, Json data) {
  game()->gotoScene(scene, {.data = std::move(data)});
  stopMusic();
}

void TopScene::stopMusic() {
  // leave() and exitScene() both come here; exchange returns the old flag, so only the first call
  // stops the music.
  if (std::exchange(musicStopped_, true)) return;
  uses_.ui.services().audio.stopBGM(kTitleMusic);
}

void registerTopScene(nav::ScreenRegistry& registry, const TitleUses& uses) {
  // The factory holds its own copy of uses and hands a copy to each scene it makes.
  registry.add(std::string(kTopScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<TopScene>(uses); });
}

}  // namespace vostrel::scenes
