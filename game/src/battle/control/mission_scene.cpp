#include "battle/control/mission_scene.hpp"

#include <utility>

#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "mission";
constexpr int kDefaultWidth = 9;
constexpr int kDefaultHeight = 5;
constexpr const char* kBannerStart = "phaseBannerStart";
constexpr const char* kBannerPerfect = "phaseBannerPerfect";
constexpr const char* kBannerComplete = "phaseBannerComplete";
constexpr const char* kBannerFailed = "phaseBannerFailed";

int intOf(const platform::Json& record, const char* key, int fallback) {
  if (!record.is_object()) return fallback;
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<int>() : fallback;
}

std::string textOf(const platform::Json& record, const char* key) {
  if (!record.is_object()) return {};
  const auto it = record.find(key);
  if (it == record.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return {};
}

bool isSet(const platform::Json& record, const char* key) {
  if (!record.is_object()) return false;
  const auto it = record.find(key);
  return it != record.end() && it->is_boolean() && it->get<bool>();
}

// The tokens the set-up places: the heroes, then the mission's placed units and effects.
platform::Json setUpTokens(const platform::Json& mission) {
  platform::Json tokens = platform::Json::array();
  const platform::Json* lists = mission.is_object() && mission.contains("tokens")
                                    ? &mission["tokens"]
                                    : nullptr;
  if (!lists || !lists->is_object()) return tokens;
  for (const char* list : {"characters", "placed", "effects"}) {
    const auto it = lists->find(list);
    if (it == lists->end() || !it->is_array()) continue;
    for (const platform::Json& spec : *it) tokens.push_back(spec);
  }
  return tokens;
}

}  // namespace

std::shared_ptr<MissionScene> MissionScene::create(MissionSceneUses uses) {
  return std::shared_ptr<MissionScene>(new MissionScene(uses));
}

MissionScene::MissionScene(MissionSceneUses uses)
    : uses_(uses),
      tasks_(uses.scheduler, uses.timers),
      camera_(uses.presenter, uses.host),
      boostBar_(uses.presenter),
      helpLine_(uses.presenter) {}

MissionScene::~MissionScene() = default;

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

BattleProgress MissionScene::progress(bool queueEmpty, bool decisionPending) const {
  return BattleProgress{.queueEmpty = queueEmpty,
                        .decisionPending = decisionPending,
                        .missionEnded = exited_,
                        .lastStep = steps_.empty() ? std::string() : steps_.back()};
}

bool MissionScene::createScene() {
  platform::print("DEBUG", "createScene", "start");
  battleSeed_ = uses_.host.battleSeed();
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
  skipStory_ = uses_.host.skipStory();
  uses_.host.setCurrentMission(shared_from_this());
  committed_ = uses_.host.missionRewards();
  if (!committed_.is_object()) committed_ = nullptr;
  readMissionState(state);
  step("processMissionState");

  uses_.presenter.fadeHud(false, 0, {});
  buildBoard();
  uses_.presenter.placeTokens(setUpTokens(mission_), [this, alive = weak_from_this()] {
    if (alive.lock() && !exited_) onTokensPlaced();
  });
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

void MissionScene::readMissionState(const platform::Json& state) {
  sid_ = textOf(state, "sid");
  key_ = textOf(state, "key");
  if (state.contains("mission") && state["mission"].is_object()) mission_ = state["mission"];
  if (state.contains("team") && state["team"].is_array()) team_ = state["team"];
  if (state.contains("weatherSpec") && state["weatherSpec"].is_object()) {
    weatherSpec_ = state["weatherSpec"];
  }
  boosts_ = platform::Json::object();
  danger_ = intOf(mission_, "danger", 0);
  wave_ = intOf(mission_, "wave", 1);
  turn_ = intOf(mission_, "turn", 0);
  backgroundId_ = intOf(mission_, "backgroundId", 0);
  ambientMusic_ = textOf(mission_, "bgm");
  missionName_ = textOf(mission_, "name");
}

void MissionScene::buildBoard() {
  const int width = intOf(mission_, "terrainWidth", kDefaultWidth);
  const int height = intOf(mission_, "terrainHeight", kDefaultHeight);
  std::vector<RaisedCell> raised;
  if (mission_.contains("backgroundExtra") && mission_["backgroundExtra"].is_array()) {
    for (const platform::Json& cell : mission_["backgroundExtra"]) {
      raised.push_back(
          RaisedCell{intOf(cell, "i", 0), intOf(cell, "j", 0), intOf(cell, "k", 0)});
    }
  }
  board_ = std::make_unique<Board>(width, height);
  grid_ = createGrid(width, height, raised);
  camera_.setGrid(grid_.get());
}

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

void MissionScene::startPoll() {
  poll_ = tasks_.after(
      kStartPollMs,
      [this] {
        uses_.presenter.flash(kWhite, 0, kCoverFadeMs, {});
        if (!setTokensDone_) return;
        tasks_.cancel(poll_);
        showBoard();
      },
      0);
}

void MissionScene::showBoard() {
  step("updateAllToken");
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

void MissionScene::afterInfoCard() {
  step("updateAllToken");
  step("predictOrder");
  uses_.host.logAnalytics("teampower", platform::Json{{"power", platform::Json::array()}});
  playStory(StoryQuery{}, [this, alive = weak_from_this()] {
    if (alive.lock() && !exited_) afterStartStory();
  });
}

void MissionScene::afterStartStory() {
  uses_.host.startCollector();
  step("updateAllToken");
  step("predictOrder");
  uses_.presenter.showOrder(order_);
  step("order");
  step(std::string("banner ") + kBannerStart);
  uses_.presenter.phaseBanner(kBannerStart, [this, alive = weak_from_this()] {
    if (alive.lock() && !exited_) afterStartBanner();
  });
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

void MissionScene::exitScene() {
  if (exited_) return;
  uses_.presenter.hideBloodFilter();
  uses_.presenter.setBackgroundColor(kWhite);
  if (tvEffect_) uses_.presenter.endTvEffect();
  tvEffect_ = false;
  if (!ambientMusic_.empty() && created_) uses_.host.stopBGM(ambientMusic_);
  uses_.presenter.stopWeather();
  uses_.presenter.clearBackground();
  uses_.host.purgeScene();
  uses_.presenter.setPinchEnabled(false);
  uses_.host.collectGarbage();
  exited_ = true;
  tasks_.end();
  step("exitScene");
  // Whoever waits on the camera hears that it is over; what they call next finds the exit.
  camera_.release();
}

void MissionScene::enterFrame() {}

void MissionScene::onPause() { platform::print("INFO", kTag, "Pause quest"); }

void MissionScene::onUnpause() { platform::print("INFO", kTag, "Unpause quest"); }

}  // namespace vostrel::battle
