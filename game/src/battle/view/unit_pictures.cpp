/*
 * Builds the pictures in two steps: pictureFacts() reads a Character into a plain value, and the
 * render functions draw from that value without touching the unit. Each adds a group to the
 * parent, puts one image into it, sets whatever mask or anchor it needs and applies the illusion
 * last. In the icon and the portraits, character ids above kFirstObjectCharId get a full-body
 * picture in place of a portrait.
 */
#include "battle/view/unit_pictures.hpp"

#include "battle/units/character.hpp"
#include "battle/units/status_names.hpp"
#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

using assets::AssetClass;

constexpr double kObjectWidth = 90, kObjectHeight = 160, kObjectAnchorY = 0.8;
constexpr double kMarkerIconSize = 80, kIconSize = 64;
constexpr double kStatusSize = 160, kStatusStroke = 2, kPortraitSize = 128;
constexpr double kCloseupWidth = 360, kCloseupHeight = 640;
constexpr double kZoomWidth = 450, kZoomHeight = 800;
constexpr double kIconMaskScale = 0.35, kStatusMaskScale = 0.8, kPortraitMaskScale = 0.7;
constexpr double kZoomMaskY = -7, kZoomMaskScaleX = 2, kZoomMaskScaleY = 0.8;
constexpr double kIllusionDesaturate = 0.5;
// Objects whose zoom picture stands like a person's.
constexpr int kStandingObjects[] = {20110, 20120};
constexpr double kDefaultHeight = 1;

// A missing key and a value that is not a boolean both read as false, so a 1 or a string "true" in
// the data does not set the flag.
bool flagOf(const platform::Json& rest, const char* key) {
  const auto it = rest.find(key);
  return it != rest.end() && it->is_boolean() && it->get<bool>();
}

bool isObject(const PictureFacts& unit) { return unit.charId > kFirstObjectCharId; }

void applyIllusion(const PictureContext& context, platform::Group& group, platform::Image& picture,
                   const PictureFacts& unit) {
  if (!unit.illusion) return;
  // The flicker runs on the group, while the filter sits on the picture inside it.
  ui::makeNeon(context.tweens, group, context.cosmetic);
  picture.setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", kIllusionDesaturate));
}

void mask(const PictureContext& context, platform::DisplayObject& target, const char* name,
          double scale) {
  target.setMask(context.assets.newMask(AssetClass::Masks, name));
  target.maskScaleX = target.maskScaleY = scale;
}

// The full-body picture of an object, standing on its anchor.
platform::Image& objectPicture(const PictureContext& context, platform::Group& group,
                               const PictureFacts& unit) {
  auto& picture = context.assets.newImage(group, AssetClass::Characters, unit.visualId,
                                          kObjectWidth, kObjectHeight);
  picture.anchorY = kObjectAnchorY;
  return picture;
}

platform::Image& portraitOrObject(const PictureContext& context, platform::Group& group,
                                  const PictureFacts& unit, double size) {
  // The size counts for portraits only; an object keeps its own 90 by 160, whatever the caller
  // asked for.
  if (isObject(unit)) return objectPicture(context, group, unit);
  return context.assets.newImage(group, AssetClass::Portraits, unit.visualId, size, size);
}

}  // namespace

PictureFacts pictureFacts(const Character& unit) {
  const UnitState& s = unit.state();
  // The stat may hold something other than a number. The height is then 1, which leaves the
  // anchors worked out from it at 0.5.
  const StatValue height = unit.getStat("height", kDefaultHeight);
  const platform::Json& rest = s.spec.rest;
  // The flags are looked up only for a wave whose extra data is a JSON object, so an ordinary unit
  // never shows as goal or last, even with such keys in its data.
  const bool marker = unit.isWave() && rest.is_object();
  return PictureFacts{.charId = s.charId,
                      .visualId = s.visualId,
                      .height = height.value.is_number() ? height.number() : kDefaultHeight,
                      .playerSide = unit.isPlayer(),
                      .illusion = unit.is(Status::Illusion),
                      .greyedOut = unit.isKO(),
                      .isGoal = marker && flagOf(rest, "isGoal"),
                      .isLast = marker && flagOf(rest, "isLast")};
}

