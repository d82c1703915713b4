/*
 * Turns an item record into the display objects of one list row, in a left and a right group
 * placed by the constants below. buildItemRow takes its wording from the line functions and its
 * colour from rarityColour, and returns pointers to the parts it made. Those pointers own nothing
 * and hold only as long as the display objects do. Two animations outlast the call: the blink of
 * the equipped word, and the description and stats taking turns, driven by the tweens and timers
 * passed in.
 */
#include "overlays/shed/item_row.hpp"

#include <cmath>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/shed/shed_units.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"
#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using platform::TextAlign;

constexpr const char* kStar = "★";
constexpr double kFrameSide = 44;
constexpr double kPictureSide = 36;
constexpr double kFrameX = -200;
constexpr double kTextLeft = -172;
constexpr double kNameSize = 12;
constexpr double kNameY = -13;
constexpr double kSlotSize = 8;
constexpr double kSlotY = 1;
constexpr double kStarSize = 8;
constexpr double kStarY = 12;
constexpr double kSizeRight = 138;  // where the size line ends
constexpr double kSizeY = -16;
constexpr double kSizeSize = 9;
constexpr double kInfoLeft = -50;
// Counted from kInfoLeft, this puts the right edge of the description at 140, about where the size
// line ends.
constexpr double kInfoWidth = 190;
constexpr double kInfoY = 4;
constexpr double kInfoSize = 7;
// With kInfoY at 4 the lines stand at -1 and 9, on either side of the description's own y.
constexpr double kStatGap = 5;  // each stat line this far from the middle of the two
constexpr double kLabelX = 160;
constexpr double kLabelWidth = 60;
constexpr double kLabelSize = 11;
constexpr double kPortraitX = 208;
constexpr double kPortraitSide = 26;
constexpr double kPortraitFrame = 30;
constexpr double kPortraitRadius = 5;
constexpr double kTagWidth = 44;
constexpr double kTagHeight = 11;
constexpr double kTagSize = 9;
constexpr double kTagBarAlpha = 0.7;

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The
// stat formats use %d, which needs an integer.
int whole(double value) { return static_cast<int>(std::lround(value)); }

// The anchor follows the alignment, so x means the left edge, the right edge or the centre of the
// text. A caller that changes align must therefore change x as well.
platform::Text& addText(platform::Group& into, const std::string& words, double size, double x,
                        double y, std::uint32_t colour, TextAlign align = TextAlign::Left,
                        double width = 0) {
  auto& text = into.add<platform::Text>(platform::TextOptions{.text = words,
                                                              .font = std::string(fonts().text),
                                                              .fontSize = size,
                                                              .width = width,
                                                              .align = align});
  text.anchorX = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 1 : 0.5;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colour));
  return text;
}

// The frame is added first so that the portrait lies on top of it, with 2 units of frame showing
// on each side. The portrait is what the caller gets back, not the frame.
platform::DisplayObject& wearerPortrait(const ItemRowUses& uses, platform::Group& into,
                                        int wearer) {
  auto& frame = into.add<platform::RoundedRect>(kPortraitFrame, kPortraitFrame, kPortraitRadius);
  frame.x = kPortraitX;
  frame.setFillColor(hexColor(colors::black, 0.6));
  frame.strokeWidth = 1;
  frame.setStrokeColor(hexColor(colors::white, 0.8));
  auto& portrait = uses.assets.newImageRect(into, assets::AssetClass::Portraits,
                                            std::to_string(wearer), kPortraitSide, kPortraitSide);
  portrait.x = kPortraitX;
  return portrait;
}

}  // namespace

platform::Text& equippedTag(const ItemRowUses& uses, platform::Group& into, double x, double y) {
  auto& tag = into.add<platform::Group>();
  tag.x = x;
  tag.y = y;
  auto& bar = tag.add<platform::Rect>(kTagWidth, kTagHeight);
  bar.setFillColor(hexColor(colors::white, kTagBarAlpha));
  const std::string word = L(kEquippedTag);
  // The grey copy has the same place and size as the red word and is added before it. When the red
  // one fades out, the grey one shows through, so the tag stays readable during the whole blink.
  addText(tag, word, kTagSize, 0, 0, colors::grey, TextAlign::Center);
  platform::Text& red = addText(tag, word, kTagSize, 0, 0, colors::red, TextAlign::Center);
  ui::makeRepeater(uses.tweens, red, {{platform::Property::Alpha, 0}},
                   {.time = kEquippedBlinkMs, .easing = platform::easing::continuousLoop});
  return red;
}

