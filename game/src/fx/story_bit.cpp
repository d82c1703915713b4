/*
 * Plays a character's lines over the stage, one at a time, and moves on by tap. playStory builds
 * the picture and starts the first line; from there playLine and lineShown take turns, each
 * putting in the tap handler that fits the moment: finish the typing, go to the next line, or end
 * the story. Touches and the trapped keys both arrive at tap. storyBit wraps this with a shield, a
 * dark gradient and a closing fade.
 */
#include "fx/story_bit.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "fx/tap_to_continue.hpp"
#include "core/i18n.hpp"
#include "util/patches_assert.hpp"
#include "util/patches_tags.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"

namespace vostrel::fx {
namespace {

using platform::Property;

constexpr double kMsPerByte = 10;
constexpr std::size_t kLongLineBytes = 150;
constexpr double kLongLineMs = 1500;

constexpr double kGradientHeight = 130;
constexpr double kGradientBelowCentre = 120;
constexpr double kGradientAlpha = 0.8;

constexpr double kSpeakerDrop = 75;
constexpr double kPortraitWidth = 500, kPortraitHeight = 888;
constexpr double kShadowInset = 110, kShadowAboveCentre = 95, kShadowAlpha = 0.5;
constexpr double kFigureInset = 100, kFigureAboveCentre = 100;
constexpr double kSpeakerComeInMs = 1000, kSpeakerComeInDistance = 25;

constexpr int kBalloons = 4;
constexpr double kPanelWidth = 400, kPanelHeight = 100, kPanelAlpha = 0.9, kPanelAboveBottom = 50;
constexpr double kPlateWidth = 160, kPlateHeight = 30;
constexpr double kPlateShadowOffset = 145, kPlateShadowAboveBottom = 90;
constexpr double kPlateOffset = 150, kPlateAboveBottom = 92;
constexpr double kNameLeftOffset = -170, kNameRightOffset = 120, kNameSize = 18;
constexpr double kPanelFadeMs = 500;

constexpr double kLineAboveBottom = 40, kLineSize = 13, kLineWidth = 320, kLineHeight = 60;
constexpr double kMarkerOffset = 210, kMarkerTilt = 10, kMarkerFadeMs = 500;
constexpr double kLineFadeMs = 500;
constexpr double kCloseFadeMs = 300;

struct Layout {
  platform::Bounds screen;
  double centreX, centreY, bottom;
};

Layout layoutOf(const Effects& effects) {
  const platform::Bounds screen = effects.screen();
  return Layout{screen, effects.centre().x, effects.centre().y, screen.yMax};
}

assets::AssetId anyBalloon(Random& random) {
  return "balloon0" + std::to_string(random.integer(1, kBalloons));
}

struct Flips {
  double x = 1, y = 1;
};

Flips anyFlips(Random& random) {
  Flips flips;
  if (random.uniform() < 0.5) flips.x = -1;
  if (random.uniform() < 0.5) flips.y = -1;
  return flips;
}

// The tween ends at the alpha the object has now, so the final alpha has to be set before this
// call, as the panel's 0.9 is.
void fadeIn(platform::Tweens& tweens, platform::DisplayObject& object, double ms) {
  tweens.from(object, {{Property::Alpha, 0}}, {.time = ms});
}

// The shadow and the figure, lower and nearer the middle at first, coming into place.
void addSpeaker(Effects& effects, platform::Group& group, const StoryEntry& entry,
                const CharacterRecord& character, const Layout& at) {
  platform::Tweens& tweens = effects.runtime().tweens();
  auto& speaker = make<platform::Group>(group);
  speaker.y = kSpeakerDrop;
  const double side = entry.isRight ? -1 : 1;  // towards the middle
  // A right-hand speaker's figure stands at xMax - 100 and its shadow at xMax - 110, 10 units
  // nearer the middle.
  const double edge = entry.isRight ? at.screen.xMax : at.screen.xMin;
  // A taller character stands higher: its picture hangs from a point above its middle.
  const double anchorY = 0.5 - (character.height - 1) / 3;

  auto place = [&](double inset, double aboveCentre) -> platform::Image& {
    platform::Image& image = effects.assets().newImage(
        speaker, assets::AssetClass::Profiles, character.charId, kPortraitWidth, kPortraitHeight);
    image.x = edge + side * inset;
    image.y = at.centreY - aboveCentre;
    image.anchorY = anchorY;
    if (entry.isRight) image.xScale = -1;
    return image;
  };
  // Added before the figure and so drawn behind it; both use the same picture, and the black fill
  // turns this one into a silhouette.
  platform::Image& shadow = place(kShadowInset, kShadowAboveCentre);
  shadow.setFillColor(platform::Color::black());
  shadow.alpha = kShadowAlpha;
  shadow.blendMode = platform::BlendMode::Multiply;
  shadow.setFilter(platform::Filter(platform::FilterKind::Blur));
  platform::Image& figure = place(kFigureInset, kFigureAboveCentre);

  // Runs after the final places and alphas are set, since the tween takes them as the end of the
  // move. Both pictures start 25 units away on each axis.
  for (platform::Image* image : {&shadow, &figure}) {
    tweens.from(*image,
                {{Property::Alpha, 0},
                 {Property::X, image->x + side * kSpeakerComeInDistance},
                 {Property::Y, image->y + kSpeakerComeInDistance}},
                {.time = kSpeakerComeInMs, .easing = platform::easing::outQuad});
  }
}

// The text panel, the name plate over its shadow, and the name.
void addPanel(Effects& effects, platform::Group& group, Random& random, const StoryEntry& entry,
              const CharacterRecord& character, const Layout& at) {
  platform::Tweens& tweens = effects.runtime().tweens();
  assets::AssetManager& assets = effects.assets();
  // The sign is the reverse of addSpeaker's: here it points to the speaker's own edge, so the
  // plate of a right-hand speaker sits right of the centre.
  const double side = entry.isRight ? 1 : -1;

  platform::Image& panel = assets.newImage(group, assets::AssetClass::Story, anyBalloon(random),
                                           kPanelWidth, kPanelHeight);
  panel.alpha = kPanelAlpha;
  panel.x = at.centreX;
  panel.y = at.bottom - kPanelAboveBottom;
  const Flips panelFlips = anyFlips(random);
  panel.xScale = panelFlips.x;
  panel.yScale = panelFlips.y;
  fadeIn(tweens, panel, kPanelFadeMs);

  // Drawn once and used for both the plate and its shadow, so that the two outlines match.
  const assets::AssetId plateId = anyBalloon(random);
  const Flips plateFlips = anyFlips(random);
  platform::Image& plateShadow =
      assets.newImage(group, assets::AssetClass::Story, plateId, kPlateWidth, kPlateHeight);
  plateShadow.setFillColor(platform::Color::hex(colors::grey));
  plateShadow.blendMode = platform::BlendMode::Multiply;
  plateShadow.x = at.centreX + side * kPlateShadowOffset;
  plateShadow.y = at.bottom - kPlateShadowAboveBottom;
  platform::Image& plate =
      assets.newImage(group, assets::AssetClass::Story, plateId, kPlateWidth, kPlateHeight);
  plate.x = at.centreX + side * kPlateOffset;
  plate.y = at.bottom - kPlateAboveBottom;
  for (platform::Image* image : {&plateShadow, &plate}) {
    image->xScale = plateFlips.x;
    image->yScale = plateFlips.y;
    fadeIn(tweens, *image, kPanelFadeMs);
  }

  auto& name = make<platform::Text>(group, platform::TextOptions{
                                                .text = character.name,
                                                .font = std::string(fonts().text),
                                                .fontSize = kNameSize,
                                                .align = platform::TextAlign::Left});
  name.x = at.centreX + (entry.isRight ? kNameRightOffset : kNameLeftOffset);
  name.y = at.bottom - kPlateAboveBottom;
  name.setFillColor(platform::Color::hex(colors::purplePanel));
}

}  // namespace

// Counts bytes, not characters, so text with multi-byte characters gets more time per character.
// 40 bytes take 400 ms; the two rules meet at 150 bytes x 10 ms = 1500 ms, and longer lines type
// faster instead of taking longer.
double storyTypingMs(std::string_view line) {
  return line.size() > kLongLineBytes ? kLongLineMs : kMsPerByte * double(line.size());
}

void StoryGroup::tap() {
  if (!listening_ || !handler_) return;
  // Without the copy, a handler that reaches listen through playLine would replace itself while
  // still running.
  const StoryTap handler = handler_;  // it may put another in its place
  handler();
}

void StoryGroup::listen(StoryTap handler) {
  handler_ = std::move(handler);
  listening_ = true;
}

void StoryGroup::playLine() {
  const Layout at = layoutOf(*effects_);
  platform::Timers& timers = effects_->runtime().timers();
  // lineIndex_ counts from 1, the keys from 0.
  const std::string line = L(keys_.at(std::size_t(lineIndex_ - 1)));
  lineDone_ = false;
  typing_ = ui::typer(timers, *this,
                      {.x = at.centreX,
                       .y = at.bottom - kLineAboveBottom,
                       .fontSize = kLineSize,
                       .width = kLineWidth,
                       .height = kLineHeight,
                       .align = platform::TextAlign::Left,
                       .color = ColorValue(colors::purplePanel)},
                      {.text = line,
                       .time = storyTypingMs(line),
                       .onComplete = [self = platform::Ref<StoryGroup>(*this)] {
                         if (StoryGroup* group = self.get()) group->lineShown();
                       }});
  // A tap while typing completes the line through a one-shot 1 ms timer rather than inside the
  // tap. Listening stops first, so a second tap cannot start another timer; lineShown installs the
  // next handler.
  listen([this, &timers] {
    stopListening();
    timers.start(
        1, [this](const platform::TimerEvent&) { typing_->complete(); }, 1, lifetime().watch());
  });
}

void StoryGroup::lineShown() {
  // The typer calls again when a tap completes a line that has just typed itself out.
  if (lineDone_) return;
  // Set before the index moves on: a second call for the same line would skip a line and add
  // another marker.
  lineDone_ = true;
  ++lineIndex_;

  const Layout at = layoutOf(*effects_);
  platform::Tweens& tweens = effects_->runtime().tweens();
  platform::Group& marker = tapToContinue(*effects_, *kit_, *this, *random_);
  // The marker goes to the side away from the speaker: 210 left of the centre and tilted by -10
  // for one on the right.
  marker.x = at.centreX + (isRight_ ? -kMarkerOffset : kMarkerOffset);
  marker.y = at.bottom - kLineAboveBottom;
  marker.rotation = isRight_ ? -kMarkerTilt : kMarkerTilt;
  fadeIn(tweens, marker, kMarkerFadeMs);

  // The index has already moved on: with 3 keys it is 4 after the third line, and 4 > 3 means none
  // is left.
  if (lineIndex_ > int(keys_.size())) {
    // Looked up at the tap, so it may be defined after the story has started.
    listen([this] {
      // The handler stays in place, so lastTouch runs again on further taps unless it stops the
      // listening itself.
      if (lastTouch) lastTouch();
    });
    return;
  }
  // The old text and the marker fade together for 500 ms, and the end of the marker's fade starts
  // the next line. If the marker is already gone, no fade can do that, so playLine is called at
  // once.
  listen([this, &tweens, shown = platform::Ref<platform::Group>(marker)] {
    stopListening();
    if (platform::Text* text = lineText()) {
      tweens.to(*text, {{Property::Alpha, 0}}, {.time = kLineFadeMs, .cleanUp = true});
    }
    platform::Group* fading = shown.get();
    if (!fading) {
      playLine();
      return;
    }
    // The marker is the group's, so its tween never outlives the group.
    tweens.to(*fading, {{Property::Alpha, 0}},
              {.time = kLineFadeMs, .onComplete = [this](platform::DisplayObject& faded) {
                 faded.removeSelf();
                 playLine();
               }});
  });
}

// Both checks run before anything is added to the stage. The group copies the keys but keeps
// pointers to effects, kit and random, so these have to outlive it.
StoryGroup& playStory(ui::Ui& ui, GameKeys& keys, Effects& effects, typeloom::BitmapTextKit& kit,
                      const StoryEntry& entry) {
  assertThat(entry.characterInfo.has_value(), "No character for story block");
  assertThat(!entry.text.keys.empty(), "No text for story block");
  const CharacterRecord& character = *entry.characterInfo;
  const Layout at = layoutOf(effects);
  Random& random = ui.services().random;

  auto& group = effects.runtime().stage().add<StoryGroup>();
  group.effects_ = &effects;
  group.kit_ = &kit;
  group.random_ = &random;
  group.keys_ = entry.text.keys;
  group.isRight_ = entry.isRight;

  // The whole screen is the tap area.
  auto& tapArea = make<platform::Rect>(group, at.screen.width(), at.screen.height());
  tapArea.x = (at.screen.xMin + at.screen.xMax) / 2;
  tapArea.y = (at.screen.yMin + at.screen.yMax) / 2;
  tapArea.isVisible = false;
  tapArea.isHitTestable = true;
  group.touch.add([&group](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Ended) group.tap();
    return true;
  });

