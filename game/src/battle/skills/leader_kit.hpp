#pragma once
// The course every V-Skill shares: its targets once each, the zoom out, its cue and name, the
// stage lifted, the screen flashes, the treatment of every target and the closing pause.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/leader_skills.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle::skills::leader {

// The spec all V-Skills share: every unit on the board of these sides, no sight needed, on
// the darkened stage.
platform::Json leaderSpec(int filter);

// The run's parts, kept past the call: the units and the results outlive the action's skills.
struct LeaderRun {
  UnitPresenter* presenter;
  LeaderSkillView* view;
  Character* user;
  std::vector<Character*> targets;  // each unit once, in the list's order
  ActionResults* results;

  // Whether the target is on the user's side (the user itself always is).
  bool allied(const Character& target) const { return user->isAlly(target); }
  // A timed buff's turns: longer on the user, who spends one of them on the present turn.
  int turns(const Character& target, int onUser, int onOthers) const {
    return &target == user ? onUser : onOthers;
  }
};
using Run = std::shared_ptr<LeaderRun>;

// A full-screen flash of `ms` in the colour, `atMs` after the flashes start.
struct Flash {
  std::string color;
  int ms = 0;
  int atMs = 0;
};
// The common pair: a 100 ms flash in `first` at once and one in `second` 50 ms later.
std::vector<Flash> flashPair(const std::string& first, const std::string& second);

// Treats every target; `treated` runs once the last of them has been treated.
using Treatment = std::function<void(const Run& run, Completion treated)>;

struct LeaderCourse {
  std::string name;                           // shown large over the user
  std::string color;                          // of the name
  std::string cue;                            // played once the view has zoomed out
  std::optional<std::string> loopDuringName;  // a cue repeated while the name shows
  bool liftsStage = true;  // false: the darkening stays until the pipeline closes the stage
  std::vector<Flash> flashes;
  Treatment treat;
  int closingMs = 0;  // from the last target's treatment to the completion
};

// Runs the course on the call's targets; `done` once, also when there are none.
void playLeaderSkill(const LeaderSkillServices& services, const SkillCall& call,
                     const LeaderCourse& course, Completion done);

// Registers the entry of that course, rebuilt for every call from the call's own units.
using CourseOf = LeaderCourse (*)();
void registerLeaderSkill(SkillTable& table, const LeaderSkillServices& services, int id, int filter,
                         CourseOf course);

// The list with each unit once, the first of each id kept in its place.
std::vector<Character*> uniqueById(const std::vector<Character*>& list);

// Calls `each` on every target with its own completion; `done` once all have completed.
void forEachTogether(const std::vector<Character*>& targets,
                     const std::function<void(Character& target, Completion done)>& each,
                     Completion done);

// A status make whose report is dropped.
StatusDone whenMade(Completion done);

}  // namespace vostrel::battle::skills::leader
