// The battle scene's camera, weather and HUD operations.
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Passes camera, weather and HUD requests on to camera_, the presenter, the grid, the boost bar
// and the help line. updateWeather is the centre of the weather part: it changes weatherSpec_ and
// derives flags_ from it, and weather() later reads both. A weather or wind code that is missing
// or not a number counts as 0. After exit, operations with a completion run it at once and the
// others return without effect.
int code(const platform::Json& spec, const char* key) {
  const auto it = spec.find(key);
  return it != spec.end() && it->is_number() ? it->get<int>() : 0;
}

// Both coordinates must be set. They are tested for presence, not value, so a unit at 0, 3 gives
// Cell{0, 3}, while one without a place gives nullopt.
std::optional<Cell> cellOf(const Character* unit) {
  if (!unit || !unit->state().i || !unit->state().j) return std::nullopt;
  return Cell{*unit->state().i, *unit->state().j};
}

}  // namespace

void MissionScene::zoomIn(std::optional<Cell> cell, Completion done, int ms) {
  if (afterExit("zoomIn")) return done();
  camera_.zoomIn(cell, std::move(done), ms);
}

// The exit check and the camera call are in the cell overload; a null unit or one off the grid
// arrives there as no cell.
void MissionScene::zoomIn(const Character* unit, Completion done, int ms) {
  zoomIn(cellOf(unit), std::move(done), ms);
}

void MissionScene::zoomOut(Completion done) {
  if (afterExit("zoomOut")) return done();
  camera_.zoomOut(std::move(done));
}

AreaXY MissionScene::getAreaXY(std::optional<int> i, std::optional<int> j) const {
  return camera_.getAreaXY(i, j);
}

void MissionScene::leftShakeScreen(bool up, Completion done) {
  if (afterExit("leftShakeScreen")) return done();
  camera_.shake(false, up, std::move(done));
}

void MissionScene::rightShakeScreen(bool up, Completion done) {
  if (afterExit("rightShakeScreen")) return done();
  camera_.shake(true, up, std::move(done));
}

void MissionScene::updateWeather(const platform::Json& change, Completion done) {
  if (afterExit("updateWeather")) return done();
  // The merge must come first: the flags, the presenter's look and the grid's codes are all read
  // from the merged spec.
  mergeWeather(weatherSpec_, change);
  flags_ = weatherFlags(weatherSpec_);
  uses_.presenter.restartWeather(weatherLook(weatherSpec_));
  if (grid_) {
    grid_->setWeather(code(weatherSpec_, "weather"));
    grid_->setLumination(flags_.isDark);
    grid_->setWind(code(weatherSpec_, "wind"));
  }
  // A null or empty change applies the current weather again without a flash.
  if (change.is_object() && !change.empty()) {
    uses_.presenter.flash(kWhite, kWeatherFlashMs, kWeatherFlashMs, {});
  }
  // Runs at once and does not wait for the flash.
  done();
}

BattleWeather MissionScene::weather() const {
  return BattleWeather{.wind = code(weatherSpec_, "wind"),
                       .weather = code(weatherSpec_, "weather"),
                       .light = flags_.isDark,
                       .sunlit = flags_.isSun};
}

// Three answers: nullopt for no unit, hero false with empty totals for a unit that is no hero, and
// a hero's total boosts.
std::optional<BoostReading> MissionScene::boostReading(Character* unit) const {
  if (!unit) return std::nullopt;
  if (!unit->isHero()) return BoostReading{.hero = false, .totals = {}};
  return BoostReading{.hero = true, .totals = unit->getCombatExtra(nullptr).totalBoosts};
}

void MissionScene::updateBoosts(Character* unit) {
  if (afterExit("updateBoosts")) return;
  boostBar_.update(boostReading(unit));
}

void MissionScene::offBoosts() {
  if (afterExit("offBoosts")) return;
  boostBar_.off();
}

void MissionScene::popBoostMarker(Character* unit, int kind, Completion done) {
  if (afterExit("popBoostMarker")) return done();
  // The reading is taken afresh, so the marker pops against the unit's present boosts.
  boostBar_.pop(boostReading(unit), kind, std::move(done));
}

void MissionScene::updateMoveSkillHelp(const Character* unit) {
  if (afterExit("updateMoveSkillHelp")) return;
  // No unit clears the help line.
  if (!unit) {
    helpLine_.update(std::nullopt);
    return;
  }
  helpLine_.update(HelpAbilities{.hero = unit->isHero(),
                                 .move = unit->getMoveAbility(),
                                 .reactive = unit->getReactiveAbility(),
                                 .innate = unit->getDefaultAbility(),
                                 .focus = unit->getFocusAbility(),
                                 .assist = unit->getAssistAbility()});
}

// Turns on the catching shield and turns off the grid's input and the pinch. Calls are not
// counted: one hideShield turns all three back, however many showShield calls came before.
void MissionScene::showShield() {
  if (afterExit("showShield")) return;
  uses_.presenter.setShieldCatching(true);
  if (grid_) grid_->setInteractive(false);
  pinchGestureDisable();
  platform::print("INFO", "showShield");
  step("showShield");
}

// Must mirror showShield switch for switch, or a part of the input would stay off.
void MissionScene::hideShield() {
  if (afterExit("hideShield")) return;
  uses_.presenter.setShieldCatching(false);
  if (grid_) grid_->setInteractive(true);
  pinchGestureEnable();
  platform::print("INFO", "hideShield");
  step("hideShield");
}

void MissionScene::hideUI(Completion done, int ms) {
  if (afterExit("hideUI")) return done();
  uses_.presenter.fadeHud(false, ms, std::move(done));
}

void MissionScene::showUI(Completion done, int ms) {
  if (afterExit("showUI")) return done();
  uses_.presenter.fadeHud(true, ms, std::move(done));
}

}  // namespace vostrel::battle
