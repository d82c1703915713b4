/*
 * Copies what the presentation needs from a live unit into a plain value, and schedules delayed
 * steps on the effects' timers. The unit is read at the moment of the call, so later changes to it
 * do not reach the snapshot. The delayed steps are tied to the look owner, not to a unit.
 */
#include "battle/view/turn_view_context.hpp"

#include <utility>

#include "battle/units/character.hpp"
#include "battle/units/status_names.hpp"

namespace vostrel::battle {
namespace {

constexpr double kDefaultHeight = 1;
constexpr const char* kEscapeMessage = "message";

std::string escapeMessageOf(const Character& unit) {
  // A missing record, a missing message and a message that is not text all give "", which makes
  // retireText use the common line.
  const StatusMap::Record* escape = unit.getData(Status::Escape);
  if (!escape) return {};
  const platform::Json message = escape->value(kEscapeMessage, platform::Json());
  return message.is_string() ? message.get<std::string>() : std::string();
}

}  // namespace

PresentedUnit presentedUnit(const Character& unit) {
  const UnitState& s = unit.state();
  // The stat may hold something other than a number; the picture then gets height 1.
  const StatValue height = unit.getStat("height", kDefaultHeight);
  return PresentedUnit{
      .id = unit.getId(),
      .picture = PictureFacts{.charId = s.charId,
                              .visualId = s.visualId,
                              .height = height.value.is_number() ? height.number() : kDefaultHeight,
                              .playerSide = unit.isPlayer(),
                              .illusion = unit.is(Status::Illusion),
                              .greyedOut = unit.isKO()},
      .hero = unit.isHero(),
      .object = unit.isObject(),
      .civilian = unit.isCivilian(),
      .illusion = unit.is(Status::Illusion),
      .wave = unit.isWave(),
      .name = s.name,
      .escapeMessage = escapeMessageOf(unit),
      .cell = unit.getCell()};
}

void afterMs(const TurnViewContext& context, double ms, Completion done) {
  context.effects.runtime().timers().start(
      ms, [done = std::move(done)](const platform::TimerEvent&) { done(); }, 1,
      context.owner.watch());
}

}  // namespace vostrel::battle
