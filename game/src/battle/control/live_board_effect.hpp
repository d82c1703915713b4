#pragma once
// A board effect as the battle's rules keep it: the units' record, the link to the effect it
// belongs to, and its place in the grid's cell list. The drawn token is the presenter's; this
// one only lies on the cell, so the grid's board queries see it.
#include <optional>
#include <vector>

#include "battle/rules/board_effect_spec.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/units/board_effect.hpp"

namespace vostrel::battle {

class LiveBoardEffect final : public GridEffect {
 public:
  LiveBoardEffect(BoardEffect record, BoardEffectFlags flags) : record_(record), flags_(flags) {}
  ~LiveBoardEffect() override { leaveCell(); }
  LiveBoardEffect(const LiveBoardEffect&) = delete;
  LiveBoardEffect& operator=(const LiveBoardEffect&) = delete;

  BoardEffect& record() { return record_; }
  const BoardEffect& record() const { return record_; }
  int id() const { return record_.id; }
  bool isBehind() const { return flags_.isBehind; }
  GridCell* cell() const { return cell_; }
  // Takes the effect out of its cell's list (the record keeps its i and j).
  void leaveCell();

  std::optional<int> linkedId;  // the effect this one goes with (a boost's glow)
  std::optional<int> triggerId;
  std::vector<int> targetTeams;  // the teams that set a trigger tile off; empty: every team
  int placedAtTurn = 0;

  // GridToken
  std::optional<int> gridRow() const override;
  std::optional<double> snapX() const override;
  double currentX() const override { return snapX().value_or(0); }
  void toFront() override {}
  void setGridPosition(GridCell& cell, GridDone onComplete) override;
  // GridEffect
  int kind() const override { return record_.effectsKind; }
  bool isFloor() const override { return flags_.floor; }
  int team() const override;
  bool isActivated() const override { return record_.activated; }
  void setVisible(bool visible) override { record_.isVisible = visible; }
  bool hurts() const override { return record_.damage || record_.damageRatio; }
  bool hasSubKind() const override { return vostrel::hasSubKind(record_.subKind); }

 private:
  BoardEffect record_;
  BoardEffectFlags flags_;
  GridCell* cell_ = nullptr;
};

}  // namespace vostrel::battle
