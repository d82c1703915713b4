/*
 * Turns a number or a string into a short-lived text over a unit's token. The small helpers settle
 * the wording, font size and wrap width, and displayCharacterChange builds a group on the token
 * from them and starts its tweens. The look then runs as a chain, from rise and grow through
 * settle and a short hold to removal, while the caller's completion runs on a separate timer. The
 * important variant fills in unset size and width, then takes the same path.
 */
#include "battle/view/floating_text.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "battle/view/unit_token.hpp"
#include "fx/effects.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kFontSize = 24, kLongFontSize = 18;
constexpr std::size_t kShortText = 6;
constexpr double kWidth = 180;
constexpr std::size_t kCutLength = 8;
constexpr double kCutWidth = 180, kCutShare = 0.8;
constexpr int kMaxTilt = 2, kMaxOffset = 5;
constexpr double kStartY = -30;
constexpr double kStartXScale = 0.3, kStartYScale = 0.5, kStartAlpha = 0.5;
constexpr double kDriftMs = 1500;
// 12 steps of 50 ms make 600 ms, so the count ends together with the growth (kGrowMs).
constexpr int kCountSteps = 12;
constexpr double kCountMs = 50;
constexpr double kRise = 40, kRiseMs = 400, kGrowMs = 600;
// Counted from the end of the growth: the text is invisible 900 ms later, before the 1000 ms
// settle ends.
constexpr double kFadeDelayMs = 800, kFadeMs = 100;
constexpr double kSettleMs = 1000, kSettleScale = 1.2;
constexpr double kRestoreMs = 150;
constexpr double kLabelAlpha = 0.8, kBackShare = 0.8;
constexpr double kGlowAlpha = 0.7, kGlowRotation = -30, kGlowFadeMs = 350;
constexpr int kGlowSheet = 49;
constexpr const char* kKnockOut = "KO";

// A colour without a value gives white.
std::uint32_t rgbOf(const ColorValue& c) { return c.value.value_or(colors::white); }

}  // namespace

// Numbers round up, toward zero when negative: 12.1 shows "13" and -3.7 shows "-3".
std::string floatingText(const FloatingValue& value) {
  if (const double* n = std::get_if<double>(&value)) {
    return std::to_string(static_cast<long long>(std::ceil(*n)));
  }
  return std::get<std::string>(value);
}

// Numbers and the knock-out string get no light behind them.
bool showsBubble(const FloatingValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text && *text != kKnockOut;
}

// The length is in bytes: 6 still gets size 24, 7 drops to 18. An explicit size wins over both.
double floatingFontSize(const std::string& text, const FloatingTextOptions& options) {
  if (options.fontSize) return *options.fontSize;
  return text.size() > kShortText ? kLongFontSize : kFontSize;
}

double floatingWidth(const FloatingTextOptions& options) { return options.width.value_or(kWidth); }

// Long one-line texts only; one that has its own line break keeps the full width. The limit is the
// fixed 180, even when the options set another width.
bool cutsLabels(const std::string& text, double measuredWidth) {
  return text.size() > kCutLength && text.find('\n') == std::string::npos &&
         measuredWidth > kCutWidth;
}

// For 100, step 1 gives 9 (8.33 rounded up) and step 12 gives 100, so a whole number ends on its
// exact value.
double countStep(double number, int k) { return std::ceil(number * k / kCountSteps); }

