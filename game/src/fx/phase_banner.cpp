/*
 * Runs a banner through a chain of steps: wait, grow the plate, bring up the title, stand until
 * closed, collapse, remove. A step that animates receives a StepDone and the chain moves on when
 * that is called, so the tween it is given to sets the pace. The ray and the glow run on side
 * chains that the main one does not wait for. Closing goes through close(), whether the caller or
 * the timer asks for it. The static layer and the shield are set up before the banner and fade out
 * after it has been removed.
 */
#include "fx/phase_banner.hpp"

#include <optional>
#include <utility>

#include "util/patches_assert.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::fx {
namespace {

using platform::DisplayObject;
using platform::Property;
namespace easing = platform::easing;

constexpr double kStaticFadeInMs = 300;
constexpr double kStaticFadeOutMs = 600;
constexpr double kTilt = -10;
constexpr double kOffsetX = -20;
constexpr double kOffsetY = 30;
constexpr double kWidthOfScreen = 1.5;
constexpr double kPlateHeight = 300;
// Counted from the moment the title is up, not from the start of the banner.
constexpr double kAutoCloseMs = 2000;
constexpr double kClosingMs = 200;
constexpr double kShieldFadeMs = 300;
constexpr const char* kNoBanner = "phaseBannerNone";

// The title image, for both the title and its glow: a line of no height at the centre.
platform::Image& titleImage(assets::AssetManager& assets, platform::Group& group,
                            const std::string& name, platform::Point centre) {
  // The size given here is only a start: the tweens set width and height outright, so the
  // picture's own proportions play no part.
  platform::Image& image = assets.newImage(group, assets::AssetClass::Base, name, 1, 1);
  image.setHeight(0);
  image.alpha = 0;
  image.x = centre.x;
  image.y = centre.y;
  return image;
}

}  // namespace

PhaseBanner::PhaseBanner(Effects& effects, ui::Ui& ui, PhaseBannerOptions options)
    : effects_(effects), ui_(ui), options_(std::move(options)) {}

// The order of the steps is the order of the banner's states: showFully() sets shown_ and
// shutDown() sets closing_, and close() decides by these two. To be called once, after the static
// layer has been handed over.
void PhaseBanner::begin() {
  platform::Timers& timers = effects_.runtime().timers();
  steps_.then(platform::waitStep(timers, options_.delay))
      .then([this](platform::StepDone grown) { comeUp(std::move(grown)); })
      .then([this](platform::StepDone titled) { plateGrown(std::move(titled)); })
      .then([this](platform::StepDone closeNow) { showFully(std::move(closeNow)); })
      .then(platform::callStep([this] { shutDown(); }))
      .then(platform::waitStep(timers, kClosingMs))
      .then(platform::callStep([this] { finish(); }));
  steps_.start();
}

void PhaseBanner::close() {
  if (closing_) return;
  // A request that comes too early is remembered, not dropped. The banner still comes up and
  // showFully() then starts the timer, so it closes 2000 ms after the title is up even without
  // autoClose.
  if (!shown_) {
    closeAsked_ = true;
    return;
  }
  // Ends the wait of the fully shown banner: the closing starts in this call.
  if (std::optional<platform::StepDone> now = std::exchange(closeNow_, std::nullopt)) (*now)();
}

void PhaseBanner::comeUp(platform::StepDone grown) {
  platform::Tweens& tweens = effects_.runtime().tweens();
  const platform::Point centre = effects_.centre();
  // Tilt and offset belong to the whole group, so the plate, ray, glow and title can all be placed
  // at the plain centre and still line up.
  rotation = kTilt;
  x = kOffsetX;
  y = kOffsetY;

  platform::Image& back =
      effects_.assets().newImage(*this, assets::AssetClass::Base, "phaseBannerBack", 3, 3);
  back_ = back;
  back.x = centre.x;
  back.y = centre.y;
  back.setHeight(0);
  back.alpha = 0;
  ui_.services().audio.playCutinIn();

  // The width is done in 50 ms and the height in 100, so the step is ended by the height tween,
  // the longer of the two.
  tweens.to(back, {{Property::Width, kWidthOfScreen * effects_.screen().width()}},
            {.time = 50, .easing = easing::inQuad});
  tweens.to(back, {{Property::Height, kPlateHeight}, {Property::Alpha, 1}},
            {.time = 100, .easing = easing::inBack,
             .onComplete = grown.forTween()});
}

