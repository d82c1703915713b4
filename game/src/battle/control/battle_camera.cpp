/*
 * Places the battle layer over a cell and runs its zooms and shakes as tweens. Zooms and shakes
 * each keep one waiting completion and a serial number, and a tween's end acts only if the camera
 * still lives and its serial is the latest. Starting a zoom cancels the running camera tweens and
 * settles a running shake and the earlier zoom before its own completion is stored.
 */
#include "battle/control/battle_camera.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr int kDefaultColumn = 5;
constexpr int kDefaultRow = 1;
constexpr double kColumnX = 76;
constexpr double kColumnStep = 25;
constexpr double kLeftShare = 0.75;
constexpr double kRowStep = 45;
constexpr double kDesignHeight = 480;
constexpr double kTallOffset = -20;
constexpr double kShortOffset = -40;

constexpr double kShakeX = 30;
constexpr double kShakeY = 10;
constexpr int kJoltMs = 50;
constexpr int kReturnMs = 100;

}  // namespace

AreaXY BattleCamera::getAreaXY(std::optional<int> iIn, std::optional<int> jIn) const {
  const int i = iIn.value_or(kDefaultColumn);
  const int j = jIn.value_or(kDefaultRow);
  // With no grid set, every cell counts as missing: the position is still worked out, and `k`
  // stays empty.
  const GridCell* cell = grid_ ? grid_->getArea(i, j) : nullptr;
  if (!cell) platform::print("warn", "area doesnt exist", i, j);
  const VisibleScreen screen = host_.screen();
  AreaXY at;
  // Column 5, row 1 on a 320-high screen with left and top at 0 gives x = 76 - 125 = -49 and y =
  // -45 - 40 = -85.
  at.x = kColumnX - kColumnStep * i + kLeftShare * screen.left;
  at.y = -kRowStep * j + (screen.height > kDesignHeight ? kTallOffset : kShortOffset) + screen.top;
  if (cell) at.k = cell->k;
  return at;
}

void BattleCamera::zoomIn(std::optional<Cell> cell, Completion done, int ms) {
  if (!cell) {
    done();
    return;
  }
  const AreaXY at = getAreaXY(cell->x, cell->y);
  const int row = cell->y;
  // Rows outside the table fall back to the y from getAreaXY, which also keeps the index below in
  // bounds.
  const bool rowKnown = row >= 1 && row <= static_cast<int>(kRowY.size());
  const double y = rowKnown ? kRowY[static_cast<std::size_t>(row - 1)] : at.y;
  // Set before startZoom, since that may run earlier completions, which then already see the new
  // state.
  zoomed_ = true;
  startZoom(CameraTween{.to = {at.x, y}, .ms = ms, .ease = CameraEase::QuadOut, .scale = kZoomScale},
            kZoomScale, CameraEase::CircIn, std::move(done));
}

void BattleCamera::zoomOut(Completion done) {
  zoomed_ = false;
  startZoom(CameraTween{.to = kFieldRest, .ms = kZoomMs, .ease = CameraEase::CircOut,
                        .scale = kFieldScale},
            kFieldScale, CameraEase::CircOut, std::move(done));
}

void BattleCamera::startZoom(const CameraTween& tween, double stripScale, CameraEase stripEase,
                             Completion done) {
  presenter_.cancelCameraTweens();
  // The cancel also stopped a running shake; its caller still hears that it is over.
  endShake();
  // The earlier zoom's completion must run before the slot is refilled, or it would be overwritten
  // unheard.
  takePending();
  pending_ = std::move(done);
  const int serial = ++zoomSerial_;
  presenter_.tweenStrip(stripScale, tween.ms, stripEase);
  presenter_.tweenCamera(tween, [this, serial, alive = lifetime_.watch()] {
    // The lifetime test comes first because the serial is a member and must not be read once the
    // camera is gone.
    if (alive.alive() && serial == zoomSerial_) takePending();
  });
}

void BattleCamera::takePending() {
  if (!pending_) return;
  // Emptied before the call, so a callback that starts another zoom finds the slot free.
  Completion callback = std::move(pending_);
  pending_ = Completion{};
  callback();
}

void BattleCamera::shake(bool right, bool up, Completion done) {
  host_.playCue("playKick");
  const double factor = up ? -1 : 1;
  // A shake during a shake first puts the layer back at rest; otherwise the mid-jolt position
  // would be taken as the new rest and the camera would drift.
  if (shake_) {
    presenter_.cancelShakeTween();
    presenter_.setCameraPosition(shake_->rest);
    endShake();
  }
  const CameraPoint rest = presenter_.cameraPosition();
  shake_ = Shake{rest, std::move(done)};
  const int serial = ++shakeSerial_;
  // From rest (0, -13), a right and upward shake goes to (-30, -23) in 50 ms, then back in 100 ms.
  const CameraTween jolt{.to = {rest.x + (right ? -kShakeX : kShakeX), rest.y + kShakeY * factor},
                         .ms = kJoltMs,
                         .ease = right ? CameraEase::Cosine : CameraEase::BounceOut,
                         .scales = false};
  auto alive = lifetime_.watch();
  presenter_.tweenCamera(jolt, [this, serial, rest, alive] {
    if (!alive.alive() || serial != shakeSerial_ || !shake_) return;
    const CameraTween back{.to = rest, .ms = kReturnMs, .ease = CameraEase::BackOut,
                           .scales = false};
    presenter_.tweenCamera(back, [this, serial, alive] {
      if (alive.alive() && serial == shakeSerial_) endShake();
    });
  });
}

// Clears the state and moves the serial on before calling `done`, so late tween ends are ignored
// and `done` may start a new shake. Does nothing when no shake runs.
void BattleCamera::endShake() {
  if (!shake_) return;
  Completion done = std::move(shake_->done);
  shake_.reset();
  ++shakeSerial_;
  done();
}

// The tweens themselves are not cancelled; a zoom that ends later finds an empty slot, and a
// shake's end finds an outdated serial.
void BattleCamera::release() {
  takePending();
  endShake();
}

}  // namespace vostrel::battle
