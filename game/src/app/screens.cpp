/*
 * Fills the screen registry with the game's scenes and overlays, handing each registration the
 * services it takes. Control runs straight through registerScreens, one call per screen or group,
 * and no registration is skipped for release builds: developer behaviour travels as flags,
 * pointers and switch values inside the Uses structs. Shared tools such as the UI, effects and
 * particles come from the OverlayContext, the build's flags and the extra services from
 * ScreenServices. Developer battle switches arrive twice, as values taken when ScreenServices was
 * filled and as a function that reads them again on each call.
 */
#include "app/screens.hpp"

#include "app/debug_menu_setup.hpp"

#include "overlays/agency/agency_lounge_overlay.hpp"
#include "overlays/agency/agency_top_overlay.hpp"
#include "overlays/agency/agency_upgrade_overlay.hpp"
#include "overlays/allies/ally_screens.hpp"
#include "overlays/bonus/login_bonus_overlay.hpp"
#include "overlays/character/character_sheet_overlay.hpp"
#include "overlays/challenges/challenge_screens.hpp"
#include "overlays/battle/boost_roulette/boost_roulette_overlay.hpp"
#include "overlays/battle/command_menus/command_menus.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/mission_result/mission_result_overlay.hpp"
#include "overlays/battle/revive_menu/revive_menu_overlay.hpp"
#include "overlays/info_effect_overlay.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "overlays/mission_lists/duvi_daru_menu.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"
#include "overlays/mail/mail_screens.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "overlays/shed/shed_overlay.hpp"
#include "overlays/shipment/rebooting_overlay.hpp"
#include "overlays/shipment/shipment_overlay.hpp"
#include "overlays/stubs/stub_overlays.hpp"
#include "overlays/shops/cash_shop_overlay.hpp"
#include "overlays/shops/market_overlay.hpp"
#include "overlays/shops/story_line_shop_overlay.hpp"
#include "overlays/support/info_menu_overlay.hpp"
#include "overlays/roster/training_room_overlay.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "overlays/settings/player_name_overlay.hpp"
#include "overlays/settings/secret_code_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "overlays/web_overlays.hpp"
#include "overlays/workshop/agency_ranking_overlay.hpp"
#include "overlays/workshop/crafting_overlay.hpp"
#include "overlays/workshop/intelligence_overlay.hpp"
#include "overlays/workshop/workshop_overlay.hpp"
#include "scenes/credits/credits_scene.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "scenes/intro/intro_scene.hpp"
#include "scenes/mission/mission.hpp"
#include "scenes/mission_retry.hpp"
#include "scenes/title/top_scene.hpp"
#include "scenes/tutorial/tutorial_scene.hpp"