void PhaseBanner::plateGrown(platform::StepDone titled) {
  platform::Tweens& tweens = effects_.runtime().tweens();
  assets::AssetManager& assets = effects_.assets();
  const platform::Point centre = effects_.centre();

  // Only a named banner gets a ray. ray_ is set in both cases, so shutDown() can treat them alike.
  if (options_.bannerName) {
    platform::Image& ray = assets.newImage(*this, assets::AssetClass::Base, "phaseBannerRay",
                                           kWidthOfScreen * effects_.screen().width(), 1);
    ray.x = centre.x;
    ray.y = centre.y;
    ray.alpha = 0;
    ray.blendMode = platform::BlendMode::Add;
    ray_ = ray;
    // The ray opens to 50 in 100 ms, then waits 50 ms and spreads while it fades, so it is
    // invisible 300 ms after this step began. It stays in the group, and shutDown() brings it
    // back.
    raySteps_
        .then(platform::tweenStep(tweens, ray, {{Property::Height, 50}, {Property::Alpha, 1}},
                                  {.time = 100}))
        .then(platform::callStep([this, &tweens] {
          if (DisplayObject* up = ray_.get()) {
            tweens.to(*up, {{Property::Height, 300}}, {.time = 200, .delay = 50});
            tweens.to(*up, {{Property::Alpha, 0}}, {.time = 150, .delay = 50});
          }
        }));
    raySteps_.start();
  } else {
    ray_ = add<platform::Group>();  // holds the ray's place in the order, with nothing to show
  }

  const std::string picture = options_.bannerName.value_or(std::string(kNoBanner));

  platform::Image& glow = titleImage(assets, *this, picture, centre);
  glow.blendMode = platform::BlendMode::Screen;
  glow.setFilter(platform::Filter(platform::FilterKind::Blur));
  glow_ = glow;
  // The glow overshoots to 690 by 390 in the first 300 ms, settles to 660 by 375 in the next 500,
  // and only then starts to breathe. The banner already counts as fully shown at 300 ms, when the
  // title is up.
  glowSteps_
      .then(platform::tweenStep(
          tweens, glow, {{Property::Width, 690}, {Property::Height, 390}, {Property::Alpha, 0.3}},
          {.time = 150, .delay = 150, .easing = easing::inCirc}))
      .then(platform::tweenStep(
          tweens, glow, {{Property::Width, 660}, {Property::Height, 375}, {Property::Alpha, 0.5}},
          {.time = 500}))
      .then(platform::callStep([this, &tweens] {
        if (platform::Image* settled = glow_.get()) {
          ui::makeRepeater(tweens, *settled,
                           {{Property::Width, 675}, {Property::Height, 380}, {Property::Alpha, 0.3}},
                           {.time = 770, .easing = easing::inCubic});
        }
      }));
  glowSteps_.start();

  // Added after the glow and so drawn over it. Its tween, not the glow's, ends the step.
  platform::Image& title = titleImage(assets, *this, picture, centre);
  title.blendMode = platform::BlendMode::Add;
  tweens.to(title, {{Property::Width, 660}, {Property::Height, 370}, {Property::Alpha, 0.3}},
            {.time = 150, .delay = 150, .easing = easing::inCirc,
             .onComplete = titled.forTween()});
  title_ = title;
}

// Leaves the chain standing: closeNow is kept instead of called, and nothing moves on until
// close() takes it.
void PhaseBanner::showFully(platform::StepDone closeNow) {
  // Stored before shown_ is set, because from then on close() looks for it instead of noting the
  // request.
  closeNow_ = std::move(closeNow);
  shown_ = true;
  if (platform::Image* title = title_.get()) {
    ui::makeNeon(effects_.runtime().tweens(), *title, ui_.services().random);
  }
  if (options_.autoClose || closeAsked_) {
    // If the caller closes the banner first, the timer finds closing_ set and does nothing; if the
    // banner is gone, its lifetime ends the timer.
    effects_.runtime().timers().start(
        kAutoCloseMs, [this](const platform::TimerEvent&) { close(); }, 1, lifetime().watch());
  }
}

