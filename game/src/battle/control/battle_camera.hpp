#pragma once
// The battle's camera: tweens of the battle layer that zoom onto a cell, back out to the whole
// field, and shake it when a blow lands. Every zoom's completion runs exactly once: at the end
// of its own tween, or when a newer zoom starts first.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "battle/control/battle_host.hpp"
#include "battle/control/battle_presenter.hpp"
#include "battle/rules/grid_model.hpp"
#include "core/grid_geometry.hpp"
#include "platform/lifetime.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// The battle layer's position that centres a cell, and the cell's height level.
struct AreaXY {
  double x = 0;
  double y = 0;
  std::optional<int> k;
};

class BattleCamera {
 public:
  static constexpr double kFieldScale = 0.95;  // zoomed out, and at creation
  static constexpr double kZoomScale = 1.2;
  static constexpr int kZoomMs = 300;
  static constexpr CameraPoint kFieldRest{0, -13};
  // Zoomed in, the row (1 to 5) fixes the layer's y whatever the screen's height.
  static constexpr std::array<double, 5> kRowY{-25, -50, -65, -75, -85};

  BattleCamera(BattlePresenter& presenter, BattleHost& host)
      : presenter_(presenter), host_(host) {}
  BattleCamera(const BattleCamera&) = delete;
  BattleCamera& operator=(const BattleCamera&) = delete;

  // The grid whose cells give heights; none before the board is made.
  void setGrid(const GridModel* grid) { grid_ = grid; }

  // Column 5 and row 1 when absent; a cell the grid lacks is logged and still placed.
  AreaXY getAreaXY(std::optional<int> i, std::optional<int> j) const;

  // Without a cell, `done` runs at once (an error inside it is logged) and nothing changes.
  void zoomIn(std::optional<Cell> cell, Completion done, int ms = kZoomMs);
  void zoomOut(Completion done);
  // `right` jolts the layer to the left and back (the right-hand blow); `up` jolts it upward.
  void shake(bool right, bool up, Completion done);

  bool zoomed() const { return zoomed_; }
  bool zoomPending() const { return static_cast<bool>(pending_); }
  bool shaking() const { return shake_.has_value(); }
  // Runs the pending zoom callback and a running shake's completion, so none is left waiting.
  void release();

 private:
  struct Shake {
    CameraPoint rest;
    Completion done;
  };
  void startZoom(const CameraTween& tween, double stripScale, CameraEase stripEase,
                 Completion done);
  void takePending();
  void endShake();

  BattlePresenter& presenter_;
  BattleHost& host_;
  const GridModel* grid_ = nullptr;
  bool zoomed_ = false;
  Completion pending_;
  int zoomSerial_ = 0;   // the latest zoom; an older tween's end is not its own
  int shakeSerial_ = 0;  // likewise for shakes
  std::optional<Shake> shake_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::battle
