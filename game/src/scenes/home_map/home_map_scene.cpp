/*
 * Puts the home map together and passes events between its parts. createScene builds the scenery,
 * the controls, the weather band, the tilt and the chain, in an order where later ones use earlier
 * ones; enterScene starts the music and the login or weather. From then on the frame event drives
 * the chain, a timer refreshes the readings, and taps open overlays or tell why a feature is
 * closed. The parts share state_, which says whether the hub takes input. exitScene drops the
 * drawn parts, so methods that can run later test parts_ first.
 */
#include "scenes/home_map/home_map_scene.hpp"

#include <utility>

#include "core/defines_core.hpp"
#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "fx/story_bit.hpp"
#include "model/game.hpp"
#include "nav/overlay_params.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/home_map/home_backdrop.hpp"
#include "scenes/home_map/home_entry.hpp"
#include "scenes/home_map/home_readings.hpp"
#include "scenes/home_map/home_snow.hpp"
#include "scenes/home_map/icon_bar.hpp"
#include "scenes/home_map/mission_bars.hpp"

namespace vostrel::scenes {
namespace {

constexpr const char* kTag = "menu";
constexpr const char* kMusic = "menu";
constexpr const char* kAnalyticsArea = "menu";
constexpr const char* kHqFlag = "agency:top:01";
constexpr const char* kCoopLocked = "[LOCKED] Play Co-Op missions with allies.";
constexpr const char* kClosedKey = "menu:270";
constexpr const char* kRadarClosedKey = "menu:260";
constexpr int kShopKeeper = 10;  // the characters who tell why a feature is closed
constexpr int kRadarKeeper = 60;
constexpr int kShopId = 1;
constexpr double kAdsHiddenAfterMs = 3000;
constexpr double kStoryBarArrowAbove = 60;  // the dispatch tutorial's arrow, above the centre

using platform::Json;

}  // namespace

// The drawn parts, made in createScene and dropped together in exitScene. A null parts_ therefore
// means that there is nothing on screen to update.
struct HomeMapScene::Parts {
  std::unique_ptr<home::HomeBackdrop> backdrop;
  std::unique_ptr<home::MissionBars> bars;
  std::unique_ptr<home::IconBar> icons;
  std::size_t quotesShown = 0;  // devTextCheck's taps so far
};

HomeMapScene::HomeMapScene(HomeMapUses uses) : uses_(std::move(uses)) {}

// Defaulted here and not in the header because destroying the unique_ptr needs the complete Parts
// type.
HomeMapScene::~HomeMapScene() = default;

void HomeMapScene::createScene(const platform::SceneParams& params) {
  const Json& data = params.data;
  // A fromTop that is missing or not a boolean counts as false, which leads to the login path.
  fromTop_ = data.is_object() && data.value("fromTop", Json(false)).is_boolean() &&
             data.value("fromTop", false);
  std::optional<std::int64_t> agentId;
  // Only an integer is taken; a string or a fraction leaves agentId empty.
  if (data.is_object() && data.contains("agentId") && data["agentId"].is_number_integer()) {
    agentId = data["agentId"].get<std::int64_t>();
  }
  // Reset before the band and the chain are built, since both are handed this same object and go
  // on using it.
  state_ = home::HubState{};
  Game& on = *game();
  on.clearMissionState();
  on.setAnalyticsArea(kAnalyticsArea);

  const platform::Bounds screen = runtime().screenBounds();
  parts_ = std::make_unique<Parts>();
  parts_->backdrop = std::make_unique<home::HomeBackdrop>(uses_.ui.services().assets,
                                                          runtime().events(), view(), screen);
  // Baked before the tilt is set up, so the picture is taken with the background still at rest.
  parts_->backdrop->bakeBackground(runtime().renderer(), runtime().options().scale);
  if (uses_.particles) home::startSnow(*uses_.particles, parts_->backdrop->particleLayer(), screen);
  buildControls(screen);
  // Comes after buildControls because it needs the icon bar's group and resting height.
  band_ = std::make_unique<home::WeatherBand>(
      home::WeatherBandUses{.screen = *this,
                            .game = on,
                            .ui = uses_.ui,
                            .state = state_,
                            .parent = view(),
                            .iconBar = parts_->icons->group(),
                            .iconBarRestY = home::IconBar::restY(screen)});
  tilt_.emplace(nav::TiltUses{.accelerometer = uses_.accelerometer, .simulator = uses_.simulator},
                [this](const platform::device::AccelerometerEvent& event) { tilted(event); });

  chain_ = std::make_unique<home::HomeChain>(
      home::ChainUses{.looks = looks(),
                      .hub = state_,
                      .layer = view(),
                      .pointAt = [this](home::ArrowTarget target) { return arrowPoint(target); },
                      .openMenu = [this] { openMenu(); },
                      .openNews = [this] { openNews(); },
                      .openOverlay = [this](const std::string& name, Json record) {
                        open(name, std::move(record));
                      }},
      agentId);

  if (uses_.switches.devRadar) activateRadar();
  // Fills in the first readings, so the screen does not wait for the first tick of the timer.
  updateUI();
  if (uses_.switches.devMenu) {
    uses_.debugMenu.start(on);
    // Remembered so that exitScene finishes the debug menu only if it was started here.
    debugMenuStarted_ = true;
  }
}

void HomeMapScene::buildControls(const platform::Bounds& screen) {
  // Given to both the bars and the icons. It reads state_ whenever it is called, so locking the
  // hub shuts them all at once.
  auto enabled = [this] { return state_.enabled(); };
  parts_->bars = std::make_unique<home::MissionBars>(
      uses_.ui, view(), screen, enabled,
      home::MissionBarTaps{
          .story = [this] { tapStory(); },
          .duviDaru = [this] { open("menuTurfWarsTop", Json::object()); },
          .coop = [this] { uses_.ui.alert(Json(std::string(kCoopLocked))); }});
  Game& on = *game();
  // The shop is asked about through a function, so its answer can change during the visit, while
  // the mail badge and the challenges' lock are fixed here.
  parts_->icons = std::make_unique<home::IconBar>(
      home::IconBarUses{.ui = uses_.ui,
                        .screen = *this,
                        .enabled = enabled,
                        .shopOpen = [this] { return game() && game()->canUseShop(); },
                        .mailBadge = !on.isTutorialMode() && on.hasNewMessages(),
                        .challengesShut = uses_.switches.skipAchievement},
      view(), screen,
      home::IconBarTaps{
          .boosts =
              [this] {
                // Below the lounge's rank the tap does nothing, without a message.
                if (game()->getAgencyRank() >= C::AGENCY::LOCKS::LOUNGE) {
                  open("agencyLounge", Json{{"shopId", kShopId}});
                }
              },
          .market = [this] { tapMarket(); },
          .challenges = [this] { tapChallenges(); },
          .radar = [this] { tapRadar(); },
          .base = [this] { open("agencyTop"); },
          .mail = [this] { open("mailTop"); },
          .settings = [this] { open("settingsTop"); }});
}

void HomeMapScene::open(const std::string& name, std::optional<Json> record) {
  if (!game()) return;
  // An empty object still counts as a record and goes through makeOverlayParams; only a missing
  // one opens the overlay without parameters.
  if (record) {
    game()->showOverlay(name, makeOverlayParams(std::move(*record)));
  } else {
    game()->showOverlay(name);
  }
}

void HomeMapScene::tellStory(int charId, const std::string& key) {
  // Without the text kit nothing is shown: the key is logged and the tap ends there.
  if (!uses_.kit) {
    platform::print("WARN", kTag, "no text kit for the story bit", key);
    return;
  }
  fx::storyBit(uses_.ui, uses_.ui.services().keys, uses_.effects, *uses_.kit,
               game()->makeCharacter(charId),
               fx::StoryEntry{.charId = charId, .text = fx::StoryText(key), .isRight = true});
}

void HomeMapScene::tapStory() {
  // While the HQ tutorial is still to come, the tap gives a message in place of the mission list.
  if (game()->needsTutorial(kHqFlag)) {
    uses_.ui.alert(Json(L("menu:10")));
  } else {
    open("menuMissionSelectArc", Json{{"kind", "normal"}});
  }
}

void HomeMapScene::tapMarket() {
  if (!game()->canUseShop()) {
    tellStory(kShopKeeper, kClosedKey);
  } else if (uses_.switches.showItems) {
    open("shopMarket", Json{{"shopId", kShopId}});
  }
}

void HomeMapScene::tapChallenges() {
  if (uses_.switches.skipAchievement) {
    uses_.ui.alert(Json(L(kClosedKey)));
  } else {
    open("challengeTop", Json::object());
  }
}

void HomeMapScene::tapRadar() {
  // devRadar wins over everything. Otherwise devTextCheck turns the button into a text reader even
  // when the radar is usable, and only with both off does the player's own progress decide.
  if (uses_.switches.devRadar || (!uses_.switches.devTextCheck && game()->canUseVRadar())) {
    open("gpsUpdate", Json{{"vradar", true}});
  } else if (uses_.switches.devTextCheck) {
    nextQuote();
  } else {
    tellStory(kRadarKeeper, kRadarClosedKey);
  }
}

void HomeMapScene::nextQuote() {
  const std::vector<std::string> keys = uses_.quoteKeys ? uses_.quoteKeys() : std::vector<std::string>{};
  // Counted before it is used: the first tap makes it 1 and reads keys[0]. With three keys the
  // fourth tap gets 4 and stops below.
  const std::size_t shown = ++parts_->quotesShown;
  if (shown > keys.size()) return;  // past the last: nothing
  const std::string& key = keys[shown - 1];
  platform::print("INFO", kTag, "KEY " + key);
  tellStory(kRadarKeeper, key);
}

void HomeMapScene::updateUI() {
  Game* on = game();
  // Callers need not check anything themselves: before createScene has built the parts, or after
  // exitScene, this returns at once.
  if (!parts_ || !on) return;
  parts_->icons->setCash(home::cashText(on->getCash()));
  if (band_) band_->setClock(home::clockText(on->getTimeAsTable(), on->getUTCTimeAsTable()));
  // Runs on every refresh while the shop is usable, not only when it first opens, so showShopOpen
  // has to bear repeated calls; the same holds for activateRadar below.
  if (on->canUseShop()) parts_->icons->showShopOpen();
  if (uses_.switches.devRadar || on->canUseVRadar()) activateRadar();
  updateBoosts();
}

void HomeMapScene::updateBoosts() {
  Game* on = game();
  if (!parts_ || !on) return;
  for (const int kind : home::IconBar::kBoostOrder) parts_->icons->setBoost(kind, on->getBoost(kind) > 0);
}

void HomeMapScene::activateRadar() {
  if (parts_) parts_->icons->activateRadar();
}

void HomeMapScene::openMenu() {
  // The chain may ask for the menu on more than one pass; once the bars are open, a further call
  // neither opens them again nor starts a second timer.
  if (!parts_ || parts_->bars->opened()) return;
  parts_->bars->open(*this);
  startTimer(kAdsHiddenAfterMs, [this](const platform::TimerEvent&) {
    if (game()) game()->hideAds();
  });
}

void HomeMapScene::openNews(std::function<void()> onComplete) {
  if (!game()) return;
  game()->showOverlay("newsToday",
                      OverlayCompletion([this, alive = watch(), onComplete = std::move(onComplete)](
                                            const OverlayResult&) {
                        // The watch is tested before game(), because `this` may no longer exist
                        // when the overlay closes. The news counts as seen only now, not when it
                        // opens.
                        if (!alive.alive() || !game()) return;
                        game()->didSeeNews();
                        if (onComplete) onComplete();
                      }));
}

void HomeMapScene::showWeather(std::optional<std::int64_t> timeMs) {
  if (band_) band_->showWeather(timeMs);
}

void HomeMapScene::playRoulette(std::function<void()> onComplete) {
  if (!game()) return;
  game()->revealOverlay("menuShipment",
                        OverlayCompletion([alive = watch(), onComplete = std::move(onComplete)](
                                              const OverlayResult&) {
                          // If the visit has ended, onComplete is dropped and its caller hears
                          // nothing.
                          if (alive.alive() && onComplete) onComplete();
                        }));
}

home::OfferUses HomeMapScene::looks() {
  // Needs a game, as the pointer is dereferenced. Every call takes a watch of its own, and the two
  // callbacks hold `this`, so whoever uses them must test the visit first.
  return home::OfferUses{.game = *game(),
                         .ui = uses_.ui,
                         .effects = uses_.effects,
                         .kit = uses_.kit,
                         .visit = watch(),
                         .showCash =
                             [this] {
                               if (parts_ && game()) parts_->icons->setCash(home::cashText(game()->getCash()));
                             },
                         .updateBoosts = [this] { updateBoosts(); }};
}

platform::Point HomeMapScene::arrowPoint(home::ArrowTarget target) const {
  const platform::Bounds screen = runtime().screenBounds();
  // The story bar has no icon, so it stays null and gets the fixed point above the centre, as does
  // an icon that cannot be found.
  const char* icon = target == home::ArrowTarget::Hq       ? "base"
                     : target == home::ArrowTarget::Market ? "market"
                     : target == home::ArrowTarget::Radar  ? "radar"
                                                           : nullptr;
  const platform::DisplayObject* shown = icon ? part(icon) : nullptr;
  if (!shown) return {screen.centre().x, screen.centre().y - kStoryBarArrowAbove};
  // Where the icon rests once the bar has slid up, should it still be on its way.
  platform::Point at = shown->contentBounds().centre();
  // Adds the way the bar still has to go: if it rests at 400 and is now at 500, an icon seen at
  // 450 is reported at 350. With the bar at rest the sum is 0.
  at.y += home::IconBar::restY(screen) - parts_->icons->group().y;
  return at;
}

void HomeMapScene::enterFrame(const platform::FrameEvent&) {
  if (chain_ && game()) chain_->pass();
}

void HomeMapScene::onSecond(const platform::TimerEvent&) { updateUI(); }

void HomeMapScene::onOverlayClosed(const std::string&) {
  if (!game()) return;
  // An overlay can change the cash, the boosts or what is unlocked, so the readings are taken
  // again without waiting for the timer.
  updateUI();
  showWeather();
}

void HomeMapScene::onPause() {
  platform::print("INFO", kTag, "Pause quest");
  if (tilt_) tilt_->onPause();
}

void HomeMapScene::onUnpause() {
  platform::print("INFO", kTag, "Unpause quest");
  if (tilt_) tilt_->onUnpause();
}

void HomeMapScene::tilted(const platform::device::AccelerometerEvent& event) {
  if (!parts_) return;
  const std::optional<home::TiltPlacement> placed =
      home::tiltPlacement(event.xGravity, event.yGravity, runtime().screenBounds());
  // No placement for this reading leaves the background and the cross where the last one put them.
  if (!placed) return;
  platform::Group& background = parts_->backdrop->background();
  // The scale is set along with the position, so the enlarged picture has room to move without
  // baring its edges.
  background.xScale = background.yScale = placed->backgroundScale;
  background.x = placed->backgroundX;
  background.y = placed->backgroundY;
  platform::Image& cross = parts_->backdrop->cross();
  cross.x = placed->crossX;
  cross.y = placed->crossY;
}

void HomeMapScene::enterScene(const platform::SceneParams&) {
  if (!game()) return;
  scenes().removeOtherScenes();
  uses_.ui.services().audio.loadBGM(kMusic);
  uses_.ui.services().audio.playBGM(kMusic);
  if (uses_.collector.full) uses_.collector.full();
  // fromTop_ is read and cleared in the same call, so if this scene is entered again it takes the
  // login path.
  home::enterHome(
      home::EntryUses{.looks = looks(),
                      .hub = state_,
                      .initStore = uses_.initStore,
                      .showWeather = [this](std::int64_t time) { showWeather(time); },
                      .holdChain =
                          [this](bool held) {
                            if (chain_) chain_->setTutorial(held);
                          }},
      std::exchange(fromTop_, false));
}

void HomeMapScene::exitScene() {
  // Must come before parts_ is reset: it takes the spinner's listener out of the backdrop, whose
  // destructor would otherwise remove it and stop the spindles before the fade.
  if (parts_) parts_->backdrop->fadeOut(runtime().tweens());
  if (tilt_) tilt_->exitScene();
  uses_.ui.services().audio.stopBGM(kMusic);
  // Locks the hub.
  state_.navReady = false;
  if (debugMenuStarted_) uses_.debugMenu.finish();
  debugMenuStarted_ = false;
  // Last, because the fade above still needs the backdrop.
  parts_.reset();
}

// Looks a part up by name, first in the scenery, then among the bars, then among the icons, so a
// bar hides an icon of the same name. Null stands for an unknown name, a part that has been
// removed, or a screen already left.
platform::DisplayObject* HomeMapScene::part(std::string_view name) const {
  if (!parts_) return nullptr;
  if (name == "background") return &parts_->backdrop->background();
  if (name == "cross") return &parts_->backdrop->cross();
  if (name == "spinner") return parts_->backdrop->spinner();
  if (name == "iconBar") return &parts_->icons->group();
  if (platform::DisplayObject* bar = parts_->bars->touchArea(name)) return bar;
  platform::DisplayObject* found = parts_->icons->part(name);
  return found && !found->removed() ? found : nullptr;
}

void registerHomeMapScene(nav::ScreenRegistry& registry, const HomeMapUses& uses) {
  registry.add(std::string(kMenuScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<HomeMapScene>(uses); });
}

}  // namespace vostrel::scenes
