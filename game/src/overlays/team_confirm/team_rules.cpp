/*
 * Rearranges a starting team to fit a mission and derives from the result what the screen needs.
 * The forced leader is placed before the guest, because placing the leader can move a member into
 * slot 2 and the guest's level is averaged over the team as it then stands. Just after that is the
 * list cut to the team size, so members pushed down by the two may drop off its end. The ids, the
 * slot numbers and the rating are then read from the cut list.
 */
#include "overlays/team_confirm/team_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::size_t kLeaderSlot = 0;
constexpr std::size_t kGuestSlot = 1;
constexpr int kSeniorLentLevel = 20;  // above it a lent member gets the best ranks
constexpr int kMiddleLentLevel = 10;  // above it, the middle ones
constexpr std::size_t kRatedSkillCount = 3;
constexpr int kSkillRankWeight = 3;
constexpr int kLowestLevel = 1;
constexpr int kGuestLevelsBelowTeam = 1;

// 0 stands for an empty slot, which is why the ids handled below have to be above 0.
int idOf(const TeamSlot& slot) { return slot ? slot->charId : 0; }

// Closes the gap, so later members move up a slot. An id of 0 would take out the empty slots too.
void removeId(std::vector<TeamSlot>& list, int charId) {
  std::erase_if(list, [charId](const TeamSlot& slot) { return idOf(slot) == charId; });
}

// The id in that slot, 0 when it is empty or beyond the list.
int idAt(const std::vector<TeamSlot>& list, std::size_t slot) {
  return slot < list.size() ? idOf(list[slot]) : 0;
}

// Used before an insert at the same slot, so the newcomer fills the gap instead of pushing the
// rest down: inserting 5 second in 7, empty, 9 gives 7, 5, 9.
void eraseSlotWhenEmpty(std::vector<TeamSlot>& list, std::size_t slot) {
  if (slot < list.size() && !list[slot])
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(slot));
}

// A list that is too short is first padded with empty slots, so a guest joining an empty team
// still lands second.
void insertAt(std::vector<TeamSlot>& list, std::size_t slot, CharacterRecord member) {
  if (list.size() < slot) list.resize(slot);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(slot), std::move(member));
}

// The mission's `leader` or `guest` record when it names a character; null otherwise.
Json* lentRecord(Json* mission, const char* key) {
  if (mission == nullptr || !mission->is_object()) return nullptr;
  const auto record = mission->find(key);
  if (record == mission->end() || !record->is_object()) return nullptr;
  const auto charId = record->find("charId");
  if (charId == record->end() || !charId->is_number_integer() || charId->get<int>() <= 0)
    return nullptr;
  // Points into the mission itself, so what lend writes reaches the mission's record.
  return &*record;
}

int recordId(const Json& record) { return record.at("charId").get<int>(); }

// A level the mission gave, as opposed to none or one worked out at an earlier build.
bool hasGivenLevel(const Json& record) {
  const auto workedOut = record.find("hadNoLevel");
  // A level with this mark is ignored even though it is there, or the first worked-out level would
  // stick when the team changes.
  if (workedOut != record.end() && workedOut->is_boolean() && workedOut->get<bool>()) return false;
  const auto level = record.find("level");
  return level != record.end() && level->is_number_integer() && level->get<int>() >= kLowestLevel;
}

// The floor of the members' average level less `below`, at least 1; 1 with no member.
int averageLevel(const std::vector<TeamSlot>& list, int below) {
  long long sum = 0;
  long long count = 0;
  for (const TeamSlot& member : list) {
    if (!member) continue;
    sum += member->level;
    ++count;
  }
  if (count == 0) return kLowestLevel;
  // Levels 12, 9 and 10 add up to 31, so the average is 10, and with 1 below it is 9.
  return std::max(kLowestLevel, static_cast<int>(sum / count) - below);
}

// A member the player does not own, lent at the mission's level or at `workedOutLevel`. The
// record keeps what was worked out, so that it travels in the start request and is worked out
// again at the next build.
CharacterRecord lend(Json& record, const Game& game, int workedOutLevel) {
  if (!hasGivenLevel(record)) {
    record["hadNoLevel"] = true;
    record["level"] = workedOutLevel;
  }
  // Written for a given level as well, replacing any ranks the record had.
  record["skillRanks"] = lentSkillRanks(record["level"].get<int>());
  CharacterBase base = CharacterBase::fromStored(record);
  base.isGuest = true;
  CharacterRecord member = game.makeCharacter(base);
  member.isGuest = true;
  return member;
}

