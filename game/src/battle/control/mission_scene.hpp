#pragma once
// The battle scene: one object that is the battle controller and the hub every participant
// reaches through the game's current mission. It owns the board and grid, the camera, the
// weather, the HUD's rules and every task and timer the battle starts; its display, dialogs,
// overlays and the game around it come through interfaces, so it runs headless.
//
// Made with create(), then driven by its wrapper scene: createScene, enterScene, exitScene.
// Every call that shows or waits takes a completion, called exactly once; the turn loop and
// every restart of it run from a fresh scheduler task. After exitScene every operation logs
// "WARN" and completes at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/control/action_cleanup.hpp"
#include "battle/control/action_cleanup_host.hpp"
#include "battle/control/action_pipeline.hpp"
#include "battle/control/action_pipeline_host.hpp"
#include "battle/control/attack_renderer.hpp"
#include "battle/control/battle_hud.hpp"
#include "battle/control/battle_camera.hpp"
#include "battle/control/battle_host.hpp"
#include "battle/control/battle_overlays.hpp"
#include "battle/control/battle_presenter.hpp"
#include "battle/control/battle_weather.hpp"
#include "battle/control/board_effect_list.hpp"
#include "battle/control/boost_bar.hpp"
#include "battle/control/cell_pickers.hpp"
#include "battle/control/dialogs.hpp"
#include "battle/control/grid_units.hpp"
#include "battle/control/help_line.hpp"
#include "battle/control/hero_command_taps.hpp"
#include "battle/control/mission_ending.hpp"
#include "battle/control/mission_ending_host.hpp"
#include "battle/control/mission_intake.hpp"
#include "battle/control/mission_rewards.hpp"
#include "battle/control/mission_rewards_host.hpp"
#include "battle/control/mission_triggers.hpp"
#include "battle/control/mission_triggers_host.hpp"
#include "battle/control/owned_tasks.hpp"
#include "battle/control/roster_queries.hpp"
#include "battle/control/story_host.hpp"
#include "battle/control/story_scripts.hpp"
#include "battle/control/team_sync.hpp"
#include "battle/control/team_sync_bar.hpp"
#include "battle/control/team_sync_flow.hpp"
#include "battle/control/team_sync_host.hpp"
#include "battle/control/token_ids.hpp"
#include "battle/control/turn_loop.hpp"
#include "battle/control/turn_decider.hpp"
#include "battle/control/turn_loop_host.hpp"
#include "battle/control/watchdog.hpp"
#include "battle/rules/board.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/units/battle_random.hpp"
#include "battle/units/board_queries.hpp"
#include "battle/units/cell_picker.hpp"
#include "battle/units/character.hpp"
#include "battle/units/mission_services.hpp"
#include "battle/units/skill_runner.hpp"
#include "battle/units/unit_game_model.hpp"
#include "battle/units/unit_presenter.hpp"
#include "data/ai_profile.hpp"
#include "model/mission_scene.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/scheduler.hpp"

