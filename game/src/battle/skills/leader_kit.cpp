/*
 * Plays any V-Skill from a `LeaderCourse`, which supplies the texts, cues, flashes and treatment,
 * while the order of steps is fixed here. Registration wraps a course builder in a table entry;
 * calling the entry builds the course and starts a chain of completions from zoom to name to
 * treatment to pause. The run and the course are shared by these callbacks, which keeps both alive
 * until the last has finished.
 */
#include "battle/skills/leader_kit.hpp"

#include <set>
#include <utility>

#include "battle/skills/skill_spec.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills::leader {

namespace {

constexpr int kPairFlashMs = 100;
constexpr int kPairGapMs = 50;

void zoomOut(const Run& run, Completion done) {
  if (!run->view) return done();
  run->view->zoomOut(std::move(done));
}

// All flashes are handed over at once, each with its own delay, and none is waited on; the
// treatment starts alongside them.
void flash(const Run& run, const std::vector<Flash>& flashes) {
  for (const Flash& f : flashes) {
    FlashCue cue;
    cue.ms = f.ms;
    cue.color = f.color;
    cue.delayMs = f.atMs;
    run->presenter->screenFlash(cue, {});
  }
}

}  // namespace

platform::Json leaderSpec(int filter) {
  SkillSpec spec;
  spec.target = C::EFFECTS::TARGET::ALL;
  spec.filter = filter;
  spec.reach = C::EFFECTS::REACH::ANY;
  spec.isStaged = true;
  return spec.toJson();
}

std::vector<Flash> flashPair(const std::string& first, const std::string& second) {
  return {{first, kPairFlashMs, 0}, {second, kPairFlashMs, kPairGapMs}};
}

// Null entries are dropped too. Ids 3, 1, 3 come out as 3, 1.
std::vector<Character*> uniqueById(const std::vector<Character*>& list) {
  std::vector<Character*> out;
  std::set<int> seen;
  for (Character* unit : list) {
    if (unit && seen.insert(unit->getId()).second) out.push_back(unit);
  }
  return out;
}

// The count is set before the first call, so targets that complete immediately cannot bring it to
// zero early. `each` must run its completion exactly once per target; a missed one leaves `done`
// uncalled.
void forEachTogether(const std::vector<Character*>& targets,
                     const std::function<void(Character& target, Completion done)>& each,
                     Completion done) {
  if (targets.empty()) return done();
  auto left = std::make_shared<std::size_t>(targets.size());
  for (Character* target : targets) {
    each(*target, [left, done] {
      if (--*left == 0) done();
    });
  }
}

StatusDone whenMade(Completion done) {
  return [done](auto) { done(); };
}

void playLeaderSkill(const LeaderSkillServices& services, const SkillCall& call,
                     const LeaderCourse& course, Completion done) {
  auto run = std::make_shared<LeaderRun>(LeaderRun{&services.presenter, services.view, &call.source,
                                                   uniqueById(call.targets), &call.results});
  // Copied because the caller's course may be a temporary, as in `registerLeaderSkill`, while the
  // callbacks can run after this function returns.
  auto plan = std::make_shared<const LeaderCourse>(course);
  zoomOut(run, [run, plan, done] {
    UnitPresenter& presenter = *run->presenter;
    presenter.playSound(plan->cue, {});
    const std::optional<int> channel =
        plan->loopDuringName ? std::optional<int>(presenter.playLoop(*plan->loopDuringName))
                             : std::nullopt;
    presenter.displayBanner(run->user->getId(), {plan->name, plan->color},
                            [run, plan, channel, done] {
                              UnitPresenter& p = *run->presenter;
                              if (channel) p.stopSound(*channel);
                              // With no targets the cue and the name have still played, but the
                              // flashes, treatment and closing pause are skipped.
                              if (run->targets.empty()) return done();
                              if (plan->liftsStage) p.closeStage(run->user->getId(), {});
                              flash(run, plan->flashes);
                              plan->treat(run, [run, plan, done] {
                                if (plan->closingMs <= 0) return done();
                                run->presenter->pause(plan->closingMs, done);
                              });
                            });
  });
}

void registerLeaderSkill(SkillTable& table, const LeaderSkillServices& services, int id, int filter,
                         CourseOf course) {
  // The entry copies `services`, which fixes the view pointer at registration. A change of view
  // after that has to happen behind the pointer, as `LeaderSkillViewSlot` does.
  util::registerOnce(
      table, id,
      SkillEntry{leaderSpec(filter), [services, course](SkillCall& call, Completion done) {
                   playLeaderSkill(services, call, course(), std::move(done));
                 }});
}

}  // namespace vostrel::battle::skills::leader
