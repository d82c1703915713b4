/*
 * Decides what a press on the bar shows and, on release over a full gauge, asks the host for the
 * waiting hero's V-Skill. The gauge's pending mark goes up just before the request and comes down
 * with the answer, so a release in between does nothing. A chosen skill then ends the hero's turn
 * through the host.
 */
#include "battle/control/team_sync_bar.hpp"

#include <utility>

#include "battle/units/character.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

double startTeamSync(double sceneValue, const platform::Json& devTeamSync, bool developerBuild) {
  // Null and false both mean unset; true counts as set and, being no number, gives 100.
  const bool set = !devTeamSync.is_null() && devTeamSync != false;
  if (!developerBuild || !set) return sceneValue;
  if (devTeamSync.is_number()) return devTeamSync.get<double>();
  platform::log("WARN", "devTeamSync is not a number, the bar starts full: " + devTeamSync.dump());
  return TeamSync::kMax;
}

BarPress TeamSyncBar::press(BarPart part) const {
  if (part == BarPart::Body) return {.taken = true, .tooltip = true};
  if (!gauge_.isMax()) {
    // Below full the label still answers a press, so it clicks, but calls nothing.
    if (part == BarPart::Label) return {.taken = true, .clickSound = true};
    return {};
  }
  return {.taken = true, .enlargeLabel = true, .clickSound = part == BarPart::Label};
}

void TeamSyncBar::release(BarPart part) {
  if (part == BarPart::Body || !gauge_.isMax()) return;
  Character* hero = host_.waitingHero();
  if (!hero) return;  // no hero awaits its command: nothing to call the V-Skill for
  // Marked only once a hero is found: a mark without a request would have no answer to clear it.
  if (!gauge_.markPending()) return;
  host_.askLeaderSkill(*hero, [this, alive = lifetime_.watch(),
                               unit = platform::Ref<Character>(*hero)](TeamSyncReply reply) {
    if (alive.alive()) answered(unit, reply);
  });
}

void TeamSyncBar::answered(platform::Ref<Character> hero, const TeamSyncReply& reply) {
  // Cleared before the early return, so that a refused offer or a vanished unit still leaves the
  // bar open to another request.
  gauge_.clearPending();
  Character* unit = hero.get();
  if (!reply.leaderSkill || !unit) return;
  std::optional<BoardCell> move;
  if (const auto cell = unit->getCell()) move = BoardCell{cell->x, cell->y};
  ActionInfo action;
  action.action = kVSkillAction;
  action.source = unit;
  action.target = unit;
  action.skill = skillRefFromTemplate(*reply.leaderSkill);
  host_.updateGrid();
  host_.endAction(*unit, move, std::move(action));
}

}  // namespace vostrel::battle
