// The battle scene as the turn loop's host: the turn state it keeps, the roster, tokens, story
// and presentation the loop asks for, mapped onto what the scene has. Where a part of the
// battle is not built yet (the player's command flow), the call keeps its promise and nothing more: it completes on the next tick.
#include <utility>

#include "battle/control/mission_scene.hpp"

#include "platform/lifetime.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "mission";
constexpr const char* kBossAlert = "DANGER";

platform::Json listOr(const platform::Json& value) {
  return value.is_array() ? value : platform::Json::array();
}

std::optional<int> requiredLeader(const platform::Json& state) {
  const auto leader = state.find("leader");
  if (leader == state.end() || !leader->is_object()) return std::nullopt;
  const auto charId = leader->find("charId");
  if (charId == leader->end() || !charId->is_number_integer()) return std::nullopt;
  return charId->get<int>();
}

}  // namespace

void MissionScene::fillTurnState(const platform::Json& state) {
  turnState_ = TurnState{};
  turnState_.turn = setup_.turn;
  turnState_.wave = setup_.wave;
  turnState_.waves = listOr(setup_.waves);
  turnState_.cycle = listOr(setup_.cycle);
  turnState_.orderState = orderStateFromJson(setup_.orderState);
  turnState_.playLog = listOr(setup_.playLog);
  turnState_.endRules.objectives = objectivesFromJson(setup_.objectives);
  turnState_.endRules.waveLast = setup_.waveLast;
  turnState_.endRules.leaderCharId = requiredLeader(state);
}


void MissionScene::updateTurn(bool isFirst) {
  if (afterExit("updateTurn")) return;
  step(isFirst ? "updateTurn first" : "updateTurn");
  if (!uses_.units) {
    // Without unit services no unit was made, so no turn can be played.
    platform::print("WARN", kTag, "no units were made: no turn is played");
    return step("updateTurn: no units");
  }
  loop_.updateTurn(isFirst);
}

Completion MissionScene::whileRunning(Completion done) {
  return [this, alive = weak_from_this(), done = std::move(done)] {
    if (alive.lock() && !exited_) done();
  };
}

// --- roster and tokens

std::vector<Character*> MissionScene::takeCharacters() {
  refreshCharacters();
  return characters_;
}

std::vector<Character*> MissionScene::getObjectCharacters() const {
  return roster().getObjectCharacters();
}

void MissionScene::addToken(const platform::Json& spec, UnitPlaced added) {
  if (afterExit("addToken")) return added(nullptr);
  addToken(spec, std::nullopt,
           [added = std::move(added)](Character* unit, LiveBoardEffect*) { added(unit); });
}

// --- story

// A tutorial is told once: asked again in the same battle it answers false. The one asked
// about is kept for the story bit that explains it, and counts as seen only once that bit has
// been closed: a battle left before then shows it again next time.
bool MissionScene::doOnceTutorial(const std::string& key) {
  if (exited_ || !uses_.host.needsTutorial(key)) return false;
  if (!tutorialsAnswered_.insert(key).second) return false;
  tutorialAsked_ = key;
  return true;
}

void MissionScene::showStoryBit(int charId, const std::string& textKey, Completion closed) {
  if (afterExit("showStoryBit")) return closed();
  step("storyBit " + textKey);
  std::optional<std::string> tutorial = std::exchange(tutorialAsked_, std::nullopt);
  uses_.presenter.storyBit(
      platform::Json{{"charId", charId}, {"text", textKey}},
      whileRunning([this, tutorial = std::move(tutorial), closed = std::move(closed)] {
        if (tutorial) uses_.host.doOnceTutorial(*tutorial);
        closed();
      }));
}

void MissionScene::alert(const std::string& message, Completion closed) {
  if (afterExit("alert")) return closed();
  step("alert " + message);
  uses_.dialogs.alert(message, whileRunning(std::move(closed)));
}

// --- presentation


void MissionScene::showPhaseBanner(const std::string& banner, const std::string& waveLabel,
                                   Completion closed) {
  if (afterExit("showPhaseBanner")) return closed();
  step("banner " + banner);
  uses_.presenter.phaseBannerWithLabel(banner, waveLabel, whileRunning(std::move(closed)));
}

void MissionScene::zoomIn(const Character& unit, Completion done) {
  zoomIn(&unit, whileRunning(std::move(done)));
}

void MissionScene::renderBoss(Character& boss, Completion done) {
  if (afterExit("renderBoss")) return done();
  step("renderBoss");
  later([this, unit = platform::Ref<Character>(boss), done = std::move(done)]() mutable {
    if (exited_) return done();
    uses_.presenter.redAlert(unit.get(), kBossAlert, whileRunning(std::move(done)));
  });
}


void MissionScene::collectGarbage() {
  uses_.host.collectGarbage();
  uses_.host.startCollector();
}

// --- the player's command flow

void MissionScene::performAction(Character& unit, Character&, TurnDone chosen) {
  ActionInfo skip;
  skip.action = "skip";
  skip.source = &unit;
  if (afterExit("performAction")) return chosen(std::nullopt, std::move(skip));
  step("performAction");
  later([skip = std::move(skip), chosen = std::move(chosen)] { chosen(std::nullopt, skip); });
}

void MissionScene::updateGrid() {
  if (afterExit("updateGrid")) return;
  step("updateGrid");
  if (grid_) grid_->updateGrid();
}

// The waiting hero's choice runs its action; from anyone else it is ignored, so a turn is never
// committed twice.
void MissionScene::endAction(Character& unit, std::optional<BoardCell> move, ActionInfo action) {
  if (afterExit("endAction")) return;
  pipeline_.endAction(unit, move, std::move(action));
}

}  // namespace vostrel::battle
