// The battle scene's weather conditions, boosts and the removal of board effects.
#include <string>
#include <utility>

#include "battle/control/mission_boosts.hpp"
#include "battle/control/mission_scene.hpp"
#include "battle/control/weather_conditions.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Answers weather and boost queries from the scene's current state and takes effects off the
// board. The leader is the team's first entry, and its boost counts only if it is an integer. Both
// ways of removing effects end in fadeAway, which owns them in fading_ while they fade and runs a
// single completion after the last. Effects taken for removal have left effects_ by then, so the
// queries no longer find them even while they are still drawn.
std::optional<int> leaderBoostOf(const platform::Json& team) {
  if (!team.is_array() || team.empty() || !team.front().is_object()) return std::nullopt;
  const auto it = team.front().find("boost");
  return it != team.front().end() && it->is_number_integer() ? std::optional<int>(it->get<int>())
                                                              : std::nullopt;
}

// Put together anew for every query, so a change to the team or the boosts shows in the next
// answer.
BoostSources boostSourcesOf(const MissionIntake& setup, const platform::Json& team,
                            const platform::Json& boosts) {
  return BoostSources{.missionBoosts = setup.missionBoosts,
                      .leaderBoost = leaderBoostOf(team),
                      .stageBoosts = setup.stageBoosts,
                      .timeBoosts = setup.timeBoosts,
                      .boosts = boosts};
}

}  // namespace

// Compares with the weather as it stands now, including what updateWeather has merged in.
bool MissionScene::doWeatherConditionsMatch(const platform::Json& conditions) const {
  return weatherConditionsMatch(conditions, weatherSpec_);
}

void MissionScene::updateWaveIcon(int wave) {
  const WaveIconFlags flags = waveIconFlags(setup_.objectives, wave);
  if (!waveToken_) return;
  // A reference into the token's own state, so the two flags are written straight to the token.
  platform::Json& rest = waveToken_->state().spec.rest;
  rest["isLast"] = flags.isLast;
  rest["isGoal"] = flags.isGoal;
}

bool MissionScene::tokenRandomChance(const platform::Json& spec) {
  // Without a random source the chance succeeds. The battle:: prefix is needed because this
  // method's name hides the free function.
  return !random_ || battle::tokenRandomChance(spec, *random_);
}

std::vector<int> MissionScene::getMissionBoosts(int team) const {
  return missionBoostsFor(team, boostSourcesOf(setup_, team_, boosts_));
}

std::vector<int> MissionScene::getMissionBoosts() const {
  return missionBoostsFor(std::nullopt, boostSourcesOf(setup_, team_, boosts_));
}

std::vector<int> MissionScene::getBoardBoosts(Cell cell) const {
  return boardBoostsAt(effects_.records(), cell);
}

// Borrowed pointers; they must not be kept beyond the removal of an effect.
std::vector<BoardEffect*> MissionScene::boardEffects() const { return effects_.records(); }

// The removed effects fade out, leave their cells and go; `done` once the last has gone.
void MissionScene::fadeAway(OwnedEffects effects, int ms, bool freeIds, Completion done) {
  // With nothing to fade, done still comes a frame later and not from inside this call.
  if (effects.empty()) return frameLater([done] { done(); });
  // Set to the full number before the first fade starts, so an early finish cannot bring it to
  // zero too soon. Three effects count 2, 1, 0, and done runs at 0.
  auto waiting = std::make_shared<std::size_t>(effects.size());
  for (auto& owned : effects) {
    // Taken before the move below, which leaves owned empty.
    LiveBoardEffect* effect = owned.get();
    if (freeIds) ids_.free(effect->id());
    fading_.push_back(std::move(owned));
    uses_.presenter.fadeOutToken(effect->id(), ms, [this, alive = weak_from_this(), effect,
                                                    waiting, done] {
      if (alive.lock()) {
        // The effect must leave its cell before the grid update, and the erase comes last because
        // it destroys the effect.
        effect->leaveCell();
        if (grid_) grid_->updateGrid();
        std::erase_if(fading_, [effect](const auto& e) { return e.get() == effect; });
      }
      // Stands outside the check on the scene, so done is reached even if the scene is gone before
      // the fades end.
      if (--*waiting == 0) done();
    });
  }
}

void MissionScene::removeBoardEffect(int effectId, Completion done) {
  if (afterExit("removeBoardEffect")) return done();
  // Ids are freed; each effect stays on its cell until it has faded.
  fadeAway(effects_.takeWithLinked(effectId), kEffectFadeOutMs, true, std::move(done));
}

void MissionScene::clearBoardEffectAtPosition(int i, int j, std::optional<int> kind,
                                              Completion done) {
  clearBoardEffectAtPosition(i, j, EffectClearFilter{.kind = kind}, std::move(done));
}

void MissionScene::clearBoardEffectAtPosition(int i, int j, const EffectClearFilter& filter,
                                              Completion done) {
  if (afterExit("clearBoardEffectAtPosition")) return done();
  // The matches leave the cell at once, so what is laid there next is not hidden by them;
  // their ids stay taken and links are not followed.
  OwnedEffects taken = effects_.takeAt(Cell{i, j}, filter);
  for (const auto& effect : taken) effect->leaveCell();
  // One update is enough once all matches have left, and none is needed if nothing matched.
  if (!taken.empty() && grid_) grid_->updateGrid();
  fadeAway(std::move(taken), kCellClearFadeMs, false, std::move(done));
}

}  // namespace vostrel::battle