void PhaseBanner::shutDown() {
  // Set first, so that any further close() during the collapse returns at once.
  closing_ = true;
  platform::Tweens& tweens = effects_.runtime().tweens();
  ui_.services().audio.playCutinOut();

  // The pictures are held weakly and checked one by one, since any of them may be gone by now.
  if (platform::Image* back = back_.get()) {
    tweens.to(*back, {{Property::Height, 5}, {Property::Alpha, 0.7}},
              {.time = 100, .easing = easing::inQuad, .cleanUp = true});
  }
  if (DisplayObject* ray = ray_.get()) {
    ray->setWidth(kWidthOfScreen * effects_.screen().width());
    tweens.to(*ray, {{Property::Alpha, 1}}, {.time = 100});
    tweens.to(*ray, {{Property::Height, 50}}, {.time = 200});
  }
  // The glow is pulled wider than the title while both flatten to a height of 5, which turns them
  // into streaks.
  const std::pair<platform::Image*, double> stretches[] = {{title_.get(), 2000},
                                                           {glow_.get(), 3000}};
  for (auto [image, width] : stretches) {
    if (!image) continue;
    tweens.cancel(*image);  // the neon flicker and the breathing too
    // Starts 50 ms after the flattening, so the image loses height before it spreads.
    tweens.to(*image, {{Property::Width, width}},
              {.time = 200, .delay = 50, .easing = easing::inQuad});
    tweens.to(*image, {{Property::Height, 5}}, {.time = 150, .easing = easing::inQuad});
  }
}

void PhaseBanner::finish() {
  // Everything needed after the removal is taken out first: the group goes in the middle.
  ui::Ui& ui = ui_;
  platform::Tweens& tweens = effects_.runtime().tweens();
  // Empty when the banner was shown with noStatic, and then there is nothing to fade.
  platform::Ref<PostEffect> staticLayer = static_;
  const platform::TweenHandle staticFadeIn = staticFadeIn_;
  // Called last, with the banner removed but the shield still fading for 300 ms and the static for
  // 600.
  std::function<void()> onComplete = std::move(options_.onComplete);

  ui.hideShield({.name = std::string(kPhaseBannerShield), .time = kShieldFadeMs});
  removeSelf();
  if (PostEffect* layer = staticLayer.get()) {
    // A fade-in still under way would pull the same alpha towards 1 against the fade-out.
    if (tweens.running(staticFadeIn)) tweens.cancel(staticFadeIn);
    tweens.to(*layer, {{Property::Alpha, 0}},
              {.time = kStaticFadeOutMs, .onComplete = [](DisplayObject& faded) {
                 // The cast holds because this tween was started on a PostEffect.
                 endPostEffect(static_cast<PostEffect&>(faded));
               }});
  }
  (void)protectedCall(onComplete);
}

// The returned banner removes itself in finish(), so a caller that keeps it longer must watch its
// lifetime.
PhaseBanner& showPhaseBanner(Effects& effects, ui::Ui& ui, platform::Group& base,
                             PhaseBannerOptions options) {
  platform::Ref<PostEffect> staticLayer;
  platform::TweenHandle staticFadeIn;
  if (!options.noStatic) {
    PostEffect& layer = startTVPostEffect(effects, &base);
    layer.alpha = 0;
    staticFadeIn =
        effects.runtime().tweens().to(layer, {{Property::Alpha, 1}}, {.time = kStaticFadeInMs});
    staticLayer = layer;
  }
  // Shown under the same name that finish() hides, and before any delay, so it is up while the
  // banner is still waiting.
  ui.showShield(nullptr, {.name = std::string(kPhaseBannerShield)});

  auto& banner = effects.runtime().stage().add<PhaseBanner>(effects, ui, std::move(options));
  // Handed over before begin(), since finish() relies on both to take the static layer down.
  banner.static_ = staticLayer;
  banner.staticFadeIn_ = staticFadeIn;
  banner.begin();
  return banner;
}

}  // namespace vostrel::fx
