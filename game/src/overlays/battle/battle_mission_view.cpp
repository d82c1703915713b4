/*
 * Adapts the running battle scene to what the overlays ask. currentBattleView checks that a usable
 * battle is there and builds the view on it. After that, each call reads the scene afresh, and
 * only the unit wrappers are kept, by id. The view shares ownership of the scene, so the units its
 * wrappers refer to are looked up in a scene that is still there.
 */
#include "overlays/battle/battle_mission_view.hpp"

#include <functional>
#include <utility>

#include "battle/control/status_panel.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kForceNextMission = "forceNextMission";

// The status panel's block; its close runs once, a later one does nothing.
class PanelStatusBlock final : public StatusBlock {
 public:
  explicit PanelStatusBlock(battle::StatusBlockClose close) : close_(std::move(close)) {}
  void close(std::function<void()> closed) override {
    // The member is emptied before the call, so a close coming from inside it finds nothing. The
    // callback of a later close is dropped without being called.
    if (battle::StatusBlockClose close = std::exchange(close_, nullptr)) close(std::move(closed));
  }

 private:
  battle::StatusBlockClose close_;
};

}  // namespace

BattleMissionView::BattleMissionView(std::shared_ptr<battle::MissionScene> battle,
                                     const battle::PictureContext& pictures)
    : battle_(std::move(battle)), pictures_(pictures) {}

platform::Json BattleMissionView::forceNextMission() const {
  const platform::Json& mission = battle_->mission();
  const auto it = mission.find(kForceNextMission);
  // False, as the end of a failed mission leaves it, is none as well.
  if (it == mission.end() || it->is_boolean()) return platform::Json();
  return *it;
}

std::vector<int> BattleMissionView::getPlayerCharacters() const {
  std::vector<int> ids;
  for (const battle::Character* unit : battle_->getPlayerCharacters()) ids.push_back(unit->getId());
  return ids;
}

OverlayUnit* BattleMissionView::unit(int id) {
  battle::Character* character = battle_->getCharacter(id);
  if (!character) return nullptr;
  // Looked up only after the unit is known, so an unknown id leaves no empty entry. Replacing a
  // wrapper destroys the old one, and pointers handed out for it end there.
  auto& kept = units_[id];
  // An id given again to a new unit gets a new wrapper.
  if (!kept || &kept->character() != character) {
    kept = std::make_unique<CharacterOverlayUnit>(*character, pictures_);
  }
  return kept.get();
}

std::unique_ptr<StatusBlock> BattleMissionView::drawStatusBlock(
    int unitId, const StatusBlockOptions& options) {
  battle::Character* character = battle_->getCharacter(unitId);
  battle::HudRules* hud = battle_->hud();
  if (!character || !hud || !hud->status) return nullptr;
  battle::StatusBlockClose close = hud->status->drawStatusBlock(
      *character, battle::StatusOptions{.x = options.x, .y = options.y, .alpha = options.alpha});
  return std::make_unique<PanelStatusBlock>(std::move(close));
}

// Needs the random streams to exist; currentBattleView returns no view without them.
Random& BattleMissionView::cosmetic() { return battle_->random()->cosmetic(); }

std::unique_ptr<MissionView> currentBattleView(const Game& game,
                                               const battle::PictureContext& pictures) {
  // The cast gives null both for no mission and for a mission that is no battle scene.
  auto battle = std::dynamic_pointer_cast<battle::MissionScene>(game.getCurrentMission());
  if (!battle || battle->exited() || !battle->random()) return nullptr;
  return std::make_unique<BattleMissionView>(std::move(battle), pictures);
}

}  // namespace vostrel::overlays