std::string itemSizeLine(const ItemRecord& item, bool showPrice, bool metric) {
  std::string line;
  if (showPrice)
    line = L("price:%(price)s", Json{{"price", util::formatCash(static_cast<double>(item.price))}});
  const double shown = metric ? item.size * kMetricAreaPerUnit : item.size;
  return line + L(" size:%(size)4.1f ", Json{{"size", shown}}) +
         (metric ? kSquareMetres : kSquareFeet);
}

std::string rarityStars(int rarity) { return xstring::repeat(kStar, rarity); }

std::string itemSlotLine(const ItemRecord& item) {
  return L("slot: %(slotText)s", Json{{"slotText", item.slotText}});
}

// The formats print a sign and pad to a width: an attack of 12.6 reads +13 and one of -3 reads -3
// after a space. The range goes in as text, because its place in the format is a %s.
std::string firstStatLine(const ItemRecord& item) {
  return L(kFirstStatLine, Json{{"attack", whole(item.attack)},
                                {"health", whole(item.health)},
                                {"movement", whole(item.movement)},
                                {"lethal", whole(item.lethalBonus)},
                                {"range", util::numberText(item.range)}});
}

std::string secondStatLine(const ItemRecord& item) {
  return L(kSecondStatLine, Json{{"defense", whole(item.defense)},
                                 {"speed", whole(item.speed)},
                                 {"minigameTime", item.minigameTime},
                                 {"piercing", whole(item.piercingBonus)},
                                 {"supportRange", util::numberText(item.supportRange)}});
}

std::uint32_t rarityColour(const ItemRecord& item) {
  for (const auto& entry : colors::kPalette) {
    if (entry.key == item.rarityColor) return entry.value;
  }
  return colors::white;
}

ItemRowParts buildItemRow(const ItemRowUses& uses, platform::Group& into, const ItemRecord& item,
                          const ItemRowOptions& options) {
  ItemRowParts parts;
  auto& left = into.add<platform::Group>();
  parts.left = &left;
  auto& frame = uses.assets.newImageRect(left, assets::AssetClass::ItemFrames,
                                         std::to_string(item.rarity), kFrameSide, kFrameSide);
  frame.x = kFrameX;
  auto& picture = uses.assets.newImageRect(left, assets::AssetClass::Items,
                                           std::to_string(item.image), kPictureSide, kPictureSide);
  picture.x = kFrameX;
  // One condition governs both the tag here and the portrait at the end, so they appear together,
  // and charId is read only when it holds a value.
  const bool worn = options.showWearer && item.charId.has_value();
  // Added after the frame and the picture so that it lies across them.
  if (worn) parts.equippedWord = &equippedTag(uses, left, kFrameX, 0);
  const std::uint32_t colour = rarityColour(item);
  // An empty prefix is not looked up at all.
  const std::string prefix = options.namePrefix.empty() ? "" : L(options.namePrefix);
  // The name is handed over as a value for the format, not as the text to look up, so a percent
  // sign in a name is not taken for a placeholder. The description below is treated the same way.
  parts.name = &addText(left, prefix + L("%(name)s", Json{{"name", item.name}}), kNameSize,
                        kTextLeft, kNameY, colour);
  addText(left, itemSlotLine(item), kSlotSize, kTextLeft, kSlotY, colour);
  addText(left, rarityStars(item.rarity), kStarSize, kTextLeft, kStarY, colour);

  auto& right = into.add<platform::Group>();
  parts.right = &right;
  if (options.showSize) {
    parts.sizeLine = &addText(right, itemSizeLine(item, options.showPrice, options.metric),
                              kSizeSize, kSizeRight, kSizeY, colors::white, TextAlign::Right);
  }
  auto& description = addText(right, L("%(description)s", Json{{"description", item.description}}),
                              kInfoSize, kInfoLeft, kInfoY, colors::white, TextAlign::Left,
                              kInfoWidth);
  parts.description = &description;
  // A group of their own lets the two stat lines fade as one object against the description.
  auto& stats = right.add<platform::Group>();
  parts.stats = &stats;
  addText(stats, firstStatLine(item), kInfoSize, kInfoLeft, kInfoY - kStatGap, colors::white);
  addText(stats, secondStatLine(item), kInfoSize, kInfoLeft, kInfoY + kStatGap, colors::white);
  // The stats share the description's space, so they start invisible; otherwise both would be
  // readable over each other until the first turn.
  stats.alpha = 0;
  ui::pingPong(uses.tweens, uses.timers, description, stats, options.descriptionTurnMs);

  if (!options.label.text.empty()) {
    // Centred on kLabelX, unlike the size line, whose x is its right edge.
    parts.label = &addText(right, L(options.label.text), kLabelSize, kLabelX, 0,
                           options.label.colour, TextAlign::Center, kLabelWidth);
  }
  if (worn) parts.portrait = &wearerPortrait(uses, right, *item.charId);
  return parts;
}

}  // namespace vostrel::overlays
