/*
 * Runs a board effect's life on the grid, from placement to removal. The cell's boardEffects list
 * and the token's area_ point at each other, and setGridPosition and clear change both sides
 * together. Visuals shown late go through later, which checks that the token is still there, and
 * into one shared group.
 */
#include "battle/view/board_effect_token.hpp"

#include <algorithm>

#include "core/defines_core.hpp"
#include "platform/easing.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr double kSnapBackMs = 300;
constexpr double kMoveMs = 100;
constexpr double kRockLimit = 5;
constexpr double kRockStep = 0.5;
constexpr double kUseDamage = 100;

// The grid's row factors: a token stands as wide and as tall as the cells of its row.
double rowXScale(int j) { return 0.8 + 0.04 * j; }
// Row 0 gives 29 / 60, about 0.48, and row 5 gives 44 / 60, about 0.73; the width goes from 0.8 to
// 1 over the same rows.
double rowYScale(int j) { return (29.0 + 3.0 * j) / 60.0; }

}  // namespace

BoardEffectToken& makeBoardEffect(const BoardEffectContext& context, platform::Group& parent,
                             const BoardEffectSpec& spec) {
  return parent.add<BoardEffectToken>(context, spec);
}

int BoardEffectToken::team() const { return spec_.team.value_or(C::TEAM::NEUTRAL); }

void BoardEffectToken::setVisible(bool visible) {
  image_->isVisible = visible;
  if (cracks_) cracks_->isVisible = visible;
}

void BoardEffectToken::later(double delayMs, void (BoardEffectToken::*show)()) {
  if (delayMs <= 0) {
    (this->*show)();
    return;
  }
  // The timer can outlast the token, so it holds a Ref instead of this. isRemoved_ is checked as
  // well, for a token that was cleared but that the Ref still finds.
  platform::Ref<BoardEffectToken> token(*this);
  context_.timers.start(delayMs, [token, show](auto&&...) {
    BoardEffectToken* alive = token.get();
    if (!alive || alive->isRemoved_) {
      platform::print("WARN", kRemovedWarning);
      return;
    }
    (alive->*show)();
  });
}

platform::Group& BoardEffectToken::delayedGroup() {
  if (!delayed_) delayed_ = &add<platform::Group>();
  return *delayed_;
}

// The old cell lets go before the new one takes the token. Cell, spec and snap point all change
// before the tween starts, so the grid already has the new cell while the picture is still on its
// way.
void BoardEffectToken::setGridPosition(GridCell& cell, GridDone onComplete) {
  GridCell* from = area_;
  if (from) removeFromGrid(from);
  area_ = &cell;
  cell.boardEffects.push_back(this);
  spec_.i = cell.i;
  spec_.j = cell.j;
  snapX_ = cell.x;
  snapY_ = cell.y;
  xScale = rowXScale(cell.j);
  yScale = rowYScale(cell.j);
  // Only a change of cell is animated; a first placement, or the same cell again, jumps there and
  // calls back before returning.
  if (from && from != &cell) {
    context_.tweens.to(*this, {{platform::Property::X, cell.x}, {platform::Property::Y, cell.y}},
                       {.time = kMoveMs,
                        .easing = platform::easing::outQuad,
                        .onComplete = [done = std::move(onComplete)](auto&) {
                          if (done) done();
                        }});
    return;
  }
  x = cell.x;
  y = cell.y;
  if (onComplete) onComplete();
}

void BoardEffectToken::returnToSnapPoint(GridDone onComplete) {
  context_.tweens.to(*this,
                     {{platform::Property::X, snapX_.value_or(x)}, {platform::Property::Y, snapY_.value_or(y)}},
                     {.time = kSnapBackMs,
                      .easing = platform::easing::outQuad,
                      .onComplete = [done = std::move(onComplete)](auto&) {
                        if (done) done();
                      }});
}

// Leaves area_ as it is; setGridPosition and clear set it themselves after the call.
void BoardEffectToken::removeFromGrid(GridCell* cell) {
  if (!cell) return;
  auto& list = cell->boardEffects;
  list.erase(std::remove(list.begin(), list.end(), static_cast<GridEffect*>(this)), list.end());
}

// The cell is kept in a local so that updateGrid runs with the token off the list and area_
// already null. isRemoved_ is set for timers that are still waiting.
void BoardEffectToken::clear() {
  if (area_) {
    GridCell* cell = area_;
    removeFromGrid(cell);
    area_ = nullptr;
    if (cell->grid) cell->grid->updateGrid();
  }
  isRemoved_ = true;
  removeSelf();
}

// Takes one step per call, so the caller sets the pace. From 0 the rotation falls by 0.5 to -5.5,
// the first value past the limit, then climbs to 5.5 and turns again.
void BoardEffectToken::animate() {
  if (image_->rotation < -kRockLimit) rockStep_ = kRockStep;
  if (image_->rotation > kRockLimit) rockStep_ = -kRockStep;
  image_->rotation += rockStep_;
}

bool BoardEffectToken::openInfoView(std::function<void()> onComplete) {
  if (context_.showOverlay) {
    context_.showOverlay(kInfoEffectOverlay, *this, [done = std::move(onComplete)] {
      if (done) done();
    });
  }
  return true;
}

platform::Json infoViewData(const BoardEffectToken& token) {
  platform::Json effect{{"effectsKind", token.spec().effectsKind}};
  if (token.spec().id) effect["id"] = *token.spec().id;
  if (token.spec().i) effect["i"] = *token.spec().i;
  if (token.spec().j) effect["j"] = *token.spec().j;
  return platform::Json{{"boardEffect", effect}};
}

void BoardEffectToken::use(GridUnit* target, std::function<void(bool)> onComplete) {
  // Copied out first, because clear takes the token off the display and nothing after it reads a
  // member.
  auto displayDamage = context_.displayDamage;
  clear();
  if (target && displayDamage) displayDamage(*target, kUseDamage);
  if (onComplete) onComplete(true);
}

}  // namespace vostrel::battle
