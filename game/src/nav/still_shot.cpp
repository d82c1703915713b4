/*
 * Builds the picture in two passes and later fades it away. prepare assembles blurred copies of
 * the view and two multiplied images in a temporary group, captures that group small, and puts the
 * capture on the stage as the lasting shot. screen_ refers to that shot and decides whether
 * prepare builds or reuses, and whether clear has anything to fade.
 */
#include "nav/still_shot.hpp"

#include <utility>

#include "platform/display/capture_image.hpp"
#include "platform/display/image.hpp"

namespace vostrel {
namespace {

using platform::BlendMode;
using platform::Filter;
using platform::FilterKind;

// Three blurred copies: two faint ones a unit off either way thicken the blur.
struct Copy {
  double dx, dy, alpha;
};
constexpr Copy kCopies[] = {{1, 1, 0.2}, {-1, -1, 0.2}, {0, 0, 1}};

void placeBlurredCopies(platform::Group& group, const platform::Capture& capture) {
  for (const Copy& copy : kCopies) {
    platform::Image& image = platform::placeCapture(group, capture);
    image.x += copy.dx;
    image.y += copy.dy;
    image.alpha = copy.alpha;
    image.setFilter(Filter(FilterKind::Blur));
  }
}

}  // namespace

platform::Group& StillShot::prepare(platform::Group* view) {
  if (platform::Group* shown = screen_.get()) return *shown;

  const platform::Bounds screen = runtime_.screenBounds();
  const double cx = screen.xMin + screen.width() / 2;
  const double cy = screen.yMin + screen.height() / 2;

  platform::Group& work = runtime_.stage().add<platform::Group>();
  work.x = cx;
  work.y = cy;
  if (view) {
    // One capture serves the three copies: the view does not change between them.
    if (auto capture = runtime_.capture(*view)) placeBlurredCopies(work, *capture);
  }
  platform::Image& filter =
      assets_.newImage(work, assets::AssetClass::Base, "filter", screen.width(), screen.height());
  filter.blendMode = BlendMode::Multiply;
  filter.alpha = 0.3;
  platform::Image& grunge =
      assets_.newImage(work, assets::AssetClass::Base, "grunge", -screen.width(), screen.height());
  grunge.blendMode = BlendMode::Multiply;
  grunge.alpha = 0.5;

  work.xScale = work.yScale = kShrink;
  // Taken before removeSelf, since the group must still exist to be captured; if the capture
  // fails, the shot stays an empty group.
  const auto small = runtime_.capture(work);
  work.removeSelf();

  platform::Group& shot = runtime_.stage().add<platform::Group>();
  shot.name = "stillShot";
  shot.x = cx;
  shot.y = cy;
  if (small) {
    auto& image = shot.add<platform::Image>(small->texture, screen.width(), screen.height());
    image.setFilter(Filter(FilterKind::Desaturate).with("intensity", 0.7));
    // With a screen 300 units wide, the group is captured at about 99, drawn back at 300 and
    // scaled to 303, so it reaches 1.5 past each side.
    image.xScale = image.yScale = kStretch;
  }
  screen_ = platform::Ref<platform::Group>(shot);
  return shot;
}

// onComplete runs once, immediately without a shot or after 300 ms with one, but not if this
// StillShot is destroyed during the fade.
void StillShot::clear(std::function<void()> onComplete) {
  platform::Group* shot = screen_.get();
  if (!shot) {
    if (onComplete) onComplete();
    return;
  }
  runtime_.tweens().to(*shot, {{platform::Property::Alpha, 0}}, {.time = kFadeOutMs});
  // A timer, not the tween's completion: the caller hears the end even when the still shot
  // was taken away meanwhile.
  runtime_.timers().start(
      kFadeOutMs,
      [this, ref = platform::Ref<platform::Group>(*shot),
       done = std::move(onComplete)](const platform::TimerEvent&) {
        if (platform::Group* faded = ref.get()) {
          faded->removeSelf();
          // A shot prepared since the fade began is another group, and screen_ must keep it.
          if (screen_.get() == faded) screen_.reset();
        }
        if (done) done();
      },
      1, lifetime_.watch());
}

void StillShot::remove() {
  if (platform::Group* shot = screen_.get()) shot->removeSelf();
  screen_.reset();
}

}  // namespace vostrel
