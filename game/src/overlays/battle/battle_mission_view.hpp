#pragma once
// The running battle as the overlays read it: the battle scene the Game holds, adapted. Each
// unit asked for is wrapped once (CharacterOverlayUnit) and kept for the view's life; the view
// holds the scene, so both stay valid while the overlay that asked is open.
#include <map>
#include <memory>
#include <vector>

#include "battle/control/mission_scene.hpp"
#include "battle/view/unit_pictures.hpp"
#include "model/game.hpp"
#include "overlays/battle/character_overlay_unit.hpp"
#include "overlays/battle/mission_view.hpp"

namespace vostrel::overlays {

class BattleMissionView final : public MissionView {
 public:
  // `battle`: a running battle, its random streams made (as they are before it becomes the
  // Game's current mission).
  BattleMissionView(std::shared_ptr<battle::MissionScene> battle,
                    const battle::PictureContext& pictures);

  const platform::Json& team() const override { return battle_->team(); }
  const platform::Json& boosts() const override { return battle_->boosts(); }
  int danger() const override { return battle_->danger(); }
  platform::Json forceNextMission() const override;
  std::vector<int> getMissionBoosts() const override { return battle_->getMissionBoosts(); }
  std::vector<int> getPlayerCharacters() const override;
  OverlayUnit* unit(int id) override;
  std::unique_ptr<StatusBlock> drawStatusBlock(int unitId,
                                               const StatusBlockOptions& options) override;
  Random& cosmetic() override;

 private:
  std::shared_ptr<battle::MissionScene> battle_;
  battle::PictureContext pictures_;
  std::map<int, std::unique_ptr<CharacterOverlayUnit>> units_;
};

// The view of the battle the Game is running; null when none is (none yet, or it has exited).
std::unique_ptr<MissionView> currentBattleView(const Game& game,
                                               const battle::PictureContext& pictures);

}  // namespace vostrel::overlays
