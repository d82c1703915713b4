/*
 * Lays out the tilted bar with the hero's name, the level and, on an editable sheet, a growing
 * experience bar with a tooltip on press. The free functions turn the record into texts and a
 * ratio, and the constructor places their results. It reads the record just once, so a changed
 * hero shows when a new bar is built.
 */
#include "overlays/character/sheet_name_bar.hpp"

#include <algorithm>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/character/sheet_context.hpp"
#include "platform/runtime.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kNameKey = "%(fullName)s";
constexpr const char* kLevelKey = "Level: %(levelText)";
constexpr const char* kXpTipKey = "Level: %(levelText)\n%(xp)d/%(nextXp)d";

constexpr double kBarX = 150, kBarY = 30;
constexpr double kBarWidth = 300, kBarHeight = 56;
constexpr double kNameX = 14, kNameY = 16, kNameSize = 20;
constexpr double kShadowOffset = 1.5;
constexpr double kLevelY = 38, kLevelSize = 12;
constexpr double kXpY = 50, kXpHeight = 4;
constexpr double kXpTrackAlpha = 0.25;
constexpr PressTipLook kXpTip{.width = 150, .height = 40, .besideTouch = 120, .aboveTouch = 0};

std::string levelTextOf(const CharacterRecord& hero) {
  return util::formatLevel(hero.level, C::LEVELS::MAX).text;
}

platform::Text& barText(platform::Group& into, const std::string& text, double size,
                        const char* font) {
  auto& label = into.add<platform::Text>(
      platform::TextOptions{.text = text, .font = std::string(font), .fontSize = size});
  // With the anchor at the left edge, x is where the text begins and a longer name grows to the
  // right.
  label.anchorX = 0;
  return label;
}

}  // namespace

std::string sheetHeroName(const CharacterRecord& hero, bool isGuest) {
  const std::string name = L(kNameKey, Json{{"fullName", hero.fullName}});
  // The prefix is joined on after the lookup, so it is not translated.
  return isGuest ? kGuestPrefix + name : name;
}

std::string sheetLevelText(const CharacterRecord& hero) {
  return L(kLevelKey, Json{{"levelText", levelTextOf(hero)}});
}

double sheetXpRatio(const CharacterRecord& hero) {
  // At the top level the record's next step is not above the level's start.
  if (hero.nextXp <= hero.prevXp) return 0;
  // For example prevXp 100, nextXp 300 and xp 150 give 50 / 200 = 0.25; the casts keep the
  // fraction that whole-number division would drop.
  const double ratio =
      static_cast<double>(hero.xp - hero.prevXp) / static_cast<double>(hero.nextXp - hero.prevXp);
  return std::clamp(ratio, 0.0, 1.0);
}

// Tells the total experience against the next threshold, not the part within the level: xp 150
// with nextXp 300 reads 150/300 while the bar may stand at a quarter.
std::string sheetXpTipText(const CharacterRecord& hero) {
  // At the top level the experience needed is the level's own.
  const std::int64_t needed = std::max(hero.nextXp, hero.prevXp);
  return L(kXpTipKey, Json{{"levelText", levelTextOf(hero)}, {"xp", hero.xp}, {"nextXp", needed}});
}

SheetNameBar::SheetNameBar(SheetContext& sheet, platform::Group& into) {
  const CharacterRecord& hero = sheet.hero;
  auto& bar = into.add<platform::Group>();
  bar.x = kBarX;
  bar.y = kBarY;
  bar.rotation = kTilt;
  auto& backing = sheet.overlay.context().assets.newImageRect(bar, assets::AssetClass::Base,
                                                              "grungeBar", kBarWidth, kBarHeight);
  backing.setFillColor(hexColor(colors::purple));

  // Children are placed from the bar's centre, so offsets measured from its top left corner lose
  // half its size: the name stands at x -150 + 14 = -136 and y 16 - 28 = -12.
  const double left = -kBarWidth / 2;
  const std::string name = sheetHeroName(hero, sheet.isGuest);
  auto& shadow = barText(bar, name, kNameSize, fonts().text.data());
  shadow.x = left + kNameX + kShadowOffset;
  shadow.y = kNameY - kBarHeight / 2 + kShadowOffset;
  shadow.setFillColor(hexColor(colors::black));
  auto& label = barText(bar, name, kNameSize, fonts().text.data());
  label.x = left + kNameX;
  label.y = kNameY - kBarHeight / 2;
  label.setFillColor(hexColor(colors::yellow));
  name_ = label;

  auto& level = barText(bar, sheetLevelText(hero), kLevelSize, fonts().calculator.data());
  level.x = left + kNameX;
  level.y = kLevelY - kBarHeight / 2;
  level.setFillColor(hexColor(colors::white));
  level_ = level;

  // A read-only sheet stops here and leaves xpBar_ and xpTip_ null, which closeTip allows for.
  if (!sheet.isEditable) return;
  auto& track = bar.add<platform::Rect>(kXpBarLength, kXpHeight);
  track.anchorX = 0;
  track.x = left + kNameX;
  track.y = kXpY - kBarHeight / 2;
  track.setFillColor(hexColor(colors::yellow, kXpTrackAlpha));
  auto& fill = bar.add<platform::Rect>(kXpBarLength, kXpHeight);
  // Anchored left, the fill grows rightwards as its xScale runs from 0 to the ratio; 0.25 covers
  // 66.25 of 265.
  fill.anchorX = 0;
  fill.x = track.x;
  fill.y = track.y;
  fill.setFillColor(hexColor(colors::yellow));
  fill.xScale = 0;
  xpBar_ = fill;
  sheet.overlay.runtime().tweens().to(fill, {{platform::Property::XScale, sheetXpRatio(hero)}},
                                      {.time = kXpGrowMs});

  xpTip_ = std::make_unique<PressTip>(sheet.overlay.context().ui, kXpTip, sheetXpTipText(hero));
  xpTip_->attach(bar);
}

void SheetNameBar::closeTip() {
  if (xpTip_) xpTip_->close();
}

}  // namespace vostrel::overlays
