#pragma once
// The battle scene's display layers, bottom to top: the game layer (moved down 20) with the
// board layer, whose battle layer the camera zooms and shakes (the field, then the action
// layer with the behind, grid and token layers), and the front layer; the pinch layer, the
// HUD, the input shield (never drawn) and the status panel; over the view the overlay of the
// cut-ins and cards, and the white cover.
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/geometry.hpp"

namespace vostrel::battle {

inline constexpr double kGameLayerDrop = 20;
inline constexpr double kFieldScale = 0.95;
// The behind, grid and token layers' shared offset: twice the visible top, plus the visible
// height, minus this.
inline constexpr double kActionOffsetBase = 236;

struct BattleLayers {
  platform::Group* backdrop = nullptr;  // the display's background colour
  platform::Group* view = nullptr;      // the scene's view: everything below but the backdrop
  platform::Group* game = nullptr;
  platform::Group* board = nullptr;
  platform::Group* battle = nullptr;  // the camera's layer
  platform::Group* field = nullptr;
  platform::Group* action = nullptr;
  platform::Group* behind = nullptr;
  platform::Group* grid = nullptr;
  platform::Group* tokens = nullptr;
  platform::Group* front = nullptr;
  platform::Group* pinch = nullptr;
  platform::Group* hud = nullptr;
  platform::Rect* shield = nullptr;
  platform::Group* status = nullptr;
  // Over the view and its post effects: the cut-ins, alerts and cards.
  platform::Group* overlay = nullptr;
  platform::Rect* cover = nullptr;  // on top of everything, until the board is shown
  platform::Rect* backdropFill = nullptr;
};

// Builds the layers on top of `parent`, the view hidden under the white cover and the HUD at
// alpha 0, as a battle starts.
BattleLayers buildBattleLayers(platform::Group& parent, const platform::Bounds& visible);

}  // namespace vostrel::battle
