/*
 * Drives a battle from set-up through the start sequence to the first turn, and tears it down on
 * exit. createScene reads the mission state, builds the board and starts token placement;
 * enterScene then polls a flag until the rules and the display have both reported. showBoard
 * uncovers the view and either replays the ending of a battle whose rewards were already committed
 * or walks the start sequence, a chain of completions in which each stage starts the next.
 * Callbacks handed to the display hold a weak pointer and check it, then exited_, before touching
 * the scene. exitScene sets that flag, so a late callback stops there.
 */
#include "battle/control/mission_scene.hpp"

#include <utility>

#include "battle/control/end_rules.hpp"
#include "battle/control/team_power.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "mission";
constexpr const char* kBannerStart = "phaseBannerStart";
constexpr const char* kBannerPerfect = "phaseBannerPerfect";
constexpr const char* kBannerComplete = "phaseBannerComplete";
constexpr const char* kBannerFailed = "phaseBannerFailed";

// A fraction, a string or a missing key gives the fallback: 2 is read as 2, but 2.0 is not stored
// as an integer and falls back.
int wholeOr(const platform::Json& record, const char* key, int fallback) {
  if (!record.is_object()) return fallback;
  const auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Needs a JSON true; a 1 or the text "true" counts as not set.
bool isSet(const platform::Json& record, const char* key) {
  if (!record.is_object()) return false;
  const auto it = record.find(key);
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// The constructor is private, so make_shared cannot reach it. The scene must be held by a
// shared_ptr, or shared_from_this in createScene throws.
std::shared_ptr<MissionScene> MissionScene::create(MissionSceneUses uses) {
  return std::shared_ptr<MissionScene>(new MissionScene(uses));
}

MissionScene::MissionScene(MissionSceneUses uses)
    : uses_(uses),
      tasks_(uses.scheduler, uses.timers),
      camera_(uses.presenter, uses.host),
      boostBar_(uses.presenter),
      helpLine_(uses.presenter) {
  gridUnits_.setCommandTaps(uses_.commandTaps);
  if (uses_.units) {
    attack_.emplace(AttackRendererUses{
        .overlays = uses_.overlays, .presenter = uses_.units->presenter, .reports = *this});
  }
  // The loop decides when a unit acts, the pipeline runs the turn, and `done` carries control back
  // to the loop.
  loop_.runTurnsWith(
      [this](Character& unit, TurnDone done) { pipeline_.doTurn(unit, std::move(done)); });
}

MissionScene::~MissionScene() {
  // The members' own ends (the idle hint's stop) may outlive the presentation: they reach no HUD.
  exited_ = true;
}

bool MissionScene::afterExit(const char* operation) const {
  if (!exited_) return false;
  platform::print("WARN", kTag, operation, "called after the battle's exit");
  return true;
}

void MissionScene::step(std::string name) { steps_.push_back(std::move(name)); }

void MissionScene::nextTick(const char* operation, Completion done) {
  step(operation);
  later([done = std::move(done)] { done(); });
}

// An exited scene reports its mission as ended, even when the loop never got that far.
BattleProgress MissionScene::progress(bool queueEmpty, bool decisionPending) const {
  return BattleProgress{.queueEmpty = queueEmpty,
                        .decisionPending = decisionPending,
                        .missionEnded = exited_ || loop_.ended(),
                        .lastStep = steps_.empty() ? std::string() : steps_.back()};
}

bool MissionScene::createScene() {
  platform::print("DEBUG", "createScene", "start");
  battleSeed_ = uses_.host.battleSeed();
  // rules() and cosmetic() dereference random_ unchecked, so it is made before anything can draw
  // from it.
  random_.emplace(battleSeed_);
  platform::print("INFO", kTag, "battleSeed", battleSeed_);
  uses_.presenter.setBackgroundColor(kWhite);

  const platform::Json state = uses_.host.missionState();
  if (!state.is_object() || state.empty()) {
    platform::print("ERROR", kTag, "no mission state: there is no battle to play");
    step("no mission state");
    uses_.host.gotoScene(kMenuScene, platform::Json::object());
    return false;
  }
  committed_ = uses_.host.missionRewards();
  // hasCommittedRewards() tests for null alone, so any other non-record is turned into null here.
  // An empty record stays and still counts as committed.
  if (!committed_.is_object()) committed_ = nullptr;
  // A mission that cannot be set up never becomes the current one.
  if (!readMissionState(state)) {
    uses_.host.gotoScene(kMenuScene, platform::Json::object());
    return false;
  }
  skipStory_ = uses_.host.skipStory();
  uses_.host.setCurrentMission(shared_from_this());
  step("processMissionState");

  uses_.presenter.fadeHud(false, 0, {});
  uses_.presenter.drawHud(hudHosts_.hosts(uses_.scheduler));
  buildBoard();
  // Set-up is done when the rules have placed every token and the display has drawn them.
  tokenReports_ = 2;
  const auto reported = [this, alive = weak_from_this()] {
    if (!alive.lock() || exited_ || --tokenReports_ > 0) return;
    onTokensPlaced();
  };
  // The display's list is built before makeTokens takes the tokens away, and it leaves out the
  // wave token, which the rules still get.
  std::vector<SetupToken> tokens = std::move(setup_.tokens);
  platform::Json drawn = platform::Json::array();
  for (const SetupToken& token : tokens) {
    if (wholeOr(token.spec, "team", 0) != C::TEAM::WAVE) drawn.push_back(token.spec);
  }
  makeTokens(std::move(tokens), reported);
  uses_.presenter.placeTokens(drawn, reported);
  updateWeather(nullptr);
  uses_.presenter.setShieldCatching(true);
  uses_.host.loadBGM(ambientMusic_);
  if (!hasCommittedRewards()) showShield();
  uses_.host.setAnalyticsArea(sid_);
  uses_.host.sendMissionStart(sid_);
  uses_.presenter.setViewShown(false);
  uses_.presenter.setCoverShown(true);
  created_ = true;
  step("createScene");
  return true;
}

bool MissionScene::readMissionState(const platform::Json& state) {
  const IntakeContext context{
      .developerBuild = uses_.host.isDeveloperBuild(),
      .isCleared = [this](const std::string& sid) { return uses_.host.isMissionCleared(sid); },
      .trainingTeamSync = uses_.host.trainingTeamSync(),
      .text = [this](const std::string& key) { return uses_.host.text(key); }};
  IntakeResult result = processMissionState(state, committed_, context);
  if (auto* error = std::get_if<SetupError>(&result)) {
    platform::print("ERROR", kTag, "the mission cannot be set up:", error->field, error->message);
    step("setup error " + error->field);
    setupError_ = *error;
    return false;
  }
  // The copied fields can change apart from the intake. setup_ itself must stay, because
  // rewards(), missionBoosts() and storyScripts() hand out its own fields by reference.
  setup_ = std::move(std::get<MissionIntake>(result));
  sid_ = setup_.sid;
  key_ = setup_.key;
  mission_ = setup_.mission;
  team_ = setup_.team;
  boosts_ = setup_.boosts;
  weatherSpec_ = setup_.weatherSpec;
  flags_ = weatherFlags(weatherSpec_);
  danger_ = setup_.danger;
  fillTurnState(state);
  backgroundId_ = setup_.backgroundId;
  ambientMusic_ = setup_.ambientMusic;
  missionName_ = setup_.missionName;
  startTeamSyncBar();
  return true;
}

// Entries that are no record are skipped, and a missing coordinate reads as 0: {"i": 3, "j": 2}
// becomes the cell (3, 2, 0).
void MissionScene::buildBoard() {
  std::vector<RaisedCell> raised;
  for (const platform::Json& cell : setup_.backgroundExtra) {
    if (!cell.is_object()) continue;
    raised.push_back(
        RaisedCell{wholeOr(cell, "i", 0), wholeOr(cell, "j", 0), wholeOr(cell, "k", 0)});
  }
  board_ = std::make_unique<Board>(setup_.terrainWidth, setup_.terrainHeight);
  grid_ = createGrid(setup_.terrainWidth, setup_.terrainHeight, raised);
  camera_.setGrid(grid_.get());
}

// Sets a flag instead of showing the board, because placement may finish before enterScene is
// called; the poll picks it up.
void MissionScene::onTokensPlaced() {
  setTokensDone_ = true;
  uses_.presenter.setTokenLayerShown(true);
  step("setTokensDone");
}

void MissionScene::enterScene() {
  if (afterExit("enterScene") || !created_) return;
  uses_.presenter.flash(kWhite, 0, kCoverFadeMs, {});
  startPoll();
}

// Each 100 ms tick restarts a 1000 ms fade, so the white never clears while tokens are missing.
// The tick that finds them placed has just restarted it, and the board appears out of that last
// fade.
void MissionScene::startPoll() {
  poll_ = tasks_.after(
      kStartPollMs,
      [this] {
        uses_.presenter.flash(kWhite, 0, kCoverFadeMs, {});
        if (!setTokensDone_) return;
        // The poll repeats until cancelled; left running, it would call showBoard again on the
        // next tick.
        tasks_.cancel(poll_);
        showBoard();
      },
      0);
}

void MissionScene::showBoard() {
  step("updateAllToken");
  // The board is shown at once; the refreshes finish on their own frames.
  updateAllToken({});
  uses_.presenter.setViewShown(true);
  uses_.presenter.setCoverShown(false);
  uses_.presenter.setBackgroundColor(kBattleBackground);
  platform::print("INFO", kTag, "enterScene");
  uses_.host.removeOtherScenes();
  isReady_ = true;
  step("ready");
  if (hasCommittedRewards()) {
    startCommittedPath();
  } else {
    startBattle();
  }
}

void MissionScene::startCommittedPath() {
  uses_.presenter.startTvEffect();
  tvEffect_ = true;
  // Failure is tested first, so a record with both `failure` and `isPerfect` true shows the failed
  // banner; one with neither shows the complete banner.
  const char* banner = isSet(committed_, "failure")   ? kBannerFailed
                       : isSet(committed_, "isPerfect") ? kBannerPerfect
                                                        : kBannerComplete;
  step(std::string("banner ") + banner);
  uses_.presenter.phaseBanner(banner, [this, alive = weak_from_this()] {
    if (!alive.lock() || exited_) return;
    later([this] { gotoRewards({}); });
  });
}

void MissionScene::startBattle() {
  uses_.presenter.startWeather();
  uses_.host.playBGM(ambientMusic_);
  uses_.host.hideTips();
  updateWeather(platform::Json::object());
  step("missionInfo");
  uses_.presenter.missionInfo(weatherSpec_, [this, alive = weak_from_this()] {
    if (alive.lock() && !exited_) afterInfoCard();
  });
}

// Units are refreshed before the order is predicted, so the queue is worked out from their current
// state. It is stored in turnState_, where showStartOrder finds it after the story.
void MissionScene::afterInfoCard() {
  step("updateAllToken");
  updateAllToken([this, alive = weak_from_this()] {
    if (!alive.lock() || exited_) return;
    step("predictOrder");
    turnState_.order = getActOrder(turnState_.orderState, takeCharacters(), true, rules()).queue;
    uses_.host.logAnalytics("teampower", toJson(getHeroPowerList(getHeroCharacters(false))));
    StoryQuery start;
    start.event = C::STORY::START;
    playStory(start, [this, alive] {
      if (alive.lock() && !exited_) afterStartStory();
    });
  });
}

// Refreshes the units a second time, since the start story has run in between.
void MissionScene::afterStartStory() {
  uses_.host.startCollector();
  step("updateAllToken");
  updateAllToken([this, alive = weak_from_this()] {
    if (alive.lock() && !exited_) showStartOrder();
  });
}

void MissionScene::showStartOrder() {
  showPredictedOrder(true);
  const TurnState& state = turnState_;
  showPhaseBanner(kBannerStart,
                  waveLabel(state.wave, static_cast<int>(state.waves.size()),
                            state.endRules.objectives),
                  [this] { afterStartBanner(); });
}

void MissionScene::afterStartBanner() {
  step("showUI");
  showUI([this, alive = weak_from_this()] {
    if (!alive.lock() || exited_) return;
    uses_.host.collectGarbage();
    // The turn loop starts on a fresh task, so the stack stays flat however long it runs.
    later([this] { updateTurn(true); });
  });
}

// A second call does nothing. The clean-up calls that are the scene's own operations come before
// exited_ is set, since after it they would be refused.
void MissionScene::exitScene() {
  if (exited_) return;
  uses_.presenter.hideBloodFilter();
  uses_.presenter.setBackgroundColor(kWhite);
  stopZoomTimer();
  if (tvEffect_) uses_.presenter.endTvEffect();
  tvEffect_ = false;
  // The music is loaded during createScene, so a scene whose set-up failed has none to stop.
  if (!ambientMusic_.empty() && created_) uses_.host.stopBGM(ambientMusic_);
  uses_.presenter.stopWeather();
  uses_.presenter.clearBackground();
  uses_.host.purgeScene();
  pinchGestureDisable();
  uses_.host.collectGarbage();
  hideSpinner();  // an AI turn that waits to decide never will now
  exited_ = true;
  // Ends the work the battle still has queued or timed, including a start poll that never found
  // its tokens.
  tasks_.end();
  step("exitScene");
  // Whoever waits on the camera hears that it is over; what they call next finds the exit.
  camera_.release();
}

void MissionScene::enterFrame() {}

void MissionScene::onPause() { platform::print("INFO", kTag, "Pause quest"); }

void MissionScene::onUnpause() { platform::print("INFO", kTag, "Unpause quest"); }

}  // namespace vostrel::battle