  addSpeaker(effects, group, entry, character, at);
  addPanel(effects, group, random, entry, character, at);

  group.playLine();
  // The trap can outlast the group, so it holds a reference that may turn empty. playStory does
  // not release the trap; storyBit does so in lastTouch.
  keys.trapBackAndConfirmButton([self = platform::Ref<StoryGroup>(group)] {
    if (StoryGroup* story = self.get()) story->tap();
  });
  return group;
}

void storyBit(ui::Ui& ui, GameKeys& keys, Effects& effects, typeloom::BitmapTextKit& kit,
              const CharacterRecord& speaker, StoryEntry entry) {
  // Checked before the shield goes up: a story with nothing to say would leave it there.
  assertThat(!entry.text.keys.empty(), "No text for story block");
  ui.showShield();
  const Layout at = layoutOf(effects);
  // Has to be set before playStory, which asserts that a character is there.
  entry.characterInfo = speaker;

  StoryGroup& group = playStory(ui, keys, effects, kit, entry);
  auto& gradient = make<platform::Rect>(group, at.screen.width(), kGradientHeight);
  gradient.x = at.centreX;
  gradient.y = at.centreY + kGradientBelowCentre;
  gradient.setFill(platform::LinearGradient{.from = platform::Color::clear(),
                                            .to = platform::Color{0, 0, 0, kGradientAlpha},
                                            .start = {0.5, 0},
                                            .end = {0.5, 0.5}});
  // The gradient is made after the speaker and the panel and would cover them; index 0 puts it
  // behind them.
  group.insert(0, gradient);

  group.lastTouch = [&ui, &keys, &effects, &group, onComplete = std::move(entry.onComplete)] {
    // Stops taps during the 300 ms fade, which would otherwise start the closing again.
    group.stopListening();
    keys.releaseBackAndConfirmButton();
    effects.runtime().tweens().to(
        group, {{Property::Alpha, 0}},
        {.time = kCloseFadeMs, .onComplete = [&ui, onComplete](platform::DisplayObject& faded) {
           ui.hideShield();
           faded.removeSelf();
           // Runs last, with the shield down and the group removed, so it can start another story.
           // The tween holds its own copy, because lastTouch and its captures belong to the group
           // that has just been removed.
           if (onComplete) onComplete();
         }});
  };
}

}  // namespace vostrel::fx
