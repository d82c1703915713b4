/*
 * Builds the battle scene's display tree in one pass and returns plain pointers into it. Later
 * siblings draw over earlier ones, so the order of the add calls is the stacking order. Three
 * full-screen rectangles sit at different depths of that tree: the backdrop's fill, the input
 * shield and the cover.
 */
#include "battle/view/battle_layers.hpp"

#include "platform/display/color.hpp"

namespace vostrel::battle {
namespace {

platform::Rect& fullScreen(platform::Group& parent, const platform::Bounds& visible) {
  platform::Rect& rect = parent.add<platform::Rect>(visible.width(), visible.height());
  rect.x = visible.centre().x;
  rect.y = visible.centre().y;
  return rect;
}

}  // namespace

BattleLayers buildBattleLayers(platform::Group& parent, const platform::Bounds& visible) {
  BattleLayers layers;
  layers.backdrop = &parent.add<platform::Group>();
  layers.backdropFill = &fullScreen(*layers.backdrop, visible);
  layers.backdropFill->setFillColor(platform::Color::white());

  layers.view = &parent.add<platform::Group>();
  layers.view->isVisible = false;
  layers.game = &layers.view->add<platform::Group>();
  layers.game->y = kGameLayerDrop;
  layers.board = &layers.game->add<platform::Group>();
  layers.battle = &layers.board->add<platform::Group>();
  layers.battle->xScale = layers.battle->yScale = kFieldScale;
  layers.field = &layers.battle->add<platform::Group>();
  layers.action = &layers.battle->add<platform::Group>();
  // With yMin -20 and height 360 this is -40 + 360 - 236 = 84, the same as for yMin 0 and height
  // 320, so equal margins above and below leave it unchanged.
  const double offset = 2 * visible.yMin + visible.height() - kActionOffsetBase;
  for (platform::Group** layer : {&layers.behind, &layers.grid, &layers.tokens}) {
    *layer = &layers.action->add<platform::Group>();
    (*layer)->y = offset;
  }
  layers.front = &layers.game->add<platform::Group>();
  layers.pinch = &layers.view->add<platform::Group>();
  layers.hud = &layers.view->add<platform::Group>();
  layers.hud->alpha = 0;
  // Added after the HUD and before the status panel, so the panel stays above it.
  layers.shield = &fullScreen(*layers.view, visible);
  layers.shield->isVisible = false;
  layers.status = &layers.view->add<platform::Group>();

  layers.overlay = &parent.add<platform::Group>();
  layers.cover = &fullScreen(parent, visible);
  layers.cover->setFillColor(platform::Color::white());
  return layers;
}

}  // namespace vostrel::battle
