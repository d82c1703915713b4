#include "model/game.hpp"

#include <array>
#include <variant>

#include "core/i18n.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

constexpr std::string_view kIntroDone = "intro:done";
constexpr std::string_view kShopMarketSeen = "menu:shop:01";

struct SaveAlert {
  const char* text;   // through the text table
  const char* error;  // the unhandled error raised once the alert is closed
};

SaveAlert saveAlertOf(SaveField field) {
  if (field == SaveField::MissionState) {
    return {"ERROR: cant save mission data", "can't save mission data"};
  }
  return {"ERROR: cant save player data", "can't save player data"};
}

}  // namespace

Game::Game(GameUses uses)
    : runtime_(uses.navigation.runtime),
      audio_(uses.navigation.audio),
      analytics_(uses.navigation.analytics),
      ui_(uses.navigation.ui),
      ads_(uses.model.ads),
      clock_(uses.clock, uses.devClock),
      app_(uses.model.clientVersion, uses.model.abTest),
      settings_(uses.navigation.analytics),
      player_(std::move(uses.player), clock_),
      gates_(player_.record(), kept_, uses.model.gates),
      navigation_(*this, uses.navigation),
      screens_(navigation_, uses.screens),
      touch_({.runtime = uses.navigation.runtime,
              .effects = uses.model.effects,
              .random = uses.model.cosmetic}),
      tips_({.runtime = uses.navigation.runtime,
             .effects = uses.model.effects,
             .ui = uses.navigation.ui,
             .random = uses.model.cosmetic}) {
  screens_.setBeforeFrame([this] { tips_.toFront(); });
}

void Game::destroy() {
  navigation_.removeStillShot();
  screens_.stop();
  audio_.stopAllBGM();
}

void Game::save() { runtime_.events().dispatchSystem("applicationSave"); }

void Game::reboot() {
  touch_.remove();
  runtime_.events().dispatchSystem("reboot");
}

std::optional<platform::Json> Game::prepareSaveState() const {
  const std::array<const SaveStatePart*, 4> parts = {&app_, &player_, &kept_, &settings_};
  auto gathered = gatherSaveState(parts);
  if (auto* state = std::get_if<platform::Json>(&gathered)) return std::move(*state);
  const SaveStateFailure& failure = std::get<SaveStateFailure>(gathered);
  platform::print("ERROR", "Game", "save state:", saveFieldName(failure.field), failure.reason);
  const SaveAlert alert = saveAlertOf(failure.field);
  // The player cannot go on without saving: once told, the application ends as on any
  // unhandled error, and the last stored state stays.
  ui_.alert(L(alert.text), [error = std::string(alert.error)](bool) {
    platform::reportUnhandledError("Game", error);
  });
  return std::nullopt;
}

void Game::restoreSaveState(const platform::Json& state) {
  settings_.restore(state);
  player_.restore(state);
  kept_.restore(state, app_.fromOtherVersion(state));
  app_.restore(state);
  const platform::Json& player = savedField(state, SaveField::Player);
  updatePlayer(player.is_object() ? player : platform::Json::object());
}

void Game::updatePlayer(const platform::Json& newData) {
  player_.updatePlayer(newData);
  const platform::Json& record = player_.record().player();
  const auto achievements = record.find("achievements");
  if (achievements == record.end() || !achievements->is_object()) return;
  platform::Json own = *achievements;
  own.erase("dailyChallenges");
  kept_.set(SaveField::Achievements, std::move(own));
  if (const auto daily = achievements->find("dailyChallenges"); daily != achievements->end()) {
    kept_.set(SaveField::DailyChallenges, *daily);
  }
}

bool Game::isIntroTutorialDone() const { return player_.tutorial().isSet(kIntroDone); }

bool Game::isShopMarketTutorialDone() const { return player_.tutorial().isSet(kShopMarketSeen); }

void Game::showAds(std::string_view sceneName) {
  if (isTutorialMode()) return;
  ads_.showBanner(runtime_.screenBounds().yMax, sceneName);
}

}  // namespace vostrel
