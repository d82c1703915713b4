/*
 * Wires up a battle and relays the screen's events to it. createScene makes the host, dialogs,
 * overlays and scheduler, then the drawing side, and last the controller, which borrows them. The
 * unit services hold slots that are filled with the current tokens and display and emptied on
 * exit, so the services can outlast one battle's drawing. Callbacks read battle_, tokens_ and
 * display_ when they run, not when they are made, and cope with null, because several are built
 * before the object they reach.
 */
#include "scenes/mission/mission.hpp"

#include <string>

#include "battle/view/unit_callouts.hpp"
#include "battle/view/unit_pictures.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "scenes/mission/game_command_menus.hpp"

namespace vostrel::scenes {

void MissionScreen::createScene(const platform::SceneParams&) {
  // Runs before anything is built, because the host, the taps and the tokens below all take their
  // switches from uses_.dev.
  if (uses_.devNow) uses_.dev = uses_.devNow();
  host_ = std::make_unique<GameBattleHost>(GameBattleUses{.game = uses_.game,
                                                          .ui = uses_.ui,
                                                          .runtime = runtime(),
                                                          .scenes = scenes(),
                                                          .last = uses_.last,
                                                          .developerBuild = uses_.developerBuild,
                                                          .dev = uses_.dev,
                                                          .debugMenu = uses_.debugMenu});
  dialogs_ = std::make_unique<UiBattleDialogs>(uses_.ui);
  overlays_ = std::make_unique<GameBattleOverlays>(uses_.game);
  scheduler_ = std::make_unique<TimerScheduler>(runtime().timers());
  // Kept when the screen is created again, so whatever holds its presenter slot goes on using the
  // same object; makePresenter only changes what the slot points to.
  if (!units_) units_ = std::make_unique<GameUnitServices>(uses_.game, uses_.ui, uses_.developerBuild);
  // Must come after units_, whose slots it fills, and before the battle, which is given
  // presenter() at creation.
  makePresenter();
  const MissionStandIns& in = uses_.standIns;
  battle::Dialogs& dialogs = in.answers ? *in.answers : static_cast<battle::Dialogs&>(*dialogs_);
  battle::BattleOverlays& overlays =
      in.answers ? *in.answers : static_cast<battle::BattleOverlays&>(*overlays_);
  battle::HeroCommands& commands =
      in.answers ? *in.answers : static_cast<battle::HeroCommands&>(commands_);
  // A watched battle's stand-ins play the heroes; the game's own takes the player's taps.
  if (!in.answers && !in.heroes && !taps_) {
    // battle_ is still unset on the first pass, so the taps get a callback that looks it up on
    // every use. That also lets the same taps serve a later battle of this screen.
    taps_ = std::make_unique<GameCommandTaps>(GameCommandTapsUses{
        .game = uses_.game,
        .battle = [this] { return battle_.get(); },
        .menus = [this](const battle::LiveGridUnit& hero) { return commandMenus(hero); },
        .heroAi = uses_.dev.heroAi});
  }
  battle_ = battle::MissionScene::create(battle::MissionSceneUses{.host = in.host ? *in.host : *host_,
                                                                  .presenter = presenter(),
                                                                  .dialogs = dialogs,
                                                                  .overlays = overlays,
                                                                  .commands = commands,
                                                                  .scheduler = *scheduler_,
                                                                  .timers = runtime().timers(),
                                                                  .units = units_->uses(),
                                                                  .decider = in.heroes ? in.heroes : &standIn_,
                                                                  // Stand-in answers pick the cells too.
                                                                  .cellTouch = display_ && !in.answers ? &gridTouch_ : nullptr,
                                                                  .commandTaps = taps_.get()});
  // A battle that fails to start is dropped here. The event handlers below all test battle_, so
  // the screen then stays up without doing battle work.
  if (!battle_->createScene()) {
    battle_.reset();
    return;
  }
  // The board is attached only after the battle's createScene has succeeded, and only if the
  // battle has a grid to draw.
  if (display_ && battle_->grid()) {
    display_->attachBoard(battle_->backgroundId(), *battle_->grid(),
                          battle_->flags().isDark == C::ENVIRONMENT::DARK);
  }
  if (display_) display_->connectTeamSyncBar(battle_->teamSyncBarTouches());
}

// Keeps the display only while its battle is still running. With an exited battle, or with none
// because the last one failed to start, everything drawn is thrown away and built again.
void MissionScreen::makePresenter() {
  // A screen made again for a new battle draws it on new layers, once the old one has exited.
  if (display_ && battle_ && !battle_->exited()) return;
  // The slots point into tokens_ and display_, so they are emptied before either is destroyed. The
  // tokens go before the display because they hold a reference to it.
  units_->presenter().fill(nullptr);
  units_->leaderView().fill(nullptr);
  tokens_.reset();
  display_.reset();
  // Without both of these display_ stays null, presenter() falls back to plain_, and the slots
  // stay empty.
  if (!uses_.effects || !uses_.cosmetic) return;
  display_ = std::make_unique<battle::BattleDisplayPresenter>(battle::BattleDisplayUses{
      .effects = *uses_.effects,
      .ui = uses_.ui,
      .cosmetic = *uses_.cosmetic,
      .parent = view(),
      .particles = uses_.particles,
      .kit = uses_.kit,
      .missionFacts =
          [this] {
            // The display exists before the battle does, so an early request gets empty facts.
            if (!battle_) return battle::MissionInfoFacts{};
            const battle::MissionIntake& setup = battle_->setup();
            const platform::Json& objectives = setup.objectives;
            // Only the first objective is passed on. A list of three gives its entry 0; an empty
            // list, or a value that is not an array, gives a null Json.
            return battle::MissionInfoFacts{
                .missionName = setup.missionName,
                .ghostAgentName = setup.ghostAgentName,
                .objective = objectives.is_array() && !objectives.empty() ? objectives[0] : platform::Json(),
                .waveLast = setup.waveLast,
                .stageBoosts = setup.stageBoosts,
                .timeBoosts = setup.timeBoosts,
                .weatherSpec = battle_->weatherSpec()};
          },
      .refreshLighting = [this] {
        if (tokens_) tokens_->refreshLighting();
      },
      .hideAds = [this] { uses_.game.hideAds(); },
      .isDark = [this] { return battle_ && battle_->flags().isDark != 0; },
      .zoomIn = [this](std::optional<Cell> cell, Completion done) {
        // Exactly one side takes the completion: the battle when there is one, otherwise it is
        // called right here, since a caller waiting on the zoom would never go on without it.
        if (battle_) return battle_->zoomIn(cell, std::move(done));
        done();
      },
      .zoomOut = [this](Completion done) {
        if (battle_) return battle_->zoomOut(std::move(done));
        done();
      },
      .walkerOf = [this](int unitId) { return tokens_ ? tokens_->walkerOf(unitId) : nullptr; },
      .speakerOf = [this](int charId) { return uses_.game.makeCharacter(charId); },
      .unitOf = [this](int unitId) -> const battle::Character* {
        return battle_ ? battle_->getCharacter(unitId) : nullptr;
      }});
  tokens_ = std::make_unique<BattleUnitTokens>(BattleUnitTokensUses{
      .display = *display_,
      .effects = *uses_.effects,
      .ui = uses_.ui,
      .cosmetic = *uses_.cosmetic,
      .battle = [this] { return battle_.get(); },
      .debugGrid = uses_.developerBuild && uses_.dev.debugGrid});
  // Filled last, once tokens and display both exist; from here on, calls through the slots reach
  // this battle's drawing.
  units_->presenter().fill(&tokens_->presenter());
  units_->leaderView().fill(display_.get());
}

// Gives null when there is nothing to draw menus on, so the caller has to expect no menus. The
// hooks keep only this screen and look up the battle at each call.
std::unique_ptr<battle::CommandMenus> MissionScreen::commandMenus(const battle::LiveGridUnit& hero) {
  if (!display_ || !battle_ || !uses_.effects) return nullptr;
  battle::CommandViewHooks hooks{
      .menuZoomIn = [this] {
        if (battle_) battle_->menuCameraZoom();
      },
      .showShield = [this] {
        if (battle_) battle_->showShield();
      },
      .hideShield = [this] {
        if (battle_) battle_->hideShield();
      },
      .zoomOut = [this](std::function<void()> then) {
        // With the battle gone the continuation still runs, just without the camera move.
        if (!battle_) return then();
        battle_->zoomOut(std::move(then));
      },
      .zoomOn = [this](const GridUnit& unit, std::function<void()> then) {
        if (!battle_) return then();
        battle_->zoomIn(unit.getCell(), std::move(then));
      },
      .token = [this](const GridUnit& unit) { return tokens_ ? tokens_->tokenOf(unit.getId()) : nullptr; },
      .heroHeight = battle::pictureFacts(hero.character()).height};
  // Outlines go through the services' slot and not straight to the tokens, so once leaveDisplay
  // has emptied it an outline call no longer reaches this battle's tokens.
  return std::make_unique<GameCommandMenus>(
      uses_.effects->assets(), runtime().tweens(), runtime().timers(), std::move(hooks),
      GameCommandMenusUses{
          .game = uses_.game,
          .hero = hero,
          .team = battle_->team(),
          .boosts = battle_->boosts(),
          .audio = uses_.ui.services().audio,
          .outlines = &units_->presenter(),
          .tooltip = [this](const GridUnit& unit, std::string_view text, Completion closed) {
            showTooltip(unit, text, std::move(closed));
          }});
}

void MissionScreen::showTooltip(const GridUnit& unit, std::string_view text, Completion closed) {
  battle::Character* shown = battle_ ? battle_->getCharacter(unit.getId()) : nullptr;
  battle::UnitToken* token = tokens_ ? tokens_->tokenOf(unit.getId()) : nullptr;
  platform::Group* layer = display_ ? display_->layers().overlay : nullptr;
  // If any piece is missing, the tooltip reports itself closed at once, so the flow waiting for
  // the player to close it carries on.
  if (!shown || !token || !layer || !uses_.cosmetic || !uses_.effects) return closed();
  const battle::TooltipFacts facts{.picture = battle::pictureFacts(*shown),
                                   .faded = battle_->tokensFaded(),
                                   .redRatio = shown->getRedRatio(),
                                   .hpRatio = shown->getHpRatio(),
                                   .weak = shown->isWeak(),
                                   .hp = shown->getHp(),
                                   .hpMax = shown->getHpMax().whole()};
  // Capturing this reference by reference binds the cue callback to the audio service itself, so
  // the callback stays usable after this function returns.
  dorvex::Audio& audio = uses_.ui.services().audio;
  battle::renderTooltip({.ui = uses_.ui.services(),
                         .cosmetic = *uses_.cosmetic,
                         .layer = *layer,
                         .screen = uses_.effects->screen(),
                         .playCue = [&audio](const std::string& cue) { audio.play(cue); }},
                        *token, facts, L(std::string(text)), std::move(closed));
}

battle::BattlePresenter& MissionScreen::presenter() {
  if (display_) return *display_;
  return plain_;
}

void MissionScreen::enterScene(const platform::SceneParams&) {
  if (battle_) battle_->enterScene();
}

void MissionScreen::exitScene() {
  if (battle_) battle_->exitScene();
  leaveDisplay();
}

// Takes the same steps as exitScene, battle first and display second, so a screen destroyed
// without an exit still ends its battle.
void MissionScreen::destroyScene() {
  if (battle_) battle_->exitScene();
  leaveDisplay();
}

// Calls after the exit complete at once instead of waiting on looks that were cancelled.
void MissionScreen::leaveDisplay() {
  // The slots are emptied before the cancelling, so a call arriving during cancelAll already finds
  // no drawn presenter. tokens_ and display_ themselves stay alive until makePresenter replaces
  // them or the screen goes.
  if (units_) {
    units_->presenter().fill(nullptr);
    units_->leaderView().fill(nullptr);
  }
  if (display_) display_->cancelAll();
}

void MissionScreen::enterFrame(const platform::FrameEvent&) {
  // The tokens are updated ahead of the battle's step, so they see the units as they stood before
  // this frame's changes. They stop once the battle has exited, while the battle still gets its
  // frames.
  if (tokens_ && battle_ && !battle_->exited()) tokens_->update(battle_->getTokens());
  if (battle_) battle_->enterFrame();
}

void MissionScreen::onSecond(const platform::TimerEvent&) {
  if (battle_) battle_->onSecond();
}

void MissionScreen::onPause() {
  if (battle_) battle_->onPause();
}

void MissionScreen::onUnpause() {
  if (battle_) battle_->onUnpause();
}

void registerMissionScene(nav::ScreenRegistry& registry, const MissionUses& uses) {
  // The factory keeps its own copy of the uses and copies it again for each screen. The game and
  // ui references inside must outlive the registry, and the shared pointer in last makes all these
  // screens share one last mission.
  registry.add(std::string(kMissionScene), nav::ScreenKind::Scene,
               [uses] { return std::make_unique<MissionScreen>(uses); });
}

}  // namespace vostrel::scenes
