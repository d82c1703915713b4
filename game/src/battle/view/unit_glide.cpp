/*
 * Works out a token's scales from its row and facing, and moves it to its snap point. placeOnRow
 * only stores the target scales and skews the shadow; glideTo later tweens the parts to those
 * stored targets, so it has to come second. A glide reports its end by arrival, by cancellation
 * or, for a token that is gone, by a timer.
 */
#include "battle/view/unit_glide.hpp"

#include <cmath>
#include <utility>

#include "platform/display/image.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kSkewTop = 30;
constexpr double kSkewBottomLeftX = -10, kSkewBottomLeftY = 15;
constexpr double kSkewBottomRightY = -5;

}  // namespace

// Row 1 gives 0.84 across, a shadow height of 32 / 60 and a token scale of about 0.81; row 5 gives
// 1, 44 / 60 and about 0.96. Only shadowX carries the facing, so placeOnRow must mirror the
// token's x scale itself.
RowScales rowScales(int row, int facing) {
  const double across = 0.8 + 0.04 * row;
  return {.shadowX = across * facing, .shadowY = (29.0 + 3.0 * row) / 60.0,
          .token = across / 1.04};
}

// From (0, 0) to (30, 40) the glide takes 2 * (30 + 40) = 140 ms.
double glideMs(platform::Point from, platform::Point to) {
  return kGlideMsPerPixel * (std::abs(from.x - to.x) + std::abs(from.y - to.y));
}

void placeOnRow(UnitToken& token, int row, int facing) {
  const RowScales scales = rowScales(row, facing);
  token.targets = {.shadowX = scales.shadowX, .shadowY = scales.shadowY,
                   .tokenX = scales.token * facing, .tokenY = scales.token};
  if (platform::Image* shadow = token.shadow()) {
    const double side = kSkewTop * facing;
    shadow->corners = {.topLeft = {side, 0},
                       .bottomLeft = {kSkewBottomLeftX, kSkewBottomLeftY},
                       .bottomRight = {0, kSkewBottomRightY},
                       .topRight = {side, 0}};
  }
}

void glideTo(UnitToken& token, platform::Point snap, bool teleport, const GlideHooks& hooks,
             Completion done) {
  token.toFront();
  platform::Tweens& tweens = token.tweens();
  const TargetScales& t = token.targets;
  for (platform::DisplayObject* part :
       {static_cast<platform::DisplayObject*>(token.shadow()),
        static_cast<platform::DisplayObject*>(token.sprite()),
        static_cast<platform::DisplayObject*>(token.touchArea())}) {
    if (part) tweens.cancel(*part);
  }
  // Cancelling an earlier glide runs its onCancel, which clears isMoving, so this has to come
  // before the flag is set below.
  tweens.cancel(token);
  const double ms = teleport ? 0 : glideMs({token.x, token.y}, snap);
  if (teleport && hooks.flash) hooks.flash();
  // A token already on its snap point has 0 ms to go and raises no dust, and neither does a
  // teleport.
  if (ms > 0 && hooks.dust) hooks.dust(token, snap.x < token.x);
  const platform::TweenOptions glide{.time = ms};
  if (token.shadow())
    tweens.to(*token.shadow(), {{Property::XScale, t.shadowX}, {Property::YScale, t.shadowY}}, glide);
  for (platform::DisplayObject* part : {static_cast<platform::DisplayObject*>(token.sprite()),
                                        static_cast<platform::DisplayObject*>(token.touchArea())}) {
    if (part) tweens.to(*part, {{Property::XScale, t.tokenX}, {Property::YScale, t.tokenY}}, glide);
  }
  token.isMoving = true;
  // The hook is copied because the tween can outlast the caller's hooks object.
  auto updateGrid = hooks.updateGrid;
  tweens.to(token, {{Property::X, snap.x}, {Property::Y, snap.y}},
            {.time = ms,
             .onComplete = [updateGrid, done](platform::DisplayObject& arrived) {
               // The grid is refreshed first, so the completion finds it up to date.
               if (updateGrid) updateGrid();
               static_cast<UnitToken&>(arrived).isMoving = false;
               done();
             },
             .onCancel = [done](platform::DisplayObject& stopped) {
               // A newer glide took over: this one's caller still hears of it.
               static_cast<UnitToken&>(stopped).isMoving = false;
               done();
             }});
  // A token taken off the display drops its tweens silently; its walk still ends on time.
  platform::Ref<UnitToken> gliding(token);
  // This acts only when the token is gone and neither tween callback has reported; the check on
  // done prevents a second call.
  token.timers().start(ms, [gliding, done](const platform::TimerEvent&) {
    if (!gliding && !done.called()) done();
  });
}

}  // namespace vostrel::battle
