/*
 * Draws one mission row as two separate groups, the words and the sweeping arrow, which the caller
 * hands to its scroll button. buildMissionRow fills the words group piece by piece from the
 * mission's JSON: ally or badge, name, crew line, fee and danger class. Fields that are missing or
 * of another type fall back to a default or leave their piece out. The coloured pulses are second
 * texts laid over grey ones by pulsingCopy, so position is settled on the grey text first. The x
 * and y constants are measured from the row's centre.
 */
#include "overlays/mission_lists/mission_select_row.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/mission_lists/list_looks.hpp"
#include "platform/display/text.hpp"
#include "ui/animations.hpp"
#include "ui/layout.hpp"
#include "util/util_format.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kRowHalfWidth = 225;
// Lies 10 inside the row's left edge at -225.
constexpr double kTextLeft = -215;
constexpr double kNameY = -6;
constexpr double kNameSize = 20;
constexpr double kSmallSize = 12;
constexpr double kLowerY = 13;  // the agents line and the ally line, under the name
constexpr double kGuestGap = 10;

constexpr double kNewX = -200;
constexpr double kNewY = -20;
constexpr double kNewTilt = -4;

constexpr double kAllyRight = 95;
constexpr double kFlagX = 60;
constexpr double kFlagY = -2;
constexpr double kFlagSide = 48;
constexpr double kFlagAlpha = 0.7;
constexpr double kFlagTilt = 5;

constexpr double kFeeRight = 155;
constexpr double kFeeSize = 10;
// 225 - 10 = 215, the mirror image of kTextLeft.
constexpr double kClassRight = kRowHalfWidth - 10;
constexpr double kDangerPulseAlpha = 0.5;
constexpr double kDangerPulseMs = 1000;

constexpr double kArrowWidth = 120;
constexpr double kArrowHeight = 50;
// -225 + 120 / 2 = -165, the centre of an arrow whose left edge touches the row's left edge.
constexpr double kArrowStartX = -kRowHalfWidth + kArrowWidth / 2;
constexpr double kArrowSweepMs = 2000;

// A field counts as set unless it is null or false, so an empty object does count.
bool isSet(const Json& value) { return !value.is_null() && value != false; }

// Integers are tested before numbers in general, because is_number holds for them too: the integer
// 7 gives "7" directly, while a floating-point value goes through util::idKey. Other types give an
// empty string.
std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number()) return util::idKey(value.get<double>());
  return {};
}

// A fraction is cut off towards zero, so 2.9 counts as 2; a missing or non-numeric danger counts
// as 0.
int dangerOf(const Json& mission) {
  const Json& danger = util::member(mission, "danger");
  return danger.is_number() ? static_cast<int>(std::trunc(danger.get<double>())) : 0;
}

platform::Text& rightAligned(platform::Group& parent, const std::string& words, double size,
                             std::uint32_t colour, double right, double y,
                             std::string_view font = fonts().text) {
  auto& text = parent.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(font), .fontSize = size,
      .align = platform::TextAlign::Right});
  text.setFillColor(hexColor(colour));
  // With the anchor at the right edge, x is where the text ends, and longer words grow to the
  // left.
  text.anchorX = 1;
  text.x = right;
  text.y = y;
  return text;
}

// Grey, with the danger's colour over it pulsing to half and back.
void dangerLabel(platform::Group& parent, platform::Tweens& tweens, const std::string& words,
                 double size, std::string_view font, double right, double y,
                 std::uint32_t dangerColour) {
  const platform::Text& grey = rightAligned(parent, words, size, colors::grey, right, y, font);
  // pulsingCopy does not take over the alignment, so it is set again on the copy. It matters for
  // the fee, whose text has two lines: without it the coloured lines could sit beside the grey
  // ones.
  pulsingCopy(tweens, grey, dangerColour, kDangerPulseAlpha, kDangerPulseMs)
      .setAlign(platform::TextAlign::Right);
}

void newBadgeTilted(platform::Group& parent, platform::Tweens& tweens) {
  platform::Text& badge = listLabel(parent, L(kNewBadgeText), kNameSize, colors::grey);
  badge.x = kNewX;
  badge.y = kNewY;
  badge.rotation = kNewTilt;
  // The copy starts out unrotated and needs the same tilt, or it would lie level across the tilted
  // badge.
  pulsingCopy(tweens, badge, colors::yellowDark, 0, kNewPulseMs).rotation = kNewTilt;
}

