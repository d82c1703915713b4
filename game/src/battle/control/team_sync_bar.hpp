#pragma once
// The team-sync bar's rules beside the gauge: where its value starts, and what its touches
// do. The label and the left end call the V-Skill of the hero awaiting its command while the
// bar is full; below full the left end lets the touch through to what lies under it. One
// request at a time: the gauge's pending mark holds it until the answer.
#include <optional>

#include "battle/control/team_sync.hpp"
#include "battle/control/team_sync_flow.hpp"
#include "battle/units/action_records.hpp"
#include "model/mission_scene.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::battle {

class Character;

// The bar's first value: the scene's starting team sync, or in a developer build whose build
// info sets `devTeamSync`, that number (100 when it is set to anything but a number).
double startTeamSync(double sceneValue, const platform::Json& devTeamSync, bool developerBuild);

// What the bar asks of the battle scene.
class TeamSyncBarHost {
 public:
  virtual ~TeamSyncBarHost() = default;
  // The hero whose command the game waits for (its endAction installed); none otherwise.
  virtual Character* waitingHero() const = 0;
  virtual void askLeaderSkill(Character& hero, TeamSyncDone done) = 0;
  virtual void updateGrid() = 0;
  virtual void endAction(Character& unit, std::optional<BoardCell> move, ActionInfo action) = 0;
};

enum class BarPart {
  Label,    // the percentage, or "USE"
  LeftEnd,  // the small touch area at the bar's left end
  Body,     // the rest, where the mask is opaque: the tool tip
};

// What a press on a part shows.
struct BarPress {
  bool taken = false;         // false: the touch goes on to what lies below
  bool enlargeLabel = false;  // the label at 1.3 until the finger lifts or leaves
  bool clickSound = false;
  bool tooltip = false;
};

class TeamSyncBar {
 public:
  static constexpr const char* kVSkillAction = "v-skill";
  static constexpr double kPressedLabelScale = 1.3;

  TeamSyncBar(TeamSync& gauge, TeamSyncBarHost& host) : gauge_(gauge), host_(host) {}
  TeamSyncBar(const TeamSyncBar&) = delete;
  TeamSyncBar& operator=(const TeamSyncBar&) = delete;

  BarPress press(BarPart part) const;
  // The finger lifted on the part: on a full bar's label or left end, the V-Skill request of
  // the waiting hero, unless one is pending. The answer clears the mark; a chosen skill ends
  // the hero's turn with a "v-skill" action on its own cell, an empty answer leaves the turn
  // waiting for another command.
  void release(BarPart part);

 private:
  void answered(platform::Ref<Character> hero, const TeamSyncReply& reply);

  TeamSync& gauge_;
  TeamSyncBarHost& host_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::battle
