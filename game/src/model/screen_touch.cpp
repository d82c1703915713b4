/*
 * Lays a full-screen catcher over the stage and, unless switched off, plays a one-shot flash
 * sprite where a touch begins. The group reference doubles as the on/off state: it is set once the
 * layer is built, cleared on removal, and checked by the touch handler.
 */
#include "model/screen_touch.hpp"

#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"

namespace vostrel {

void ScreenTouchEffect::activate() {
  if (group_.get()) return;
  platform::Group& group = uses_.runtime.stage().add<platform::Group>();
  group.name = "touchGroup";
  const platform::Bounds screen = uses_.runtime.screenBounds();
  auto& catcher = group.add<platform::Rect>(screen.width(), screen.height());
  catcher.x = screen.xMin + screen.width() / 2;
  catcher.y = screen.yMin + screen.height() / 2;
  catcher.setFillColor(platform::Color::black());
  // Nothing is drawn, but the hit-test flag still lets the hidden rectangle receive touches.
  catcher.isVisible = false;
  catcher.isHitTestable = true;
  catcher.touch.add([this](const platform::TouchEvent& e) { return onTouch(e); });
  group_ = platform::Ref<platform::Group>(group);
}

void ScreenTouchEffect::remove() {
  if (platform::Group* group = group_.get()) group->removeSelf();
  group_.reset();
}

bool ScreenTouchEffect::onTouch(const platform::TouchEvent& event) {
  platform::Group* group = group_.get();
  // Only the start of a touch counts, so a drag leaves one flash and not a trail.
  if (toucherOff || !group || event.phase != platform::TouchPhase::Began) return false;
  platform::Sprite& flash =
      uses_.effects.spriteSheet(*group, kSheet, {.speed = kSpeed, .loop = 1, .cleanUp = true});
  flash.x = event.x;
  flash.y = event.y;
  flash.setFillColor(platform::Color::hex(colors::purple));
  flash.blendMode = platform::BlendMode::Screen;
  flash.xScale = flash.yScale = kScale;
  flash.rotation = static_cast<double>(uses_.random.integer(0, kLastDegree));
  flash.play();
  return false;  // the touch goes on to whatever lies beneath
}

}  // namespace vostrel