// Expects an ally with a location, since the flag's id and the city are read from it. Missions
// that came through orderMissions meet this, as isMissionListed drops allies without one.
void allyLooks(platform::Group& parent, assets::AssetManager& assets, const Json& ally) {
  const Json& location = util::member(ally, "location");
  auto& flag = assets.newImageRect(parent, assets::AssetClass::Flags,
                                   assets::AssetId(textOf(util::member(location, "code"))),
                                   kFlagSide, kFlagSide);
  flag.x = kFlagX;
  flag.y = kFlagY;
  flag.alpha = kFlagAlpha;
  flag.rotation = kFlagTilt;
  const std::string words = L(kAllyText, Json{{"name", util::member(ally, "name")},
                                              {"city", util::member(location, "city")}});
  rightAligned(parent, words, kSmallSize, colors::white, kAllyRight, kLowerY);
}

void crewLine(platform::Group& parent, const Json& mission) {
  const Json& size = util::member(mission, "teamSize");
  // A mission without a numeric teamSize shows the default of 4.
  const std::string count = size.is_number() ? textOf(size) : std::to_string(kDefaultTeamSize);
  platform::Text& agents = listLabel(parent, L(kAgentsText) + count, kSmallSize, colors::white);
  agents.x = kTextLeft;
  agents.y = kLowerY;
  const Json& guest = util::member(mission, "guest");
  if (!isSet(guest)) return;
  // The guest's name is looked up by a key built from its charId: 10 gives "Name:10".
  const std::string name = L("Name:" + textOf(util::member(guest, "charId")));
  platform::Text& guestLabel = listLabel(parent, L(kGuestText) + name, kSmallSize, colors::white);
  // Placed by the measured width of the agents text, which must be complete by then. If that text
  // is 60 wide, the guest starts at -215 + 60 + 10 = -145.
  guestLabel.x = agents.x + agents.measuredWidth() + kGuestGap;
  guestLabel.y = kLowerY;
}

platform::Group& sweepingArrow(platform::Group& parent, assets::AssetManager& assets,
                               platform::Tweens& tweens) {
  // The arrow gets a group of its own because the repeater animates the arrow's x; whoever places
  // the row can move the group without disturbing the sweep.
  auto& group = parent.add<platform::Group>();
  auto& arrow = assets.newImageRect(group, assets::AssetClass::Icons, kArrowId, kArrowWidth,
                                    kArrowHeight);
  arrow.x = kArrowStartX;
  arrow.setFillColor(hexColor(colors::purplePanel));
  arrow.blendMode = platform::BlendMode::Add;
  // Starts invisible at the left, and the repeater raises alpha to 1 while x grows by the layout's
  // content width, so the arrow fades in as it travels.
  arrow.alpha = 0;
  ui::makeRepeater(tweens, arrow,
                   {{platform::Property::X, kArrowStartX + ui::kLayoutContentWidth},
                    {platform::Property::Alpha, 1}},
                   {.time = kArrowSweepMs});
  return group;
}

}  // namespace

MissionRowParts buildMissionRow(platform::Group& parent, assets::AssetManager& assets,
                                platform::Tweens& tweens, const Json& mission) {
  MissionRowParts parts;
  parts.arrow = &sweepingArrow(parent, assets, tweens);
  auto& words = parent.add<platform::Group>();
  parts.words = &words;

  const Json& ally = util::member(mission, "ally");
  if (isSet(ally)) allyLooks(words, assets, ally);
  // The mission itself is passed along as the values for the text, so a name can draw on the
  // mission's own fields.
  platform::Text& name =
      listLabel(words, L(textOf(util::member(mission, "name")), mission), kNameSize, colors::white);
  name.x = kTextLeft;
  name.y = kNameY;
  // An ally takes precedence over the badge: a new mission that defends an ally shows the flag and
  // no "New!".
  if (!isSet(ally) && isSet(util::member(mission, "new"))) newBadgeTilted(words, tweens);
  crewLine(words, mission);

  const int danger = dangerOf(mission);
  // One colour serves both pulsing labels, so fee and class show the same danger.
  const std::uint32_t dangerColour = colors::get(C::ALERT_LEVEL::COLOR(danger));
  const Json& cost = util::member(mission, "cost");
  // The test is on the type, not the amount: a cost of 0 still gets its fee label, and a mission
  // without a cost gets none.
  if (cost.is_number()) {
    dangerLabel(words, tweens, L(kFeeText) + util::formatCash(cost.get<double>()), kFeeSize,
                fonts().text, kFeeRight, 0, dangerColour);
  }
  const std::string alert = L(kClassText, Json{{"alert", L(C::ALERT_LEVEL::TEXT(danger))}});
  dangerLabel(words, tweens, alert, kSmallSize, fonts().calculator, kClassRight, 0, dangerColour);
  return parts;
}

}  // namespace vostrel::overlays