platform::Group& renderIcon(const PictureContext& context, platform::Group& parent,
                            const PictureFacts& unit, bool notMask) {
  auto& group = parent.add<platform::Group>();
  platform::Image* picture = nullptr;
  if (unit.charId == 0) {
    // The wave marker: the goal, the last wave, or the plain marker.
    const int id = unit.isGoal ? 1 : unit.isLast ? 2 : 0;
    // The tests run in the same order as for the id, so picture and colour agree: with both flags
    // set the goal wins, as picture 1 in green.
    const std::uint32_t tint = unit.isGoal ? colors::green : unit.isLast ? colors::red : colors::purple;
    picture = &context.assets.newImage(group, AssetClass::Portraits, id, kMarkerIconSize, kMarkerIconSize);
    picture->setFillColor(hexColor(tint));
  } else {
    picture = &portraitOrObject(context, group, unit, kIconSize);
  }
  if (!notMask) mask(context, group, kPortraitMask, kIconMaskScale);
  // The mirroring lives in the group's xScale. A caller that resizes the icon has to keep the
  // sign, or a unit off the player's side turns round.
  if (!unit.playerSide) group.xScale = -1;
  if (unit.greyedOut) {
    picture->setFilter(platform::Filter(platform::FilterKind::Greyscale));
    picture->setFillColor(hexColor(colors::grey));
  }
  applyIllusion(context, group, *picture, unit);
  return group;
}

platform::Group& renderStatusPortrait(const PictureContext& context, platform::Group& parent,
                                      const PictureFacts& unit) {
  auto& group = parent.add<platform::Group>();
  platform::Image& picture = portraitOrObject(context, group, unit, kStatusSize);
  picture.strokeWidth = kStatusStroke;
  // The mask sits on the picture itself here, not on the group as in renderIcon() and
  // renderPortrait(), so a caller that changes the group's mask does not replace this one.
  mask(context, picture, kPortraitMask, kStatusMaskScale);
  applyIllusion(context, group, picture, unit);
  return group;
}

platform::Group& renderPortrait(const PictureContext& context, platform::Group& parent,
                                const PictureFacts& unit) {
  auto& group = parent.add<platform::Group>();
  // Only renderIcon() has a marker case; a charId of 0 is drawn here from its visualId like any
  // portrait.
  platform::Image& picture = portraitOrObject(context, group, unit, kPortraitSize);
  mask(context, group, kPortraitMask, kPortraitMaskScale);
  applyIllusion(context, group, picture, unit);
  return group;
}

platform::Group& renderFullCloseup(const PictureContext& context, platform::Group& parent,
                                   const PictureFacts& unit) {
  auto& group = parent.add<platform::Group>();
  auto& picture = context.assets.newImage(group, AssetClass::Profiles, unit.visualId,
                                          kCloseupWidth, kCloseupHeight);
  // The anchor moves by a third of the height's distance from 1: a height of 1 gives 0.5, 1.3
  // gives 0.4 and 0.7 gives 0.6.
  picture.anchorY = 0.5 - (unit.height - 1) / 3;
  applyIllusion(context, group, picture, unit);
  return group;
}

platform::Group& renderZoomPortrait(const PictureContext& context, platform::Group& parent,
                                    const PictureFacts& unit) {
  auto& group = parent.add<platform::Group>();
  auto& picture = context.assets.newImage(group, AssetClass::Characters, unit.visualId,
                                          kZoomWidth, kZoomHeight);
  bool standing = !isObject(unit);
  for (int id : kStandingObjects) standing = standing || unit.charId == id;
  // Standing pictures shift by half the height's distance from 1, so 1.2 gives 0.4 and 0.8 gives
  // 0.6. Objects outside kStandingObjects stay at 0.8 whatever their height.
  picture.anchorY = standing ? 0.5 - (unit.height - 1) / 2 : kObjectAnchorY;
  // The scale of 1 does not last: this mask needs different scales across and down, set below.
  mask(context, group, kZoomMask, 1);
  group.maskY = kZoomMaskY;
  group.maskScaleX = kZoomMaskScaleX;
  group.maskScaleY = kZoomMaskScaleY;
  applyIllusion(context, group, picture, unit);
  return group;
}

}  // namespace vostrel::battle