namespace vostrel::battle {

class Character;

// What the battle's units are built with; all outlive the scene.
struct BattleUnitUses {
  UnitGameModel& model;
  UnitPresenter& presenter;
  SkillRunner& skills;
  // The AI's profiles; none: every unit plays the fallback profile.
  const data::AiProfiles* aiProfiles = nullptr;
};

struct MissionSceneUses {
  BattleHost& host;
  BattlePresenter& presenter;
  Dialogs& dialogs;
  BattleOverlays& overlays;
  HeroCommands& commands;
  Scheduler& scheduler;     // the next-tick queue
  platform::Timers& timers;  // delayed and repeating work
  // Without them no unit is made: each unit token is logged and left out.
  std::optional<BattleUnitUses> units{};
  // Decides the turns of the units it claims; the others wait for the player (heroes) or ask
  // their AI.
  TurnDecider* decider = nullptr;
  // Where a cell pick's touch comes from: in the game the grid's own touch; none: the open
  // cells offered through the dialogs, as the decision provider answers them headless.
  CellTouch* cellTouch = nullptr;
  // The player's taps on the grid while a hero waits; none: a tap backs out, and the heroes'
  // commands come through `commands` alone.
  HeroCommandTaps* commandTaps = nullptr;
};

// The unit or board effect a token became; both null when none was made.
using TokenAdded = BasicCompletion<Character* /*unit*/, LiveBoardEffect* /*effect*/>;

class MissionScene final : public vostrel::MissionScene,
                           public MissionServices,
                           public BoardQueries,
                           public CellPicker,
                           public TurnLoopHost,
                           public ActionPipelineHost,
                           public MissionTriggersHost,
                           public ActionCleanupStep,
                           public AttackReports,
                           public AiTurnPresenter,
                           public PickerStage,
                           public ActionCleanupHost,
                           public MissionEndingHost,
                           public TeamSyncHost,
                           public TeamSyncBarHost,
                           public MissionRewardsHost,
                           public StoryHost,
                           public std::enable_shared_from_this<MissionScene> {
 public:
  static constexpr int kStartPollMs = 100;  // the white cover's refresh until tokens are placed
  static constexpr int kHudFadeMs = 500;
  static constexpr std::uint32_t kWhite = 0xFFFFFF;
  static constexpr std::uint32_t kBattleBackground = 0x500050;
  static constexpr int kCoverFadeMs = 1000;
  static constexpr int kWeatherFlashMs = 250;  // in, and again out
  static constexpr const char* kMenuScene = "menu";
  static constexpr int kEffectFadeOutMs = 500;   // removed by id
  static constexpr int kCellClearFadeMs = 1500;  // cleared off a cell

  static std::shared_ptr<MissionScene> create(MissionSceneUses uses);
  MissionScene(const MissionScene&) = delete;
  MissionScene& operator=(const MissionScene&) = delete;
  ~MissionScene() override;

  // --- scene handlers
  // False without a mission state: logged as "ERROR", no battle, the game goes to "menu".
  bool createScene();
  void enterScene();
  void enterFrame();
  void onPause();
  void onUnpause();
  void exitScene();
  void destroyScene() {}
  void onSecond();

  // --- camera and weather
  void zoomIn(std::optional<Cell> cell, Completion done, int ms = BattleCamera::kZoomMs);
  void zoomIn(const Character* unit, Completion done, int ms = BattleCamera::kZoomMs);
  void zoomOut(Completion done) override;
  AreaXY getAreaXY(std::optional<int> i, std::optional<int> j) const;
  void leftShakeScreen(bool up, Completion done) override;
  void rightShakeScreen(bool up, Completion done) override;
  // Merges the change into the weather, re-reads the flags, restarts the weather display and
  // the grid's weather; a change with a field flashes the screen.
  void updateWeather(const platform::Json& change, Completion done = {});

  // --- HUD
  void updateBoosts(Character* unit) override;
  void offBoosts();
  void popBoostMarker(Character* unit, int kind, Completion done) override;
  void updateMoveSkillHelp(const Character* unit) override;
  void showShield() override;
  void hideShield() override;
  void hideUI(Completion done, int ms = kHudFadeMs);
  void showUI(Completion done, int ms = kHudFadeMs);
  // The status panel, side menu and order strip the presentation drew for the scene; null
  // before the mission was read.
  HudRules* hud() const { return uses_.presenter.hud(); }
  // Every unit dimmed but `keep` (still untouchable), or all restored; switching flips it.
  void setTokensFaded(bool faded, Character* keep = nullptr);
  void switchFadeTokens(Character* keep = nullptr);
  bool tokensFaded() const { return tokensFaded_; }
  // The side menu's close view: onto the unit a menuZoomIn named, else the acting unit.
  void menuCameraZoom();
  // The side menu's mission-type icon, settings button and developer question.
  void renderMissionInfo(Completion closed);
  void openSettings();
  void select(const std::string& question, const std::vector<std::string>& choices,
              BasicCompletion<int> picked);
  // Ends the waiting hero's turn with a skip; nothing when no hero waits.
  void skipWaitingHero();
  // The pinch works exactly while the board takes input.
  void pinchGestureEnable();
  void pinchGestureDisable();
  void restartCollector() { uses_.host.startCollector(); }
  // The game's task queue, offered once a second in the player's input windows.
  int countGameTasks() const { return exited_ ? 0 : uses_.host.countTasks(); }
  // `done` is dropped when the tasks left the battle.
  void processGameTasks(Completion done);

  // --- the turn loop and the end of the mission
  void updateTurn(bool isFirst);
  void stopZoomTimer() override { loop_.idleHint().stopZoomTimer(); }
  void restartZoomTimer() override { loop_.idleHint().restartZoomTimer(); }
  const TurnLoop& turnLoop() const { return loop_; }
  void gotoRewards(Completion done);
  void renderAttack(const platform::Json& attack, Completion done);
  void fadeTokens(Completion done) override;
  void unfadeTokens(Completion done) override;
  // Where the battle's achievement and daily-challenge steps go: the host's tracker.
  BattleChallenge& challenge() override { return uses_.host.challenge(); }

  // --- what the game model sees
  bool canEndAction() const override;
  void endAction(std::optional<BoardCell> move, const platform::Json& actionInfo) override;

  // --- set-up and tokens
  // Adds one token from its record: a unit (`charId`), a board effect (`effectsKind`) or the
  // wave token; `cell` replaces the record's own. The id is given before anything waits and
  // returned; `done` runs once, a frame after the token is placed, with what was made.
  std::optional<int> addToken(platform::Json record, std::optional<Cell> cell, TokenAdded done,
                              bool hero = false);
  // Refreshes one unit's innate and gear abilities and its heat or cold.
  void updateToken(Character& unit, Completion done) override;
  void updateAllToken(Completion done);
  // Takes a unit off the board for good; a board effect is left alone.
  void removeToken(Character& unit) override;
  struct MoveArea {
    std::vector<Cell> cells;
    std::vector<std::vector<bool>> open;  // [column - 1][row - 1]
  };
  // The acting unit's move area, opened on the grid (its own cell included).
  MoveArea renderBoard(const Character& unit);
  Character* waveToken() const { return waveToken_; }
  const TokenIds& tokenIds() const { return ids_; }
  const MissionIntake& setup() const { return setup_; }
  // Set when the mission could not be set up.
  const std::optional<SetupError>& setupError() const { return setupError_; }

  // --- roster
  RosterQueries roster() const { return RosterQueries(characters_, team_); }
  std::vector<Character*> getPlayerCharacters() const;
  std::vector<Character*> getEnemyCharacters(const Character& unit) const override;
  Character* getLeader() const override;
  std::vector<Character*> getObjectCharacters() const override;

  // --- weather conditions, boosts and board effects
  // Sets the wave token's goal flags for the wave.
  void updateWaveIcon(int wave);
  bool tokenRandomChance(const platform::Json& spec);
  LiveBoardEffect* getBoardEffect(int id) const { return effects_.find(id); }
  const BoardEffectList& boardEffectList() const { return effects_; }
  void clearBoardEffectAtPosition(int i, int j, const EffectClearFilter& filter, Completion done);

  // --- what the units see
  int danger() const override { return danger_; }
  BattleWeather weather() const override;
  int wave() const override { return turnState_.wave; }
  Character* getCharacter(int id) const override;
  std::vector<Character*> getTokens() const override;
  std::vector<Character*> getCharacters() const override;
  std::vector<Character*> getAllyCharacters(const Character& unit) const override;
  void addToken(const BoardEffectSpec& spec, int i, int j, Completion placed) override;
  void addCharacterToken(const TokenSpec& spec, UnitPlaced placed) override;
  void removeBoardEffect(int effectId, Completion done) override;
  void clearBoardEffectAtPosition(int i, int j, std::optional<int> kind,
                                  Completion done) override;
  std::vector<BoardEffect*> boardEffects() const override;
  std::vector<int> getBoardBoosts(Cell cell) const override;
  std::vector<int> getMissionBoosts(int team) const override;
  // Without a team: neither the boosts won in the battle nor the leader's.
  std::vector<int> getMissionBoosts() const;
  void playStory(const StoryQuery& query, Completion done) override;
  void addRewardXp(int amount) override;
  void interactCharacters(const Interactions& moves, bool boardEffect, MovesDone done) override;
  bool doWeatherConditionsMatch(const platform::Json& conditions) const override;

  // --- the board
  Board& board() override;
  const Board& board() const override;
  bool hasEffect(int i, int j, int kind) const override;
  int heightAt(int i, int j) const override;
  SightResult lineOfSight(const SightEnd& origin, const SightEnd& target,
                          bool strict) const override;
  std::vector<Cell> areaCells(const Mover& source, const AreaQuery& query) const override;

  // --- the player's picks
  void selectTarget(int range, CellPicked done, Completion afterAlert) override;
  void selectGround(int range, CellPicked done, Completion afterAlert) override;
  void selectGroundWithSelf(int range, CellPicked done, Completion afterAlert) override;
  void selectAlly(int range, CellPicked done, Completion afterAlert) override;
  void selectEnemy(int range, CellPicked done, Completion afterAlert) override;
  void selectAny(int range, CellPicked done, Completion afterAlert) override;
  // The pickers the skills do not reach through their unit.
  void selectGroundNoHole(int range, CellPicked done, Completion afterAlert = {});
  void selectGroundOrOther(int range, CellPicked done, Completion afterAlert = {});
  void selectGroundOrMine(int range, CellPicked done, Completion afterAlert = {});
  void selectTargetWithFilter(int range, UnitFilter filter, CellPicked done,
                              Completion afterAlert = {});
  // PickerStage: the pick measured from the acting unit; the unit behind a grid token.
  PickSource pickSource() const override;
  Character* characterOn(const GridUnit& token) const override;

  // --- work owned by the battle: units and skills delay through these, so nothing they start
  // reaches a removed unit after the exit
  void later(std::function<void()> task) override { tasks_.later(std::move(task)); }
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    return tasks_.after(ms, std::move(task));
  }
  platform::TimerHandle startTimer(double ms, std::function<void()> task,
                                   int iterations) override {
    return tasks_.after(ms, std::move(task), iterations);
  }
  void cancelTimer(platform::TimerHandle handle) override { tasks_.cancel(handle); }

