/*
 * Plays a cut-in as one group of display objects whose parts are started together and timed by
 * their own delays: dim, zoom lines, bands, close-ups and pop-up. No part waits for another; the
 * end hangs on the pop-up alone. Its close callback and a watcher that looks for a swept-away
 * pop-up lead to the same finish, which clears the group and the static before it calls done. The
 * watcher holds the context by reference, so the context must outlive the cut-in.
 */
#include "battle/view/cut_in.hpp"

#include <memory>
#include <utility>

#include "battle/view/screen_looks.hpp"
#include "battle/view/scroll_band.hpp"
#include "core/colors.hpp"
#include "fx/reward_popups.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"
#include "ui/zoom_lines.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

constexpr double kDimAlpha = 0.5;
constexpr double kDimFadeMs = 100;
constexpr double kSwingMs = 2500;
constexpr double kCloseupSide = 100;
constexpr double kSlideMs = 500;
constexpr double kSlideRise = 50;
constexpr double kSlideOutAtMs = 750;
constexpr double kSlideOutSide = 50;
constexpr double kSlideOutRise = 100;
constexpr double kPlayerFocusScale = 1.3;
constexpr double kTargetRaise = 50;

void dim(const TurnViewContext& context, platform::Group& group) {
  const platform::Bounds screen = context.effects.screen();
  platform::Rect& shade = group.add<platform::Rect>(screen.width(), screen.height());
  shade.x = screen.centre().x;
  shade.y = screen.centre().y;
  shade.setFillColor(platform::Color::black());
  shade.blendMode = platform::BlendMode::Multiply;
  shade.alpha = 0;
  platform::Tweens& tweens = context.effects.runtime().tweens();
  tweens.to(shade, {{Property::Alpha, kDimAlpha}}, {.time = kDimFadeMs});
  // Both fades are queued now: the shade reaches 0.5 at 100 ms, stays there, and goes from 1250 to
  // 1350 ms.
  tweens.to(shade, {{Property::Alpha, 0}}, {.time = kDimFadeMs, .delay = kCutInDimOutAtMs});
}

void band(const TurnViewContext& context, platform::Group& group, const std::string& word,
          double offset) {
  const platform::Point centre = context.effects.centre();
  ScrollBand& shown = renderScrollText(group, context.effects.assets(),
                                       context.effects.runtime().tweens(), word, colors::green);
  shown.x = centre.x;
  shown.y = centre.y + offset;
  // Each band draws its own tilt, a whole degree from -5 to 5, before the repeater is given 0 as
  // its goal.
  shown.rotation = static_cast<double>(context.cosmetic.integer(-kCutInMaxTilt, kCutInMaxTilt));
  ui::makeRepeater(context.effects.runtime().tweens(), shown, {{Property::Rotation, 0}},
                   {.time = kSwingMs});
}

// The unit's close-up on its side of the centre: the player's side on the left facing right,
// the other side mirrored on the right. `left` overrides the side.
void closeup(const TurnViewContext& context, platform::Group& group, const PresentedUnit& unit,
             bool left, double raise, double scale) {
  const PictureContext pictures{.assets = context.effects.assets(),
                                .tweens = context.effects.runtime().tweens(),
                                .cosmetic = context.cosmetic};
  platform::Group& picture = renderFullCloseup(pictures, group, unit.picture);
  const platform::Point centre = context.effects.centre();
  const double side = left ? -1 : 1;
  const double restY = centre.y - raise;
  picture.x = centre.x + side * kCloseupSide;
  picture.y = restY + kSlideRise;
  picture.xScale = left ? scale : -scale;
  picture.yScale = scale;
  picture.alpha = 0;
  platform::Tweens& tweens = context.effects.runtime().tweens();
  tweens.to(picture, {{Property::Y, restY}, {Property::Alpha, 1}},
            {.time = kSlideMs, .easing = easing::outQuad});
  // The way out starts at 750 ms, 250 after the slide in has ended, so the two do not pull at Y
  // together. With the centre at x 400, a left close-up stands at 300 and leaves towards 250.
  tweens.to(picture,
            {{Property::X, picture.x + side * kSlideOutSide},
             {Property::Y, restY - kSlideOutRise},
             {Property::Alpha, 0}},
            {.time = kSlideMs, .delay = kSlideOutAtMs, .easing = easing::inQuad});
}

// The item's picture id as the item template writes it: a number or a name.
assets::AssetId assetIdOf(const platform::Json& image) {
  if (image.is_number_integer()) return assets::AssetId(image.get<long long>());
  if (image.is_string()) return assets::AssetId(image.get<std::string>());
  // Any other JSON value, null among them, gives an empty id.
  return {};
}

// From `ms` on, looks each frame whether the pop-up was swept off the screen without closing
// (its closing tweens dropped with it) and finishes the cut-in then, so the turn goes on.
void finishOnceSwept(const TurnViewContext& context, platform::Watch popup, double ms,
                     Completion finish) {
  afterMs(context, ms, [&context, popup, finish] {
    // This test comes first: after a normal close the pop-up may be gone too, and the finish must
    // not be called again.
    if (finish.called()) return;
    if (!popup.alive()) return finish();
    finishOnceSwept(context, popup, context.effects.runtime().frameIntervalMs(), finish);
  });
}

}  // namespace

void playCutIn(const TurnViewContext& context, const CutInSpec& spec, Completion done) {
  platform::Group& group = context.owner.keep(context.layer.add<platform::Group>());
  fx::PostEffect& tv = context.owner.keepEffect(fx::startTVPostEffect(context.effects, &context.base));
  dim(context, group);
  platform::Image& lines = ui::zoomLines(group, context.effects.assets(), context.effects.runtime().events(),
                                         context.effects.screen());
  lines.setFillColor(hexColor(colors::yellow));
  band(context, group, spec.word, -kCutInBandOffset);
  band(context, group, spec.word, kCutInBandOffset);

  if (spec.source) {
    const bool playerSide = spec.source->picture.playerSide;
    const double scale = spec.enlargePlayerSource && playerSide ? kPlayerFocusScale : 1;
    closeup(context, group, *spec.source, playerSide, spec.sourceRaise, scale);
  }
  // The side is turned round for the target, so one of the source's own side stands opposite and
  // faces it: a player's source on the left, a player's target on the right.
  if (spec.target) closeup(context, group, *spec.target, !spec.target->picture.playerSide, kTargetRaise, 1);

  platform::Ref<platform::Group> shown = group;
  platform::Ref<fx::PostEffect> static_ = tv;
  // The group and the static may be gone by now, so both are reached through refs and tested. They
  // are cleared before done, so the next step starts without them.
  Completion finish = context.owner.guard(Completion([shown, static_, done] {
    if (platform::Group* up = shown.get()) up->removeSelf();
    if (fx::PostEffect* running = static_.get()) fx::endPostEffect(*running);
    done();
  }));
  const auto onClosed = [finish] {
    // The watcher may have finished the cut-in already.
    if (!finish.called()) finish();
  };
  // An icon wins over the item's picture when the spec has both.
  platform::Group& popup =
      spec.icon.empty()
          ? fx::gainItem(context.effects, context.ui, {.image = assetIdOf(spec.itemImage), .onComplete = onClosed})
          : fx::gainIcon(context.effects, context.ui,
                         {.icon = spec.icon, .color = colors::green, .onComplete = onClosed});
  finishOnceSwept(context, popup.lifetime().watch(), kItemPopupMs, finish);
}

}  // namespace vostrel::battle
