#include "app/screens.hpp"

#include "overlays/battle/boost_roulette/boost_roulette_overlay.hpp"
#include "overlays/battle/command_menus/command_menus.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/mission_result/mission_result_overlay.hpp"
#include "overlays/battle/revive_menu/revive_menu_overlay.hpp"
#include "overlays/deep_link_overlays.hpp"
#include "overlays/info_effect_overlay.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "overlays/mission_lists/duvi_daru_menu.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"
#include "overlays/placeholder_overlays.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "overlays/web_overlays.hpp"
#include "scenes/home_map/home_map_scene.hpp"
#include "scenes/mission/mission.hpp"
#include "scenes/mission_retry.hpp"
#include "scenes/top.hpp"

namespace vostrel::app {

void registerScreens(nav::ScreenRegistry& registry, const overlays::OverlayContext& overlays,
                     const ScreenServices& services) {
  const bool developerBuild = services.developerBuild;
  const scenes::DevBattleSwitches& devBattle = services.devBattle;
  typeloom::BitmapTextKit* kit = services.kit;
  scenes::registerTopScene(registry, scenes::TitleUses{.ui = overlays.ui, .initStore = services.initStore});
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
                                                   .effects = &overlays.effects,
                                                   .cosmetic = &overlays.random,
                                                   .particles = overlays.particles,
                                                   .standIns = services.missionStandIns,
                                                   .kit = kit});
  scenes::registerMissionRetryScene(registry);
  overlays::registerWebOverlays(registry, overlays);
  overlays::registerDeepLinkOverlays(registry, overlays);
  overlays::registerInfoEffectOverlay(registry, overlays);
  overlays::registerPlaceholderOverlays(registry, overlays);
  overlays::registerCommandMenus(registry, overlays::CommandMenuUses{.context = overlays, .kit = kit});
  overlays::registerMinigame(
      registry, overlays::MinigameUses{.context = overlays, .kit = kit, .noTimeSwitch = devBattle.minigameNoTime});
  overlays::registerCounterGame(
      registry, overlays::CounterGameUses{.context = overlays, .kit = kit, .slowMs = devBattle.counterGameSlowMs});
  overlays::registerBoostRoulette(registry, overlays::BoostRouletteUses{.context = overlays});
  overlays::registerReviveMenu(registry, overlays::ReviveMenuUses{.context = overlays});
  overlays::registerMissionResult(registry, overlays::MissionResultUses{.context = overlays, .kit = kit});
  overlays::registerArcSelect(registry, overlays::ArcSelectUses{.context = overlays, .kit = kit});
  overlays::registerMissionSelect(registry, overlays::MissionSelectUses{.context = overlays});
  overlays::registerDuviDaruMenu(registry, overlays::DuviDaruMenuUses{.context = overlays});
  overlays::registerTeamConfirm(registry, overlays::TeamConfirmUses{.context = overlays,
                                                                    .kit = kit,
                                                                    .developerBuild = developerBuild,
                                                                    .devGhostId = devBattle.ghostId});
}

}  // namespace vostrel::app