  // --- what the turn loop asks of the scene
  TurnState& turnState() override { return turnState_; }
  const TurnState& turnState() const { return turnState_; }
  Random& rules() override { return random_->rules(); }
  std::vector<Character*> takeCharacters() override;
  void addToken(const platform::Json& spec, UnitPlaced added) override;
  bool doOnceTutorial(const std::string& key) override;
  void showStoryBit(int charId, const std::string& textKey, Completion closed) override;
  void alert(const std::string& message, Completion closed) override;
  void showOrderList(const std::vector<ActOrderEntry>& order, Completion done) override;
  void showPhaseBanner(const std::string& banner, const std::string& waveLabel,
                       Completion closed) override;
  void zoomIn(const Character& unit, Completion done) override;
  void renderBoss(Character& boss, Completion done) override;
  void refreshWaveCounter() override;
  void menuZoomIn(const Character& unit, Completion done) override;
  void wiggleLookButton(bool wiggling) override;
  void hideBloodFilter() override { uses_.presenter.hideBloodFilter(); }
  void collectGarbage() override;
  Character* waitingHero() const override { return pipeline_.waitingHero(); }
  void performAction(Character& unit, Character& target, TurnDone chosen) override;
  void updateGrid() override;
  void endAction(Character& unit, std::optional<BoardCell> move, ActionInfo action) override;

