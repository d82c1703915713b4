#pragma once
// What the turn's cut-ins, alerts and knock-outs draw with and on: the effects and the toolkit,
// the layer over the scene's view, the view itself (under the post effects), the owner of the
// running looks, the camera and the units' tokens as hooks.
#include <functional>
#include <optional>
#include <string>

#include "battle/view/look_owner.hpp"
#include "battle/view/unit_pictures.hpp"
#include "core/grid_geometry.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "ui/ui.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// A unit as the turn's presentation sees it.
struct PresentedUnit {
  int id = 0;
  PictureFacts picture{};  // `playerSide` tells the side
  bool hero = false;
  bool object = false;
  bool civilian = false;
  bool illusion = false;
  bool wave = false;                 // the wave token
  std::string name{};
  std::string escapeMessage{};       // a text key; "" without the Escape status or its message
  std::optional<Cell> cell{};
};

class Character;

// The unit as it stands now: its picture, side, kind, name, Escape line and cell.
PresentedUnit presentedUnit(const Character& unit);

struct TurnViewContext {
  fx::Effects& effects;
  ui::Ui& ui;
  Random& cosmetic;  // tilts and flicker
  platform::Group& layer;
  platform::Group& base;
  LookOwner& owner;
  std::function<void(std::optional<Cell> cell, Completion done)> zoomIn{};
  std::function<void(Completion done)> zoomOut{};
  // The unit's token on the board; null when it has none.
  std::function<platform::DisplayObject*(int unitId)> tokenOf{};
  std::function<bool()> isDark{};
};

// Runs `done` after `ms` on the battle's timers, unless the looks are cancelled first.
void afterMs(const TurnViewContext& context, double ms, Completion done);

}  // namespace vostrel::battle
