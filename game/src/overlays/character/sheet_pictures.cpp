/*
 * Draws the hero's art in groups given by the caller: a full-screen backdrop, and the full-length
 * picture with its shadows and boost ring. Neither build method needs the other, but ringCentre()
 * stays at its zero default until buildHero has run. Within a group the order of creation is the
 * drawing order, so moving a block changes what covers what. The fades and slides run on the
 * runtime's tweens, and a touch on the picture leads to showStoryCard while the sheet's timerOwner
 * is alive.
 */
#include "overlays/character/sheet_pictures.hpp"

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "fx/banner_strip.hpp"
#include "fx/tutorial_cards.hpp"
#include "overlays/character/sheet_context.hpp"
#include "platform/display/shapes.hpp"
#include "platform/filters/filter.hpp"
#include "platform/runtime.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;

constexpr const char* kStoryCardPrefix = "shopMission";
// A double, so that storyCardName keeps the fraction: 65 gives 6.5, where whole-number division
// would give 6 and so another card's name.
constexpr double kStoryCardDivisor = 10;
constexpr const char* kBoostRingPrefix = "boost-";

// The design area the layout is drawn for; a taller screen lifts the picture less and draws
// it smaller.
constexpr double kDesignHeight = 320;

constexpr double kMirrored = -1;  // xScale
constexpr double kPortraitSize = 330;
constexpr double kPortraitFromRight = 120;
constexpr double kGrungeAlpha = 0.5;
constexpr double kDarkening = 0.1;
constexpr double kBannerFromBottom = 100;

constexpr double kPictureWidth = 225, kPictureHeight = 400;
constexpr double kPictureFromRight = 95;
constexpr double kPictureTop = 10;
constexpr double kShadowOffsetX = 8, kShadowOffsetY = 4;
constexpr double kShadowAlpha = 0.5;
constexpr double kFeetFromTop = 290;  // where the feet of a full-size hero stand
constexpr double kGroundWidth = 150, kGroundHeight = 36;
constexpr double kRingSize = 110;
// The shadow copy's duotone: its darks and lights between two purples.
constexpr double kDarkPurple[3] = {0.08, 0.0, 0.12};
constexpr double kLightPurple[3] = {0.35, 0.05, 0.4};

platform::Filter purpleDuotone() {
  return platform::Filter(platform::FilterKind::Duotone)
      .with("darkR", kDarkPurple[0])
      .with("darkG", kDarkPurple[1])
      .with("darkB", kDarkPurple[2])
      .with("lightR", kLightPurple[0])
      .with("lightG", kLightPurple[1])
      .with("lightB", kLightPurple[2]);
}

}  // namespace

std::string storyCardName(int charId) {
  return kStoryCardPrefix + util::numberText(charId / kStoryCardDivisor);
}

std::string boostRingName(const CharacterRecord& hero) {
  // An empty boost counts as NONE. The range test below has to come before the name lookup, as
  // kinds run from 1 up to and including the number of names.
  const int kind = hero.boost.value_or(C::BOOSTS::KINDS::NONE);
  // A hero without a known kind gets the bare prefix, which the loader answers by default.
  if (kind < 1 || kind > static_cast<int>(C::BOOSTS::kNames.size())) return kBoostRingPrefix;
  return kBoostRingPrefix + std::string(C::BOOSTS::NAMES(kind));
}

void SheetPictures::buildBackdrop(platform::Group& into) {
  const OverlayContext& context = sheet_.overlay.context();
  platform::Tweens& tweens = sheet_.overlay.runtime().tweens();
  const platform::Bounds screen = sheet_.overlay.runtime().screenBounds();

  // Mirrored: the portrait looks in towards the sheet.
  auto& portrait = context.assets.newImageRect(into, AssetClass::Portraits, sheet_.hero.visualId,
                                               kPortraitSize, kPortraitSize);
  portrait.xScale = kMirrored;
  portrait.x = screen.xMax - kPortraitFromRight;
  portrait.y = screen.centre().y + kPortraitRise;
  portrait.alpha = 0;
  portrait.setFilter(platform::Filter(platform::FilterKind::Vignette));
  tweens.to(portrait, {{platform::Property::Y, screen.centre().y}, {platform::Property::Alpha, 1}},
            {.time = kFadeInMs, .easing = platform::easing::outQuad});

  // Multiply darkens what is already drawn, so this and the rectangle after it have to follow the
  // portrait.
  auto& grunge = context.assets.newImageRect(into, AssetClass::Base, "grunge", screen.width(),
                                             screen.height());
  grunge.x = screen.centre().x;
  grunge.y = screen.centre().y;
  grunge.alpha = kGrungeAlpha;
  grunge.blendMode = platform::BlendMode::Multiply;

  auto& dark = into.add<platform::Rect>(screen.width(), screen.height());
  dark.x = screen.centre().x;
  dark.y = screen.centre().y;
  dark.setFillColor(hexColor(colors::black, kDarkening));
  dark.blendMode = platform::BlendMode::Multiply;

  fx::BannerStrip& band = fx::banner(context.effects, context.ui, into, kBannerHeight);
  band.x = screen.centre().x;
  band.y = screen.yMax - kBannerFromBottom;
}

