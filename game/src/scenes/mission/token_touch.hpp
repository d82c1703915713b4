#pragma once
// A unit token's touches in the game's battle: a tap on the unit is a tap on its cell and a
// drag offers the cells it crosses, both to the battle's grid, which hands them to the
// command flow (a cell pick waiting for its target). The token declines them while the unit
// acts, stands on no cell, or lies beyond the acting unit's zone of control.
#include <functional>

#include "battle/control/mission_scene.hpp"
#include "battle/view/unit_token.hpp"
#include "battle/view/unit_walk.hpp"
#include "platform/input.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::scenes {

struct TokenTouchUses {
  battle::Character& unit;
  battle::UnitToken& token;
  battle::UnitWalker& walker;  // where the token stands on the grid
  platform::TouchInput& touches;
  std::function<battle::MissionScene*()> battle;  // none once the battle is gone
  // Whether the token of a unit is gliding now.
  std::function<bool(int unitId)> tokenMoving;
};

class TokenTouch final : public battle::UnitTouchHost {
 public:
  explicit TokenTouch(TokenTouchUses uses);

  battle::TouchGuards touchGuards() const override;
  vostrel::GridCell* cell() override { return uses_.walker.area(); }
  vostrel::GridCell* cellAt(int i, int j) override;
  bool tapCell(vostrel::GridCell& cell, int numTaps) override;
  bool touchCell(vostrel::GridCell& cell, vostrel::TouchPhase phase) override;
  void touchBegan() override;
  void focusTouches(platform::DisplayObject* object, platform::TouchId touch) override;

 private:
  vostrel::GridModel* grid() const;

  TokenTouchUses uses_;
  platform::Ref<battle::UnitToken> token_;
};

}  // namespace vostrel::scenes
