#pragma once
// The team the confirmation shows, worked out from the team it starts with and the mission's
// forced leader and guest: the leader takes slot 1 and the guest slot 2 (both locked), a
// member the player does not own is lent at a level worked out from the others, the list is
// cut to the mission's team size and padded to four slots. It draws nothing.
//
// The mission's `leader` and `guest` records are written in place (`level`, `hadNoLevel`,
// `skillRanks`): they travel in the start request, and a level this worked out (hadNoLevel) is
// worked out again on every rebuild, while a level the mission gave stays.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/game.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr std::size_t kTeamSlotCount = 4;
inline constexpr int kDefaultTeamSize = 4;

struct TeamSetup {
  std::vector<TeamSlot> team;    // four slots, slot 1 the leader; nullopt for an empty slot
  std::vector<int> currentTeam;  // the charId of each slot within the team size, 0 when empty
  std::set<int> exclude;         // the forced leader's and the guest's ids
  std::set<int> swaps;           // every id standing in a slot within the team size (0 too)
  int teamSize = kDefaultTeamSize;  // the mission's, 4 when absent, at least 1; 4 for the ghost team
  int rating = 0;                   // teamRating of the four slots
};

// The mission's team size: its `teamSize` (rounded down), 4 when absent or not a number, at
// least 1 and at most the four slots the screen has.
int teamSizeOf(const platform::Json& mission);

// Sum over the occupied slots of level + 3 × (the first three skill ranks, -1 counting -1).
int teamRating(const std::vector<TeamSlot>& team);

// The skill ranks a lent member gets by level: above 20 {3, 2, 1, -1, -1}, 11 to 20
// {2, 2, -1, -1, -1}, else {1, 1, -1, -1, -1}.
std::array<int, 5> lentSkillRanks(int level);

// The rules over `start` (the Game's getTeam / getGhostTeam of currentTeam). `mission` is
// null when the ghost team is edited (no leader, no guest, team size 4); otherwise its
// `leader` and `guest` records are written as said above.
TeamSetup applyTeamRules(std::vector<TeamSlot> start, platform::Json* mission, const Game& game);

}  // namespace vostrel::overlays
