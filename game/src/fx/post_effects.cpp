/*
 * Redraws a base group, or the whole stage, through a filter on every frame. A starter adds a
 * group, puts its references in a state shared with a frame listener, and returns the group at
 * once; the first still appears with the next frame event. Each frame step drops the old still,
 * captures the base, filters the new still and keeps a reference to it for the next frame. That
 * order matters where the effect lies inside its own base, since a still left in place could be
 * captured again.
 */
#include "fx/post_effects.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/display/capture_image.hpp"
#include "platform/display/image.hpp"
#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

using platform::FilterKind;
using platform::Group;
using platform::Image;
using platform::Ref;

constexpr double kStillAlpha = 0.8;

constexpr double kScanLineWidth = 1.1;   // of the screen
constexpr double kScanLineHeight = 2.0;  // of the screen
constexpr double kScanLineTilt = 2;      // degrees
constexpr double kScanLineAlpha = 0.8;
constexpr double kScanLineRollAnchor = 0.49;  // a hundredth of the image's height a roll
constexpr double kScanLineRollMs = 1000;
constexpr double kStaticAlpha = 0.1;

// The angle of a cosine grows by this much a frame, so a full swing takes about 6.28 / 0.1 = 63
// frames.
constexpr double kWobbleStep = 0.1;
constexpr double kWobbleTexels = 4;  // horizontal channel offset swings by this much
constexpr double kShiftTexels = 2;   // vertical channel offset

constexpr double kZoomStep = 0.05;
constexpr double kZoomGrain = 4;

// Does nothing to the display when there is no still, as on the first frame or after a capture
// that gave none.
void removeStill(Ref<Image>& still) {
  if (Image* old = still.get()) old->removeSelf();
  still.reset();
}

// The base (the whole stage without one) as it shows now, as a new top child of `group`
// covering the pixels it was taken from; nothing when none of the base shows.
Image* captureInto(platform::Runtime& runtime, Group& group, const Ref<Group>& base,
                   bool wholeStage) {
  if (wholeStage) {
    const platform::Capture capture = runtime.captureScreen();
    return capture.texture ? &platform::placeCapture(group, capture) : nullptr;
  }
  // A base that has gone yields no still, and the effect stays without one.
  Group* baseGroup = base.get();
  if (!baseGroup) return nullptr;
  const std::optional<platform::Capture> capture = runtime.capture(*baseGroup);
  return capture ? &platform::placeCapture(group, *capture) : nullptr;
}

// Places the group's origin at the screen's centre, so children left at 0, 0 are centred on the
// screen.
PostEffect& newEffect(Effects& effects, Group& parent) {
  auto& effect = parent.add<PostEffect>();
  const platform::Point centre = effects.centre();
  effect.x = centre.x;
  effect.y = centre.y;
  return effect;
}

struct TvState {
  platform::Runtime& runtime;
  Ref<PostEffect> effect;
  Ref<Group> base;
  // Kept apart from `base` because an empty reference is ambiguous: it may mean that no base was
  // given or that the base has since gone. Only the first case captures the stage.
  bool wholeStage;
  Ref<Image> still{};
  Ref<Image> statics[2]{};
  int flips = 0;
  double wobble = 0;
};

// Flips one layer a frame, in the order layer 0 sideways, layer 1 sideways, layer 0 upside down,
// layer 1 upside down. Each layer thus changes every second frame and is back in its first
// orientation after 8 frames.
void flipStatic(TvState& state) {
  const int which = state.flips % 4;
  if (Image* image = state.statics[which % 2].get()) {
    if (which < 2) {
      image->xScale = -image->xScale;
    } else {
      image->yScale = -image->yScale;
    }
  }
  ++state.flips;
}

void tvFrame(TvState& state) {
  PostEffect* effect = state.effect.get();
  if (!effect) return;
  removeStill(state.still);
  flipStatic(state);
  // At the back, the base's own content covers the scan lines and static in the capture.
  effect->toBack();
  // Advances even when the capture gives nothing, so the swing keeps time with the frames.
  state.wobble += kWobbleStep;
  Image* still = captureInto(state.runtime, *effect, state.base, state.wholeStage);
  if (still) {
    // Offsets are in capture texels; the filter takes content units.
    const double texel = 1.0 / state.runtime.options().scale;
    // At a scale of 2 a texel is 0.5 units, so the horizontal offset swings between -2 and 2 units
    // and the vertical one stays at 1.
    still->setFilter(platform::Filter(FilterKind::ChannelOffset)
                         .with("xOffset", std::cos(state.wobble) * kWobbleTexels * texel)
                         .with("yOffset", kShiftTexels * texel));
    still->alpha = kStillAlpha;
    // placeCapture adds the still on top; index 0 moves it beneath the scan lines and the static.
    effect->insert(0, *still);
    state.still = *still;
  }
  // Undoes the toBack above, with or without a still, and also lifts the effect over content the
  // base has gained since the last frame.
  effect->toFront();
}

// The zoom and invert frame: the base's capture at the group's origin, through the filter
// that the starter makes anew every frame.
struct FilteredState {
  platform::Runtime& runtime;
  Ref<PostEffect> effect;
  Ref<Group> base;
  Ref<Image> still{};
  double intensity = 0;
};

