// The battle scene's operations on the HUD's rules: the status panel, the side menu, the order
// strip, the blood filter, token fading, the pinch and the once-a-second handler. Before the
// mission was read there is no HUD: each call then keeps its promise and nothing more.
#include <utility>

#include "battle/control/mission_scene.hpp"

namespace vostrel::battle {
namespace {

// Links the scene to the HUD's rules, which are fetched through hud() at each use and may be
// absent. Without them, an operation with a completion finishes by another route, such as the next
// tick or the plain camera zoom, and the others skip the HUD part. Three pieces of state tie the
// methods together: turnState_.order holds the predicted order, menuZoom_ holds a zoom request
// while the menu calls back, and tokensFaded_ remembers what the fade switch has to flip. The
// order strip's ids leave out entries without a character.
platform::Json orderIds(const std::vector<ActOrderEntry>& order) {
  platform::Json ids = platform::Json::array();
  for (const ActOrderEntry& entry : order) {
    if (entry.character) ids.push_back(entry.character->getId());
  }
  return ids;
}

}  // namespace

// --- the status panel

void MissionScene::showStatus(Character& unit) {
  if (afterExit("showStatus")) return;
  // Recorded before the HUD is asked for, so the step appears even without one.
  step("showStatus " + std::to_string(unit.getId()));
  if (HudRules* rules = hud()) rules->status->showStatus(unit);
}

void MissionScene::hideStatus(Completion done) {
  if (afterExit("hideStatus")) return done();
  HudRules* rules = hud();
  if (!rules) return nextTick("hideStatus", std::move(done));
  step("hideStatus");
  // No callback of its own: the panel runs the one its last block recorded.
  rules->status->hideStatus(done ? whileRunning(std::move(done)) : Completion{});
}

// --- the order strip

void MissionScene::showPredictedOrder(bool animated) {
  step("predictOrder");
  // The prediction replaces the stored order, and both the presenter and the strip are then fed
  // from it.
  turnState_.order = getActOrder(turnState_.orderState, takeCharacters(), true, rules()).queue;
  uses_.presenter.showOrder(orderIds(turnState_.order));
  if (HudRules* shown = hud()) {
    if (animated) {
      shown->order->updateOrder(turnState_.order, {});
    } else {
      shown->order->updateOrderFXOff(turnState_.order, {});
    }
  }
  // Recorded without waiting for the strip's animation, which was given an empty completion.
  step("order");
}

// Shows the list it is given and leaves turnState_.order as it was.
void MissionScene::showOrderList(const std::vector<ActOrderEntry>& order, Completion done) {
  if (afterExit("showOrderList")) return done();
  uses_.presenter.showOrder(orderIds(order));
  HudRules* rules = hud();
  if (!rules) return nextTick("order", std::move(done));
  step("order");
  rules->order->updateOrder(order, whileRunning(std::move(done)));
}

// --- the side menu

void MissionScene::refreshWaveCounter() {
  if (afterExit("refreshWaveCounter")) return;
  if (HudRules* rules = hud()) rules->menu->updateMenu();
}

void MissionScene::menuZoomIn(const Character& unit, Completion done) {
  if (afterExit("menuZoomIn")) return done();
  HudRules* rules = hud();
  if (!rules) return zoomIn(&unit, whileRunning(std::move(done)));
  // The menu's own camera call (menuCameraZoom) takes the unit and the completion.
  menuZoom_.emplace(&unit, whileRunning(std::move(done)));
  rules->menu->zoomIn();
  // Still filled only if the menu did not call menuCameraZoom during zoomIn. The completion is
  // then run here, so the caller is not left waiting.
  if (menuZoom_) {
    Completion left = std::move(menuZoom_->second);
    // Emptied before the completion runs, because that may start another menu zoom, whose entry a
    // later reset would wipe out.
    menuZoom_.reset();
    left();
  }
}

// Called back by the menu. A request parked by menuZoomIn comes first and is used up; without one
// the camera goes to the current character, if there is one, and nobody waits for it.
void MissionScene::menuCameraZoom() {
  if (menuZoom_) {
    auto [unit, done] = std::move(*menuZoom_);
    menuZoom_.reset();
    return zoomIn(unit, std::move(done));
  }
  if (currentCharacter_) zoomIn(static_cast<const Character*>(currentCharacter_), Completion{});
}

void MissionScene::wiggleLookButton(bool wiggling) {
  if (exited_) return;
  HudRules* rules = hud();
  if (!rules) return;
  if (wiggling) {
    rules->menu->wiggle();
  } else {
    rules->menu->stopWiggle();
  }
}

void MissionScene::renderMissionInfo(Completion closed) {
  if (afterExit("renderMissionInfo")) return closed();
  step("missionInfo");
  uses_.presenter.missionInfo(weatherSpec_, whileRunning(std::move(closed)));
}

void MissionScene::openSettings() {
  if (afterExit("openSettings")) return;
  step("settingsTop");
  uses_.overlays.settingsTop({});
}

void MissionScene::select(const std::string& question, const std::vector<std::string>& choices,
                          BasicCompletion<int> picked) {
  if (afterExit("select")) return;
  uses_.dialogs.select(question, choices, [this, alive = weak_from_this(), picked](int choice) {
    // The scene's life is checked before exited_, which is a member of it. A choice made after
    // exit is dropped and picked is never called.
    if (alive.lock() && !exited_) picked(choice);
  });
}

void MissionScene::skipWaitingHero() {
  if (afterExit("skipWaitingHero")) return;
  Character* hero = waitingHero();
  // With no hero waiting there is no turn to skip.
  if (!hero) return;
  ActionInfo skip;
  skip.action = "skip";
  skip.source = hero;
  endAction(*hero, std::nullopt, std::move(skip));
}

// --- the blood filter

void MissionScene::showBloodFilter() {
  if (afterExit("showBloodFilter")) return;
  step("showBloodFilter");
  uses_.presenter.showBloodFilter();
}

// --- token fading

void MissionScene::setTokensFaded(bool faded, Character* keep) {
  if (afterExit("setTokensFaded")) return;
  if (faded) {
    // Without a unit to keep, no token is excepted. When unfading, keep is not looked at.
    uses_.presenter.fadeTokens(keep ? std::optional<int>(keep->getId()) : std::nullopt);
  } else {
    uses_.presenter.unfadeTokens();
  }
  tokensFaded_ = faded;
}

// With tokens unfaded, the first call fades them around keep and the next one brings them back.
void MissionScene::switchFadeTokens(Character* keep) { setTokensFaded(!tokensFaded_, keep); }

void MissionScene::fadeTokens(Completion done) {
  if (afterExit("fadeTokens")) return done();
  setTokensFaded(true);
  // Completes on the next tick, not at the end of the fade.
  nextTick("fadeTokens", std::move(done));
}

void MissionScene::unfadeTokens(Completion done) {
  if (afterExit("unfadeTokens")) return done();
  setTokensFaded(false);
  nextTick("unfadeTokens", std::move(done));
}

// --- the pinch and the once-a-second handler

void MissionScene::pinchGestureEnable() { uses_.presenter.setPinchEnabled(true); }

void MissionScene::pinchGestureDisable() { uses_.presenter.setPinchEnabled(false); }

void MissionScene::setCanProcessTasks(bool waiting) {
  if (waiting) {
    hudHosts_.onSecond().openInputWindow();
  } else {
    hudHosts_.onSecond().closeInputWindow();
  }
}

void MissionScene::processGameTasks(Completion done) {
  if (afterExit("processTasks")) return done();
  // Exit during the tasks drops done, while exit before the call runs it at once. The locked
  // pointer keeps the scene alive for as long as done runs.
  uses_.host.processTasks([alive = weak_from_this(), done = std::move(done)]() mutable {
    const std::shared_ptr<MissionScene> scene = alive.lock();
    if (scene && !scene->exited_) done();
  });
}

void MissionScene::onSecond() {
  // The clock may still tick after exit; such ticks are ignored.
  if (exited_) return;
  hudHosts_.onSecond().onSecond();
}

}  // namespace vostrel::battle