namespace vostrel::app {
namespace {

// The counter game's slowing as it stands at each game; none without live switches.
std::function<double()> counterGameSlowOf(const std::function<scenes::DevBattleSwitches()>& now) {
  // An empty reader has to give an empty result: a lambda wrapped around it would look callable
  // and then throw std::bad_function_call on its first use.
  if (!now) return {};
  // The reader is captured by copy because the result outlives this call and the parameter is only
  // a reference. Each call builds the whole switch set anew and takes one number from it, so a
  // devCounterGameSlow changed from 200 to 500 during a session gives 500 at the next call.
  return [now] { return now().counterGameSlowMs; };
}

}  // namespace

// The Uses structs are filled with designated initializers, which C++ accepts only in the order
// the fields are declared; a field left out keeps its default. Several services go in as plain
// pointers, which give no ownership, so what they point at has to outlive the screens that use it.
// CompositionRoot passes addresses of its own members for the kit, storage, folders and A/B test.
void registerScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays,
                     const ScreenServices& services) {
  // Not the same as services.simulator, which the title, home map and credits take:
  // startApplication fills this one from info_.dev() and that one from info_.isSimulator().
  const bool developerBuild = services.developerBuild;
  // Release builds need no check here: devBattleOf returns a default set for them, so the fields
  // read from it below hold their defaults.
  const scenes::DevBattleSwitches& devBattle = services.devBattle;
  typeloom::BitmapTextKit* kit = services.kit;
  // The title takes the debug menu and the devMenu flag side by side, while the mission scene
  // below gets a single pointer that is null when the flag is off.
  scenes::registerTopScene(registry, scenes::TitleUses{.ui = overlays.ui,
                                                      .effects = overlays.effects,
                                                      .particles = overlays.particles,
                                                      .debugMenu = services.debugMenu,
                                                      .accelerometer = services.accelerometer,
                                                      .simulator = services.simulator,
                                                      .devMenu = services.home.devMenu,
                                                      .version = services.versionText});
  // The home map takes the whole set of home switches where the title takes devMenu alone.
  // quoteKeys is handed over uncalled, so the quotes table is loaded when the function is called
  // and not while screens are being registered. initStore looks for the session at the time of its
  // call and does nothing when there is none.
  scenes::registerHomeMapScene(registry, scenes::HomeMapUses{.ui = overlays.ui,
                                                             .effects = overlays.effects,
                                                             .kit = kit,
                                                             .particles = overlays.particles,
                                                             .debugMenu = services.debugMenu,
                                                             .accelerometer = services.accelerometer,
                                                             .simulator = services.simulator,
                                                             .switches = services.home,
                                                             .initStore = services.initStore,
                                                             .collector = services.collector,
                                                             .quoteKeys = services.quoteKeys});
  scenes::registerMissionScene(registry,
                               scenes::MissionUses{.game = overlays.game,
                                                   .ui = overlays.ui,
                                                   .developerBuild = developerBuild,
                                                   .dev = devBattle,
                                                   .devNow = services.devBattleNow,
                                                   .debugMenu = services.home.devMenu ? &services.debugMenu : nullptr,
                                                   .effects = &overlays.effects,
                                                   .cosmetic = &overlays.random,
                                                   .particles = overlays.particles,
                                                   .standIns = services.missionStandIns,
                                                   .kit = kit});
  scenes::registerMissionRetryScene(registry);
  // The audio is reached through the UI's services, as the context is not asked for it directly;
  // the intro so plays through the same audio object as the UI.
  scenes::registerIntroScene(registry, scenes::IntroUses{.effects = overlays.effects,
                                                      .audio = overlays.ui.services().audio,
                                                      .random = overlays.random,
                                                      .particles = overlays.particles});
  scenes::registerCreditsScene(registry, scenes::CreditsUses{.ui = overlays.ui,
                                                           .effects = overlays.effects,
                                                           .cosmetic = overlays.random,
                                                           .accelerometer = services.accelerometer,
                                                           .simulator = services.simulator});
  scenes::registerTutorialScene(
      registry, scenes::TutorialUses{.ui = overlays.ui, .effects = overlays.effects, .kit = kit});
  overlays::registerWebOverlays(registry, overlays);
  overlays::registerAllyScreens(registry, overlays::AllyScreensUses{.context = overlays,
                                                                   .developerBuild = developerBuild,
                                                                   .abTest = services.abTest,
                                                                   .folders = services.folders});
  overlays::registerInfoEffectOverlay(registry, overlays);
  // Registered whatever the build or the devMenu switch says; that switch decides only what the
  // title, home map and mission scene are handed.
  registerDebugMenuScreens(registry, overlays, services.debugMenu);
  overlays::registerShipment(registry, overlays::ShipmentUses{.context = overlays});
  overlays::registerRebooting(registry, overlays::RebootingUses{.context = overlays});
  // Besides the context this one takes the ad network with its app id, which is a default Secret
  // when the settings hold none.
  overlays::registerStubOverlays(registry,
                                 overlays::StubOverlayUses{.context = overlays, .vungle = services.vungle});
  // From here to the training room the overlays take the shared context and nothing more. A
  // service that one of them comes to need beyond it becomes a field of its Uses struct and is set
  // in its call here.
  overlays::registerAgencyTop(registry, overlays::AgencyTopUses{.context = overlays});
  overlays::registerAgencyUpgrade(registry, overlays::AgencyUpgradeUses{.context = overlays});
  overlays::registerAgencyLounge(registry, overlays::AgencyLoungeUses{.context = overlays});
  overlays::registerCharacterSheet(registry, overlays::CharacterSheetUses{.context = overlays});
  overlays::registerShed(registry, overlays::ShedUses{.context = overlays});
  overlays::registerWorkshop(registry, overlays::WorkshopUses{.context = overlays});
  overlays::registerCrafting(registry, overlays::CraftingUses{.context = overlays});
  overlays::registerIntelligence(registry, overlays::IntelligenceUses{.context = overlays});
  overlays::registerAgencyRanking(registry, overlays::AgencyRankingUses{.context = overlays});
  overlays::registerTrainingRoom(registry, overlays::TrainingRoomUses{.context = overlays});
  overlays::registerCommandMenus(registry, overlays::CommandMenuUses{.context = overlays, .kit = kit});
  // The no-time switch is passed as a value with no live reader beside it, so a change made after
  // the services were filled does not reach this registration.
  overlays::registerMinigame(
      registry, overlays::MinigameUses{.context = overlays, .kit = kit, .noTimeSwitch = devBattle.minigameNoTime});
  // slowMs is the start value and slowMsNow the live one: with 200 at the start and 500 set later,
  // the first stays 200 while the second returns 500. slowMsNow is empty when the services carry
  // no live switches, so it has to be tested before it is called.
  overlays::registerCounterGame(
      registry, overlays::CounterGameUses{.context = overlays,
                                          .kit = kit,
                                          .slowMs = devBattle.counterGameSlowMs,
                                          .slowMsNow = counterGameSlowOf(services.devBattleNow)});
  overlays::registerBoostRoulette(registry, overlays::BoostRouletteUses{.context = overlays});
  overlays::registerReviveMenu(registry, overlays::ReviveMenuUses{.context = overlays});
  overlays::registerMissionResult(registry, overlays::MissionResultUses{.context = overlays, .kit = kit});
  overlays::registerArcSelect(registry, overlays::ArcSelectUses{.context = overlays, .kit = kit});
  overlays::registerMissionSelect(registry, overlays::MissionSelectUses{.context = overlays});
  overlays::registerDuviDaruMenu(registry, overlays::DuviDaruMenuUses{.context = overlays});
  overlays::registerInfoMenu(registry, overlays::InfoMenuUses{.context = overlays});
  overlays::registerMail(registry, overlays::MailUses{.context = overlays});
  overlays::registerChallengeScreens(registry, overlays::ChallengeScreensUses{.context = overlays});
  // The languages offered are the build's supported list, the same one chooseStartLanguage picks
  // from at start-up. The storage goes in wrapped by languageSaverInto, so what is set here is the
  // saver and not the storage pointer.
  overlays::registerGameSettings(
      registry, overlays::GameSettingsUses{.context = overlays,
                                           .developerBuild = developerBuild,
                                           .languages = services.languages,
                                           .socialPages = services.socialPages,
                                           .saveLanguage = overlays::languageSaverInto(services.storage)});
  overlays::registerPlayerName(registry, overlays::PlayerNameUses{.context = overlays});
  overlays::registerSecretCode(registry, overlays::SecretCodeUses{.context = overlays,
                                                                  .developerBuild = developerBuild,
                                                                  .abTest = services.abTest});
  overlays::registerCashShop(registry, overlays::CashShopUses{.context = overlays});
  // The login bonus switch is read once, when the services are filled; changing it later leaves
  // this value as it was.
  overlays::registerLoginBonus(
      registry, overlays::LoginBonusUses{.context = overlays, .devLoginBonus = services.devLoginBonus});
  overlays::registerStoryLineShop(registry, overlays::StoryLineShopUses{.context = overlays});
  overlays::registerItemMarket(registry, overlays::ItemMarketUses{.context = overlays});
  overlays::registerVRadarMap(registry, overlays::VRadarMapUses{.context = overlays});
  // The ghost id is taken from its switch only when that holds an integer: 12 is passed on, while
  // 12.5 or the text "12" leaves the field at its default. Like the minigame's switch it is a
  // start value, with no live reader.
  overlays::registerTeamConfirm(registry, overlays::TeamConfirmUses{.context = overlays,
                                                                    .kit = kit,
                                                                    .developerBuild = developerBuild,
                                                                    .devGhostId = devBattle.ghostId});
}

}  // namespace vostrel::app