void SheetPictures::buildHero(platform::Group& into) {
  const OverlayContext& context = sheet_.overlay.context();
  platform::Tweens& tweens = sheet_.overlay.runtime().tweens();
  const platform::Bounds screen = sheet_.overlay.runtime().screenBounds();
  const bool tall = screen.height() > kDesignHeight;
  const double scale = tall ? kTallScale : 1;
  // A height of 1 is full size and gives no lift. At 0.9 the picture goes up by 0.1 * 220 = 22, or
  // by 15 on a tall screen; a height over 1 lowers it.
  const double lift = (1 - sheet_.hero.height) * (tall ? kTallHeightLift : kHeightLift);
  const double width = kPictureWidth * scale, height = kPictureHeight * scale;
  const double x = screen.xMax - kPictureFromRight;
  // This is the picture's centre, hence half its height. With yMin 0 and a hero height of 0.9 it
  // is 10 - 22 + 200 = 188, and on a tall screen 10 - 15 + 160 = 155.
  const double centreY = screen.yMin + kPictureTop - lift + height / 2;

  auto& shadow = context.assets.newImageRect(into, AssetClass::Profiles, sheet_.hero.visualId,
                                             width, height);
  shadow.xScale = kMirrored;
  shadow.setFilter(purpleDuotone());
  shadow.x = x + kShadowOffsetX;
  // The shadow copy starts 66 above the centre and settles 4 below it, while the picture starts 60
  // above; both drop into place together.
  shadow.y = centreY + kShadowOffsetY - kShadowDrop;
  shadow.alpha = 0;
  tweens.to(shadow, {{platform::Property::Y, centreY + kShadowOffsetY},
                     {platform::Property::Alpha, kShadowAlpha}},
            {.time = kFadeInMs, .easing = platform::easing::outQuad});

  // Mirrored by its scale, not a negative width, so that its box still takes touches.
  auto& picture = context.assets.newImageRect(into, AssetClass::Profiles, sheet_.hero.visualId,
                                              width, height);
  picture.xScale = kMirrored;
  picture.x = x;
  picture.y = centreY - kPictureDrop;
  picture.alpha = 0;
  tweens.to(picture, {{platform::Property::Y, centreY}, {platform::Property::Alpha, 1}},
            {.time = kFadeInMs, .easing = platform::easing::outQuad});
  picture_ = picture;
  // The watch is copied into the listener and tested before the sheet is used, so a touch after
  // the sheet has ended shows no card. It is still answered with true.
  const platform::Watch alive = sheet_.timerOwner;
  pictureTouch_ = ui::touchable(context.ui.services(), picture,
                                [this, alive](const platform::TouchEvent&) {
                                  if (alive.alive()) showStoryCard();
                                  return ui::TouchAnswer(true);
                                });

  // The ground shadow and the ring stand at the feet of a full-size hero.
  const double feetY = screen.yMin + kPictureTop + kFeetFromTop * scale;
  // feetY leaves out the lift, so shadow and ring stand at the same place for each hero: yMin + 10
  // + 290, or yMin + 10 + 232 on a tall screen.
  auto& ground =
      context.assets.newImageRect(into, AssetClass::Fx, "shadow", kGroundWidth, kGroundHeight);
  ground.x = x;
  ground.y = feetY;
  ground.alpha = 0;
  tweens.to(ground, {{platform::Property::Alpha, 1}}, {.time = kFadeInMs});

  // Half as high as it is wide, the ring looks as if it lay on the ground; Add lets it brighten
  // what is behind it.
  auto& ring = context.assets.newImageRect(into, AssetClass::Icons, boostRingName(sheet_.hero),
                                           kRingSize, kRingSize / 2);
  ring.x = x;
  ring.y = feetY;
  ring.alpha = 0;
  ring.blendMode = platform::BlendMode::Add;
  tweens.to(ring, {{platform::Property::Alpha, 1}}, {.time = kFadeInMs});
  ring_ = ring;
  ringCentre_ = {x, feetY};
}

void SheetPictures::showStoryCard() {
  ui::Ui& ui = sheet_.overlay.context().ui;
  // The id is read at the touch, so the card follows a record replaced since the build.
  fx::playTutorial(sheet_.overlay.context().effects, ui, ui.services().keys,
                   {.type = storyCardName(sheet_.hero.charId)});
}

}  // namespace vostrel::overlays
