#pragma once
// The battle scene "mission": the screen that wraps the battle controller. It builds the
// controller's neighbours for the running game, hands the scene manager's handlers on, and
// answers the frame and one-second events while it is in front.
#include <functional>
#include <memory>
#include <string_view>

#include "battle/control/decision_provider.hpp"
#include "battle/control/grid_cell_touch.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "scenes/mission/battle_unit_tokens.hpp"
#include "scenes/mission/game_command_taps.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene.hpp"
#include "scenes/mission/game_battle_host.hpp"
#include "scenes/mission/game_unit_services.hpp"
#include "scenes/mission/hero_ai_stand_in.hpp"
#include "util/scheduler.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kMissionScene = "mission";

// Who stands in for the game and the player in a developer's watched battle; each one left
// null is the game's own.
struct MissionStandIns {
  battle::BattleHost* host = nullptr;
  battle::DecisionProvider* answers = nullptr;  // the dialogs, the overlays and the commands
  battle::TurnDecider* heroes = nullptr;        // the heroes' turns
};

struct MissionUses {
  Game& game;
  ui::Ui& ui;
  LastMission last = std::make_shared<std::shared_ptr<vostrel::MissionScene>>();
  bool developerBuild = false;  // the build info's: alerts where release builds only log
  DevBattleSwitches dev{};
  // The switches as they stand when a battle is made; none: `dev`.
  std::function<DevBattleSwitches()> devNow{};
  nav::DebugMenuCtrl* debugMenu = nullptr;  // developer builds with the debug menu: the timer
  // The battle's display draws with them; without either it runs on the plain presenter.
  fx::Effects* effects = nullptr;
  Random* cosmetic = nullptr;
  platform::Particles* particles = nullptr;  // the weather's; none: the battle shows no weather
  MissionStandIns standIns{};
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker; none: they close at once
};

// The command asked for when a hero's turn starts backs out: the hero then waits for the
// player's taps on the grid, which the command menus answer (or its AI plays the turn).
class BackingOutCommands final : public battle::HeroCommands {
 public:
  void chooseCommand(const platform::Json&, battle::OverlayAnswer chosen) override {
    chosen(platform::Json{{"action", "none"}});
  }
};

class MissionScreen final : public nav::SceneScreen {
 public:
  explicit MissionScreen(MissionUses uses) : uses_(std::move(uses)) {}

  void enterFrame(const platform::FrameEvent&) override;
  void onSecond(const platform::TimerEvent&) override;
  void onPause() override;
  void onUnpause() override;
  // The battle's drawn tokens; null before the display is made or without it.
  const BattleUnitTokens* tokens() const { return tokens_.get(); }
  // The battle's display; null without one.
  battle::BattleDisplayPresenter* display() const { return display_.get(); }

 protected:
  void createScene(const platform::SceneParams&) override;
  void enterScene(const platform::SceneParams&) override;
  void exitScene() override;
  void destroyScene() override;

 private:
  MissionUses uses_;
  std::unique_ptr<GameBattleHost> host_;
  std::unique_ptr<UiBattleDialogs> dialogs_;
  std::unique_ptr<GameBattleOverlays> overlays_;
  BackingOutCommands commands_;
  // Heroes' turns go to their AI while the developer setting dev.heroAi is on.
  HeroAiStandIn standIn_{{.presenter = [this]() -> battle::AiTurnPresenter* { return battle_.get(); },
                          .shown = [this](int unitId) {
                            if (display_) display_->bubbleText(unitId, kStandInBubble);
                          },
                          .heroAi = uses_.dev.heroAi}};
  void makePresenter();
  void leaveDisplay();
  battle::BattlePresenter& presenter();
  // The game's command menus for one command of the hero; none without the battle's display.
  std::unique_ptr<battle::CommandMenus> commandMenus(const battle::LiveGridUnit& hero);
  // The unit's tooltip over the board with the text; `closed` when the player closes it.
  void showTooltip(const GridUnit& unit, std::string_view text, Completion closed);

  // Made before the battle and kept until after it, as the battle draws through it.
  std::unique_ptr<battle::BattleDisplayPresenter> display_;
  battle::NullBattlePresenter plain_;  // without the effects, as in headless runs
  battle::GridCellTouch gridTouch_;    // picks answered by the drawn grid's touch
  std::unique_ptr<BattleUnitTokens> tokens_;  // drawn on the display's layers, so made after it
  std::unique_ptr<TimerScheduler> scheduler_;
  std::unique_ptr<GameUnitServices> units_;  // outlives the battle that borrows it
  std::unique_ptr<GameCommandTaps> taps_;     // the game's own battle only; outlives it too
  std::shared_ptr<battle::MissionScene> battle_;
};

void registerMissionScene(nav::ScreenRegistry& registry, const MissionUses& uses);

}  // namespace vostrel::scenes