// With 5, 7, empty, 9 and forced leader 7, the list goes to 7, empty, 9, then to empty, 9 and,
// with 7 put first, to 7, empty, 9; the old leader 5 then fills the gap, giving 7, 5, 9.
void applyForcedLeader(std::vector<TeamSlot>& list, Json& record, const Game& game,
                       std::set<int>& exclude) {
  const int leaderId = recordId(record);
  exclude.insert(leaderId);
  const TeamSlot oldLeader = list.empty() ? TeamSlot{} : list[kLeaderSlot];
  // Taken out before the average is worked out, so the old leader's level does not count towards a
  // lent leader's.
  if (oldLeader) removeId(list, oldLeader->charId);

  CharacterRecord leader;
  if (const std::optional<CharacterBase> owned = game.getCharacter(leaderId))
    leader = game.makeCharacter(*owned);
  else
    leader = lend(record, game, averageLevel(list, 0));
  leader.isLocked = true;

  removeId(list, leaderId);
  // An empty first slot was not removed with an old leader, so it goes here; otherwise it would
  // end up second.
  if (!oldLeader && !list.empty()) list.erase(list.begin());
  insertAt(list, kLeaderSlot, std::move(leader));

  // The leader it pushed out stays in the team, second.
  if (oldLeader && oldLeader->charId != leaderId) {
    eraseSlotWhenEmpty(list, kGuestSlot);
    insertAt(list, kGuestSlot, *oldLeader);
  }
}

// A guest already in the team is reused with its record and just moved; otherwise the player's own
// character is taken, and failing that one is lent.
void applyGuest(std::vector<TeamSlot>& list, Json& record, const Game& game,
                std::set<int>& exclude) {
  const int guestId = recordId(record);
  exclude.insert(guestId);

  std::optional<CharacterRecord> guest;
  for (const TeamSlot& member : list) {
    if (idOf(member) == guestId) guest = member;
  }
  if (!guest) {
    if (const std::optional<CharacterBase> owned = game.getCharacter(guestId))
      guest = game.makeCharacter(*owned);
    else
      guest = lend(record, game, averageLevel(list, kGuestLevelsBelowTeam));
  }

  // A guest already second stays put. Anywhere else it is removed first, so that it does not stand
  // in the team twice.
  if (idAt(list, kGuestSlot) != guestId) {
    removeId(list, guestId);
    eraseSlotWhenEmpty(list, kGuestSlot);
    insertAt(list, kGuestSlot, std::move(*guest));
  }
  // The slot is filled on both paths, so it can be read without a check.
  list[kGuestSlot]->isLocked = true;
}

}  // namespace

int teamSizeOf(const Json& mission) {
  if (!mission.is_object()) return kDefaultTeamSize;
  const auto size = mission.find("teamSize");
  if (size == mission.end() || !size->is_number()) return kDefaultTeamSize;
  const double value = size->get<double>();
  if (!std::isfinite(value)) return kDefaultTeamSize;
  const double largest = static_cast<double>(kTeamSlotCount);
  // 2.9 gives 2, 0 gives 1 and 7 gives 4. Clamping comes before the cast, so a huge value can't
  // overflow the int.
  return static_cast<int>(std::clamp(std::floor(value), 1.0, largest));
}

int teamRating(const std::vector<TeamSlot>& team) {
  int rating = 0;
  const std::size_t shown = std::min(team.size(), kTeamSlotCount);
  for (std::size_t slot = 0; slot < shown; ++slot) {
    const TeamSlot& member = team[slot];
    if (!member) continue;
    int ranks = 0;
    for (std::size_t skill = 0; skill < kRatedSkillCount; ++skill) ranks += member->skillRanks[skill];
    // A member of level 12 with ranks 2, 2, -1 adds 12 + 3 × 3 = 21.
    rating += member->level + kSkillRankWeight * ranks;
  }
  return rating;
}

std::array<int, 5> lentSkillRanks(int level) {
  if (level > kSeniorLentLevel) return {3, 2, 1, -1, -1};
  if (level > kMiddleLentLevel) return {2, 2, -1, -1, -1};
  return {1, 1, -1, -1, -1};
}

TeamSetup applyTeamRules(std::vector<TeamSlot> start, Json* mission, const Game& game) {
  TeamSetup setup;
  std::vector<TeamSlot>& list = start;
  if (mission != nullptr) {
    setup.teamSize = teamSizeOf(*mission);
    if (Json* leader = lentRecord(mission, "leader"))
      applyForcedLeader(list, *leader, game, setup.exclude);
    if (Json* guest = lentRecord(mission, "guest")) applyGuest(list, *guest, game, setup.exclude);
  }

  const auto size = static_cast<std::size_t>(setup.teamSize);
  // With 7, 5, 9, 3 and a guest 4 the list is now 7, 4, 5, 9, 3, and a team size of 4 drops 3.
  if (list.size() > size) list.resize(size);
  for (std::size_t slot = 0; slot < size; ++slot) {
    // The list may be shorter than the team size; the missing slots are recorded as 0.
    const int charId = slot < list.size() ? idOf(list[slot]) : 0;
    setup.currentTeam.push_back(charId);
    setup.swaps.insert(charId);
  }
  // Padding comes after the cut, so slots beyond the team size are there but empty.
  list.resize(std::max(list.size(), kTeamSlotCount));
  for (std::size_t slot = 0; slot < list.size(); ++slot) {
    // Numbered last, when no member can move any more; the ids count from 0.
    if (list[slot]) list[slot]->id = static_cast<int>(slot);
  }
  setup.rating = teamRating(list);
  setup.team = std::move(list);
  return setup;
}

}  // namespace vostrel::overlays