void displayCharacterChange(const FloatingContext& context, UnitToken* token,
                            const FloatingValue& value, FloatingTextOptions options) {
  auto done = std::move(options.onComplete);
  // Without a token the completion runs inside this call, before it returns.
  if (!token || token->removed()) {
    if (done) done();
    return;
  }
  // The completion keeps to its time whatever becomes of the token.
  if (done) {
    context.timers.start(
        options.parallel ? 0 : kFloatingDoneMs,
        [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1, context.owner);
  }

  Random& random = context.cosmetic;
  const double tilt = static_cast<double>(random.integer(-kMaxTilt, kMaxTilt));
  const double offset = static_cast<double>(random.integer(-kMaxOffset, kMaxOffset));
  // The group is a child of the token, so sizes and heights are divided by this scale to cancel
  // it: at scale 2, -30 becomes -15. It must not be zero.
  const double scale = token->looks().scale;
  const std::string text = floatingText(value);
  const ColorValue colour = options.color.value_or(ColorValue(colors::red));
  const ColorValue back = context.dark ? colors::white : colors::grey;

  auto& group = token->add<platform::Group>();
  group.x = offset;
  group.y = kStartY / scale;
  const double fontSize = floatingFontSize(text, options);
  const double width = floatingWidth(options);

  platform::Tweens& tweens = context.tweens;
  if (showsBubble(value)) {
    auto& light = context.assets.newImage(group, assets::AssetClass::Fx, "light2", width / 1.5, width / 2);
    light.rotation = kGlowRotation;
    light.blendMode = platform::BlendMode::Add;
    light.setFillColor(hexColor(colour, kGlowAlpha));
    // The fade may start after the group is gone, hence a reference that is checked first.
    platform::Ref<platform::Image> lit(light);
    auto fadeLight = [&tweens, lit] {
      if (lit) tweens.to(*lit, {{Property::Alpha, 0}}, {.time = kGlowFadeMs});
    };
    // With effects the light stays until the sheet completes; without them it starts fading at
    // once.
    if (context.effects) {
      auto& glow = context.effects->spriteSheet(
          group, kGlowSheet,
          {.speed = options.speed,
           .loops = options.loops,
           .onComplete = [fadeLight](const platform::SpriteEvent&) { fadeLight(); },
           .cleanUp = true});
      glow.blendMode = platform::BlendMode::Screen;
      glow.setFillColor(hexColor(colour));
      glow.play();
    } else {
      fadeLight();
    }
  }

  auto makeLabel = [&](platform::Color fill) -> platform::Text& {
    auto& label = group.add<platform::Text>(platform::TextOptions{
        .text = text, .fontSize = fontSize, .align = platform::TextAlign::Center});
    // The width is measured before any wrap is set. A cut text wraps at 80 percent, 144 for the
    // default 180.
    label.setWrapWidth(cutsLabels(text, label.measuredWidth()) ? width * kCutShare : width);
    label.setFillColor(fill);
    return label;
  };
  // Added first, so the front label is drawn over it.
  platform::Text& backLabel = makeLabel(blendColors(colour, back, kBackShare, kLabelAlpha));
  platform::Text& frontLabel = makeLabel(hexColor(colour, kLabelAlpha));

  // Undone by restoreOutline at the end of the tween chain.
  token->tintOutline(rgbOf(colour));

  group.xScale = kStartXScale / scale;
  group.yScale = kStartYScale / scale;
  group.rotation = tilt / 2;
  group.alpha = kStartAlpha;
  // Sideways drift of twice the tilt: offset 5 and tilt 2 move x from 5 to 9.
  tweens.to(group, {{Property::X, offset + 2 * tilt}}, {.time = kDriftMs});

  if (const double* number = std::get_if<double>(&value)) {
    const double n = *number;
    platform::Ref<platform::Text> b(backLabel), f(frontLabel);
    // The labels hold the final number until the first tick. The timer is tied to the group's
    // lifetime, not to context.owner.
    context.timers.start(
        kCountMs,
        [n, b, f](const platform::TimerEvent& e) {
          const std::string shown = std::to_string(static_cast<long long>(countStep(n, e.count)));
          if (b) b->setText(shown);
          if (f) f->setText(shown);
        },
        kCountSteps, group.lifetime().watch());
  }

  tweens.to(group, {{Property::Y, group.y - kRise / scale}, {Property::Alpha, 1}},
            {.time = kRiseMs, .easing = platform::easing::outQuad});
  // The callbacks below keep tweens and random by reference, so both must outlive the text; the
  // token and label may go earlier and are checked.
  platform::Ref<UnitToken> owner(*token);
  platform::Ref<platform::Text> front(frontLabel);
  tweens.to(
      group, {{Property::XScale, 1 / scale}, {Property::YScale, 1 / scale}},
      {.time = kGrowMs,
       .easing = platform::easing::inOutBack,
       .onComplete = [&tweens, &random, front, owner, tilt, scale](platform::DisplayObject& g) {
         if (front) ui::makeNeon(tweens, *front, random);
         tweens.to(g, {{Property::Alpha, 0}}, {.time = kFadeMs, .delay = kFadeDelayMs});
         tweens.to(g,
                   {{Property::Rotation, tilt},
                    {Property::XScale, kSettleScale / scale},
                    {Property::YScale, kSettleScale / scale}},
                   {.time = kSettleMs,
                    .easing = platform::easing::inOutQuad,
                    .onComplete = [&tweens, owner](platform::DisplayObject& settled) {
                      // A tween without properties serves as a 150 ms wait. The group removes
                      // itself last, about 1750 ms after the start, well after the completion has
                      // run.
                      tweens.to(settled, {}, {.time = kRestoreMs, .onComplete = [owner](auto& gone) {
                                                if (owner) owner->restoreOutline();
                                                gone.removeSelf();
                                              }});
                    }});
       }});
}

// Fills only what the caller left unset, so explicit values survive.
void fillImportant(FloatingTextOptions& options) {
  if (!options.fontSize) options.fontSize = kImportantFontSize;
  if (!options.width) options.width = kImportantWidth;
}

void displayMessageImportant(const FloatingContext& context, UnitToken* token,
                             const FloatingValue& value, FloatingTextOptions options) {
  fillImportant(options);
  displayCharacterChange(context, token, value, std::move(options));
}

}  // namespace vostrel::battle