  // --- what the action pipeline asks of the scene
  const ActionPipeline& pipeline() const { return pipeline_; }
  // The acting unit is marked on the display while its turn lasts.
  void setCurrentCharacter(Character* unit) override;
  std::vector<Cell> moveArea(Character& unit) override;
  void resetGrid() override;
  void moveCharacter(Character& unit, Cell cell, Completion arrived) override;
  void placeToken(Character& unit, Cell cell) override;
  std::optional<CellTrigger> triggerAt(Cell cell) const override;
  void pickReturnCell(Character& unit, int range, CellPicked done) override;
  void zoomTo(const Character* unit, Completion done) override;
  void talkBubble(Character& unit, const std::string& textKey, Completion done) override;
  void gainIcon(Character& unit, const std::string& icon, Completion done) override;
  void displayMessage(Character& unit, const std::string& text, const std::string& color,
                      Completion done) override;
  void flashRed(Completion done) override;
  void showBloodFilter() override;
  void fadeHud(bool shown, int ms, Completion done) override;
  void showStatus(Character& unit) override;
  void hideStatus(Completion done) override;
  void turnBanner(const std::string& text, Completion done) override;
  void setCanProcessTasks(bool waiting) override;
  bool canProcessTasks() const { return hudHosts_.onSecond().canProcessTasks(); }
  bool ignoreTasks() const { return hudHosts_.onSecond().ignoreTasks(); }
  void chooseByAI(Character& unit, AiTurnInput input, ActionChosen done) override;
  void awaitCommand(Character& hero, const AiTurnInput& input) override;
  void renderCutIn(CutIn cutIn, Character& source, Character* target, const platform::Json& item,
                   Completion done) override;
  void renderAttack(ActionInfo& action, ActionResults& results, const CombatExtra& extra,
                    Completion done) override;
  void unlockUseItemAchievement() override;
  void unlockPostActionAchievement(Character& unit, const ActionInfo& action) override;
  void activateTrigger(int triggerId, Character* unit, Completion done) override;
  std::optional<int> itemTriggerId(int itemId) const override;
  void renderTeamSyncUp(int amount, TeamSyncShown done) override;
  ActionCleanupStep& cleanup() override { return *this; }
  // A boost kind the action won: kept for the mission, its marker popped.
  void addMissionBoost(int kind) override;
  void doCleanup(Character& unit, Character* target, ActionResults& results,
                 Completion done) override;
  bool takeCiviliansKO() override { return std::exchange(civiliansKO_, false); }
  void setCiviliansKO() override { civiliansKO_ = true; }
  bool isDeveloperBuild() const override { return uses_.host.isDeveloperBuild(); }
  void noteStep(const std::string& name) override { step(name); }
  void stopCollector() override {}
  // --- what the mission triggers ask of the scene
  Character* getCharacterByCharId(int charId) const override;
  Character* getCharacterAtPosition(int i, int j) const override;
  void setForcedComplete() override { turnState_.endRules.forcedComplete = true; }
  void setForcedFailure() override { turnState_.endRules.forcedFailure = true; }
  void setForceNextMission(const platform::Json& mission) override;
  void setChooseNextMission(const platform::Json& choices) override;
  void updateActOrder() override;
  void renderAlert(Character& unit, const platform::Json& banner, Completion done) override;
  void displayEffect(Character& unit, const std::string& effectId, const platform::Json& options,
                     Completion done) override;
  void playCue(const std::string& cue, const std::optional<platform::Json>& options,
               CuePlayed played) override;
  void changeBGM(const std::string& music) override;
  void gainTeamSync(double points) override { teamSync_.addTeamSync(points); }
  void playTriggerStory(int triggerId, Character* unit, Completion done) override;
  void giveReward(const platform::Json& reward, Character* unit, Completion done) override;
  // The mission's triggers, read from the mission file when the first one is set off.
  MissionTriggers& triggers();

