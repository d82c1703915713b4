/*
 * Begins a visit by one of two paths. From the title the weather is requested and the hub made
 * ready without waiting for the reply. Otherwise a login comes first, and its reply opens the
 * store, requests the weather and offers the rating, without readying the hub here. The callbacks
 * copy the whole EntryUses, whose visit watch tells them whether the screen is still there.
 */
#include "scenes/home_map/home_entry.hpp"

#include <optional>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "platform/log.hpp"
#include "scenes/home_map/home_offer_looks.hpp"

namespace vostrel::scenes::home {
namespace {

using platform::Json;

constexpr const char* kTag = "menu";
constexpr const char* kRatingFlag = "menu:rate:01";
constexpr int kBoss = 30;
constexpr int kRateNow = 2;  // the second option: the store page

// The weather refreshed for the place; the band is shown for the present time whatever came of
// it.
void refreshWeather(const EntryUses& uses) {
  Game& game = uses.looks.game;
  game.updateWeather(game.getLastGeoPosition(),
                     [uses](const std::optional<std::string>& err) {
                       if (err) platform::print("WARN", kTag, "no weather:", *err);
                       if (uses.looks.visit.alive()) uses.showWeather(uses.looks.game.getTime());
                     });
}

void afterLogin(const EntryUses& uses) {
  if (uses.initStore) {
    uses.initStore();
  } else {
    uses.looks.game.initStore();
  }
  // The rating does not wait for the weather: both are started here, and the weather's reply may
  // come while the prompt is open.
  refreshWeather(uses);
  offerRating(uses);
}

}  // namespace

void enterHome(const EntryUses& uses, bool fromTop) {
  if (fromTop) {
    refreshWeather(uses);
    uses.hub.navReady = true;
    return;
  }
  uses.looks.game.loginAccount([uses](const std::string& err) {
    if (!err.empty()) platform::print("WARN", kTag, "no login:", err);
    if (uses.looks.visit.alive()) afterLogin(uses);
  });
}

void offerRating(const EntryUses& uses) {
  Game& game = uses.looks.game;
  // The order matters: the once-only flag is asked for only when the mission is cleared, so an
  // early visit does not use up the prompt.
  if (!game.isMissionCleared(C::MISSIONS::ADAM_2_1) || !game.doOnceTutorial(kRatingFlag)) {
    uses.holdChain(false);
    return;
  }
  uses.holdChain(true);
  // Shared by both answers, so the chain is let go whichever option is chosen.
  const auto release = [uses] {
    if (uses.looks.visit.alive()) uses.holdChain(false);
  };
  tellStories(uses.looks,
              {StoryLine{.charId = kBoss,
                         .keys = {"menu:40", "menu:50", "menu:60", "menu:70"},
                         .isRight = true}},
              [uses, release] {
                if (!uses.looks.visit.alive()) return;
                uses.looks.ui.select(
                    Json(L("menu:80")), {L("menu:90"), L("menu:100")},
                    [uses, release](int chosen) {
                      if (!uses.looks.visit.alive()) return;
                      if (chosen == kRateNow) {
                        uses.looks.game.openAppStore();
                        release();
                        return;
                      }
                      // The chain stays held until this last alert is closed as well.
                      uses.looks.ui.alert(Json(L("menu:110")), [release](bool) { release(); });
                    });
              });
}

}  // namespace vostrel::scenes::home