// The group sits inside the base and holds nothing but its still. Once that is removed the group
// is empty, so the capture does not pick up the effect's own output and toBack is not needed as it
// is in tvFrame.
template <class MakeFilter>
PostEffect& startFiltered(Effects& effects, Group& base, MakeFilter makeFilter) {
  PostEffect& effect = newEffect(effects, base);
  auto state =
      std::make_shared<FilteredState>(FilteredState{effects.runtime(), effect, base, {}, 0});
  effect.listen(effects.runtime().events(), [state, makeFilter](const platform::FrameEvent&) {
    PostEffect* group = state->effect.get();
    if (!group) return;
    removeStill(state->still);
    const platform::Filter filter = makeFilter(*state);  // counts the frame, shown or not
    Image* still = captureInto(state->runtime, *group, state->base, false);
    if (still) {
      still->x = 0;
      still->y = 0;
      still->setFilter(filter);
      still->alpha = kStillAlpha;
      group->insert(0, *still);
      state->still = *still;
    }
    group->toFront();
  });
  return effect;
}

// The group lies on the stage, not in the base, so removing the base does not take it away. It
// keeps the position placeCapture gives the still.
platform::Group& startPlainFiltered(Effects& effects, Group& base, FilterKind kind) {
  platform::Runtime& runtime = effects.runtime();
  Group& group = runtime.stage().add<Group>();
  struct State {
    Ref<Group> group, base;
    Ref<Image> still;
  };
  auto state = std::make_shared<State>(State{group, base, {}});
  runtime.events().frame.add(
      [state, &runtime, kind](const platform::FrameEvent&) {
        Group* target = state->group.get();
        // Checked before the still is dropped: a hidden group costs no capture and keeps its last
        // still until the first visible frame replaces it.
        if (!target || !target->isVisible) return;
        removeStill(state->still);
        if (Image* still = captureInto(runtime, *target, state->base, false)) {
          still->setFilter(platform::Filter(kind));
          state->still = *still;
        }
      },
      group.lifetime().watch());
  return group;
}

}  // namespace

void PostEffect::listen(platform::Events& events,
                        std::function<void(const platform::FrameEvent&)> step) {
  // A group has at most one step; listening again replaces the former one, which must be removed
  // while events_ still names the events it was added to.
  stopListening();
  events_ = &events;
  onFrameUpdater = events.frame.add(std::move(step), lifetime().watch());
}

void PostEffect::stopListening() {
  if (events_ && onFrameUpdater != 0) events_->frame.remove(onFrameUpdater);
  onFrameUpdater = 0;
}

PostEffect& startTVPostEffect(Effects& effects, platform::Group* base) {
  platform::Runtime& runtime = effects.runtime();
  PostEffect& effect = newEffect(effects, base ? *base : runtime.stage());
  const platform::Bounds screen = effects.screen();

  // Children are added from back to front: the scan lines here, then the two static layers.
  Image& lines =
      effects.assets().newImage(effect, assets::AssetClass::Menu, "hlines",
                                kScanLineWidth * screen.width(), kScanLineHeight * screen.height());
  lines.rotation = kScanLineTilt;
  lines.blendMode = platform::BlendMode::Multiply;
  lines.alpha = kScanLineAlpha;
  // One roll shifts the lines by 0.01 of an image two screens high, so by 0.02 of the screen's
  // height.
  ui::makeRepeater(runtime.tweens(), lines, {{platform::Property::AnchorY, kScanLineRollAnchor}},
                   {.time = kScanLineRollMs});

  auto state = std::make_shared<TvState>(TvState{runtime, effect, base, base == nullptr});
  for (Ref<Image>& slot : state->statics) {
    Image& noise = effects.assets().newImage(effect, assets::AssetClass::Fx, "tvstatic",
                                             screen.width(), screen.height());
    noise.blendMode = platform::BlendMode::Multiply;
    noise.alpha = kStaticAlpha;
    slot = noise;
  }
  effect.listen(runtime.events(), [state](const platform::FrameEvent&) { tvFrame(*state); });
  return effect;
}

PostEffect& startZoomPostEffect(Effects& effects, platform::Group& base) {
  return startFiltered(effects, base, [](FilteredState& state) {
    // The first frame blurs at 0.05 and the tenth at 0.5; no upper limit is set here.
    state.intensity += kZoomStep;
    return platform::Filter(FilterKind::ZoomBlur)
        .with("grain", kZoomGrain)
        .with("intensity", state.intensity)
        .with("centerX", 0.5)
        .with("centerY", 0.5);
  });
}

PostEffect& startZoomInEffect(Effects& effects, platform::Group& base) {
  return startZoomPostEffect(effects, base);
}

PostEffect& startInvertPostEffect(Effects& effects, platform::Group& base) {
  return startFiltered(effects, base,
                       [](FilteredState&) { return platform::Filter(FilterKind::Invert); });
}

platform::Group& startMedianPostEffect(Effects& effects, platform::Group& base) {
  return startPlainFiltered(effects, base, FilterKind::Median);
}

platform::Group& startSepiaPostEffect(Effects& effects, platform::Group& base) {
  return startPlainFiltered(effects, base, FilterKind::Sepia);
}

void endPostEffect(PostEffect& effect) {
  // Unregistered by its id first, so the step's end does not depend on when the group's lifetime
  // ends.
  effect.stopListening();
  effect.removeSelf();
}

}  // namespace vostrel::fx
