/*
 * Builds the tip banner as one display group and holds it through a Ref that also tells whether a
 * banner shows. showTips returns early while the Ref finds a group. hideTips lets go of the group
 * and leaves it to a tween that fades and removes it, so the old banner may still be fading while
 * a new one is built.
 */
#include "model/loading_tips.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/banner_strip.hpp"
#include "platform/display/text.hpp"

namespace vostrel {
namespace {

constexpr double kTipX = -20;
constexpr double kTipFontSize = 16;
constexpr double kTipWidth = 360;
constexpr double kLoadingX = -10;
constexpr double kLoadingAboveGroup = 210;
constexpr double kLoadingFontSize = 24;
constexpr double kTextAlpha = 0.8;

std::string tipKey(const platform::Json& mission, Random& random) {
  if (mission.is_object()) {
    const auto hint = mission.find("hint");
    // A hint that is empty or not a text counts as none.
    if (hint != mission.end() && hint->is_string() && !hint->get<std::string>().empty()) {
      return hint->get<std::string>();
    }
  }
  // The random stream advances only here, so a mission with its own hint leaves it untouched.
  return "Tip:" + std::to_string(random.integer(1, LoadingTips::kTipCount));
}

}  // namespace

LoadingTips::~LoadingTips() {
  // A banner still held goes at once, without a fade. One that is already fading is no longer held
  // here and is left to its tween.
  if (platform::Group* group = group_.get()) group->removeSelf();
}

void LoadingTips::showTips(const platform::Json& mission) {
  if (group_.get()) return;
  const platform::Bounds screen = uses_.runtime.screenBounds();
  platform::Group& group = uses_.runtime.stage().add<platform::Group>();
  group.name = "tipsGroup";
  group.x = screen.xMin + screen.width() / 2;
  // The children are placed relative to this point: on a screen whose yMax is 480 it lies at 395.
  group.y = screen.yMax - kAboveBottom;

  fx::BannerStrip& strip = fx::banner(uses_.effects, uses_.ui, group, kBannerHeight);
  strip.bar().alpha = 1;
  strip.bar().blendMode = platform::BlendMode::Multiply;

  auto& tip =
      group.add<platform::Text>(platform::TextOptions{.text = L(tipKey(mission, uses_.random)),
                                                      .font = std::string(fonts().text),
                                                      .fontSize = kTipFontSize,
                                                      .width = kTipWidth,
                                                      .align = platform::TextAlign::Center});
  tip.x = kTipX;
  tip.setFillColor(platform::Color::hex(colors::yellow));
  tip.alpha = kTextAlpha;

  auto& loading =
      group.add<platform::Text>(platform::TextOptions{.text = "now loading...",
                                                      .font = std::string(fonts().calculator),
                                                      .fontSize = kLoadingFontSize,
                                                      .width = screen.width(),
                                                      .align = platform::TextAlign::Right});
  loading.x = kLoadingX;
  // Relative to the group, so a negative value lies above it: with yMin at -40 the line stands 250
  // above the group's origin.
  loading.y = -kLoadingAboveGroup + screen.yMin;
  loading.setFillColor(platform::Color::hex(colors::grey));
  loading.alpha = kTextAlpha;

  group_ = platform::Ref<platform::Group>(group);
}

void LoadingTips::hideTips() {
  platform::Group* group = group_.get();
  if (!group) return;
  // Let go before the fade starts: from here on tipsGroup answers null and toFront no longer lifts
  // the fading banner.
  group_.reset();
  uses_.runtime.tweens().to(*group, {{platform::Property::Alpha, 0}},
                            {.time = kFadeOutMs, .cleanUp = true});
}

void LoadingTips::toFront() {
  if (platform::Group* group = group_.get()) group->toFront();
}

}  // namespace vostrel