  // AttackReports
  void logAnalytics(const std::string& event) override;
  void unlockCounterMinigameAchievement(std::string_view condition) override;
  // AiTurnPresenter
  void showSpinner(const SpinnerPlace& place) override;
  void hideSpinner() override;
  void wait(int ms, std::function<void()> then) override;

  // --- what the end of an action and of the mission ask of the scene
  // ActionCleanupHost
  std::vector<Character*> cleanupUnits() override { return characters_; }
  std::vector<LiveBoardEffect*> getWalls() const override;
  bool isOnSide(const Character& unit) const override;
  int gridWidth() const override;
  void unlockEnemyKOAchievement(const Character& source, const Character& knockedOut) override;
  void freeCell(Character& unit) override;
  void putOnSide(Character& unit) override;
  void removeFromScene(Character& unit) override { removeToken(unit); }
  void removeDrawnToken(Character& unit) override;
  void fadeOutHero(Character& unit, int ms, Completion done) override;
  void clearWall(int i, int j, Completion done) override;
  void renderDeath(Character& source, Character& target, Completion done) override;
  void renderRetire(Character& unit, Completion done) override;
  void smokePuff(Character& over, DropPuff colour) override;
  void flashWhite(int ms) override;
  void zoomToCell(Cell cell, Completion done) override;
  void placeSummon(const platform::Json& spec, Cell cell, TokenCell placed) override;
  // MissionEndingHost, and the end sequence the turn loop and the side menu hand over to
  platform::Json& rewards() override { return setup_.rewards; }
  platform::Json& missionSpec() override { return mission_; }
  MissionEndState& endState() override { return endState_; }
  MissionEndFields endFields() const override;
  HeroTeam getHeroTeamAsData() const override { return roster().getHeroTeamAsData(); }
  HeroHealth getHeroAddedHPRatio() const override { return roster().getHeroAddedHPRatio(); }
  std::vector<Character*> getHeroCharacters(bool noGuests) const override {
    return roster().getHeroCharacters(noGuests);
  }
  void completeMission() override;
  void failMission() override;
  // The side menu's exit: two prompts, nothing kept.
  void retireMission(Completion done);
  // TeamSyncHost, TeamSyncBarHost
  TeamSync& teamSyncBar() override { return teamSync_; }
  std::optional<MissionFinish> shouldMissionFinish() override;
  std::string text(const std::string& key) const override { return uses_.host.text(key); }
  platform::Json& missionBoosts() override { return setup_.missionBoosts; }
  void askLeaderSkill(Character& hero, TeamSyncDone done) override;
  // What the team-sync bar's touches do; its view hands them in.
  TeamSyncBar& teamSyncBarTouches() { return teamSyncBarTouches_; }
  // MissionRewardsHost
  platform::Json makeItem(const platform::Json& base) override;
  platform::Json getPlayerCharacter(int charId) const override;
  void setFoundSecretTape(const platform::Json& tape) override;
  // StoryHost
  platform::Json& storyScripts() override { return setup_.storyScripts; }
  bool skipStory() const override { return skipStory_; }
  void hideAds() override { uses_.host.hideAds(); }
  Random& cosmetic() override { return random_->cosmetic(); }
  Character* getGuestTeamMember() const override { return roster().getGuestTeamMember(); }
  Character* getTeamMemberByIndex(int index) const override;
  CharacterQuotes getQuotes(int charId) const override;
  void zoomIn(Cell cell, Completion done) override;
  void showUI() override { showUI({}); }

  // --- fields others read
  const std::string& sid() const { return sid_; }
  const platform::Json& mission() const { return mission_; }
  const platform::Json& weatherSpec() const { return weatherSpec_; }
  const WeatherFlags& flags() const { return flags_; }
  const platform::Json& team() const override { return team_; }
  const platform::Json& boosts() const { return boosts_; }
  int backgroundId() const { return backgroundId_; }
  // The unit whose turn runs; none outside a turn.
  Character* currentCharacter() const override { return currentCharacter_; }
  int turn() const override { return turnState_.turn; }
  std::uint32_t battleSeed() const { return battleSeed_; }
  BattleRandom* random() { return random_ ? &*random_ : nullptr; }
  GridModel* grid() { return grid_.get(); }
  // The unit as the grid knows it, brought up to the board first; null without a grid.
  GridUnit* gridUnitOf(Character& unit) const;
  bool zoomed() const { return camera_.zoomed(); }
  bool setTokensDone() const { return setTokensDone_; }
  bool isReady() const { return isReady_; }
  bool exited() const { return exited_; }
  bool hasCommittedRewards() const { return !committed_.is_null(); }
  bool isPvP() const { return setup_.isPvP; }
  // The steps the battle has taken, in order; the last one names a stall.
  const std::vector<std::string>& steps() const { return steps_; }
  BattleProgress progress(bool queueEmpty, bool decisionPending) const;

 private:
  TokenWalk walkOf(const Character& unit, Cell goal) const;
  explicit MissionScene(MissionSceneUses uses);

  bool afterExit(const char* operation) const;
  void step(std::string name);
  // An operation whose rules come later: done on the next tick.
  void nextTick(const char* operation, Completion done);
  // Every picker's way in: the step named, the grid brought up to the board, the pick run.
  void runPicker(Picker picker, int range, CellPicked done, Completion afterAlert,
                 UnitFilter filter = {});
  // The grid's cells made to hold the units where the board has them.
  void syncGridUnits() const;
  bool readMissionState(const platform::Json& state);
  void buildBoard();
  void makeTokens(std::vector<SetupToken> tokens, Completion done);
  void onTokensPlaced();
  std::optional<UnitServices> unitServices();
  std::optional<int> addUnit(TokenSpec spec, std::optional<Cell> cell, bool hero, TokenAdded done);
  std::optional<int> addEffect(BoardEffectSpec spec, int num, std::optional<Cell> cell,
                               TokenAdded done);
  void placeUnit(Character& unit, std::optional<Cell> cell);
  void placeEffect(LiveBoardEffect& effect, std::optional<Cell> cell);
  void refreshCharacters();
  void fadeAway(OwnedEffects effects, int ms, bool freeIds, Completion done);
  void frameLater(std::function<void()> task);
  void startPoll();
  void showBoard();
  void startCommittedPath();
  void startBattle();
  void afterInfoCard();
  void afterStartStory();
  void showStartOrder();
  void afterStartBanner();
  void fillTurnState(const platform::Json& state);
  // A turn's continuation: dropped once the scene has exited, as the start sequence's are, so
  // the battle stops there.
  Completion whileRunning(Completion done);
  // The predicted queue on the order strip: with the advance at the start, without it after a
  // trigger changed the units.
  void showPredictedOrder(bool animated);
  std::optional<BoostReading> boostReading(Character* unit) const;

  MissionSceneUses uses_;
  BattleHud hudHosts_{*this, uses_.dialogs};
  OwnedTasks tasks_;
  BattleCamera camera_;
  BoostBar boostBar_;
  HelpLine helpLine_;

  std::optional<BattleRandom> random_;
  std::uint32_t battleSeed_ = 0;
  std::string sid_, key_, missionName_, ambientMusic_;
  platform::Json mission_ = platform::Json::object();
  platform::Json team_ = platform::Json::array();
  platform::Json boosts_ = platform::Json::object();
  platform::Json weatherSpec_ = platform::Json::object();
  platform::Json committed_;  // the rewards committed before a restart
  WeatherFlags flags_;
  int danger_ = 0;
  int backgroundId_ = 0;
  bool skipStory_ = false;
  Character* currentCharacter_ = nullptr;
  bool spinnerShown_ = false;
  std::unique_ptr<Board> board_;
  std::unique_ptr<GridModel> grid_;
  MissionIntake setup_;
  std::optional<SetupError> setupError_;
  TokenIds ids_;
  std::vector<std::unique_ptr<Character>> units_;    // every unit made, in the order made
  std::vector<std::unique_ptr<Character>> removed_;  // off the board for good; kept for holders
  std::vector<Character*> characters_;               // the board's units, in the order added
  Character* waveToken_ = nullptr;
  BoardEffectList effects_;
  // After the grid: the stand-ins leave their cells before the grid goes.
  mutable GridUnits gridUnits_;  // a mirror of the board, brought up to it on every read
  std::unique_ptr<CellTouch> dialogTouch_;  // the dialogs' pick, when no touch is given
  std::unique_ptr<CellPickers> pickers_;    // made with the grid
  std::vector<std::unique_ptr<LiveBoardEffect>> fading_;  // off the list, fading out
  int tokenReports_ = 0;  // the set-up's two halves still to report: rules and display
  platform::TimerHandle poll_;
  bool created_ = false;
  bool setTokensDone_ = false;
  bool isReady_ = false;
  bool tvEffect_ = false;
  bool exited_ = false;
  std::vector<std::string> steps_;
  TurnState turnState_;
  bool tokensFaded_ = false;
  // The unit and completion of a menuZoomIn, for the menu's own camera call.
  std::optional<std::pair<const Character*, Completion>> menuZoom_;
  bool civiliansKO_ = false;
  std::optional<data::AiProfiles> fallbackProfiles_;
  std::optional<AttackRenderer> attack_;
  std::optional<MissionTriggers> triggers_;
  // Before the loop, which runs its turns: both go before the tasks and units they reach.
  ActionPipeline pipeline_{*this};
  // The end of an action and of the mission: they go before the tasks and units they reach.
  ActionCleanup actionCleanup_{*this};
  MissionEndState endState_;
  // Made once the game answers the ending's questions (BattleHost::endingGame).
  std::optional<MissionEnding> ending_;
  MissionEnding* ending();
  TeamSync teamSync_{uses_.presenter.teamSyncBarView()};
  TeamSyncBar teamSyncBarTouches_{teamSync_, *this};
  // Made with the first gain: it needs the units' presenter.
  std::optional<TeamSyncFlow> teamSyncFlow_;
  TeamSyncFlow* teamSyncFlow();
  // The gauge's first value, once the mission has been read.
  void startTeamSyncBar();
  MissionRewards missionRewards_{
      {.host = *this, .presenter = uses_.presenter, .dialogs = uses_.dialogs}};
  StoryScripts stories_{*this, uses_.presenter};
  // The tutorial the next story bit explains, marked seen once that bit is closed.
  std::optional<std::string> tutorialAsked_;
  std::set<std::string> tutorialsAnswered_;  // told in this battle: asked again, they say no
  // Last: it goes first, before the tasks and units its turns reach.
  TurnLoop loop_{*this};
};

}  // namespace vostrel::battle
