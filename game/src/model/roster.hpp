#pragma once
// The player's agents as stored in the record's characters map, the team and the defence
// ("ghost") team, and the forms teams are sent to the server in. A team slot holds a character
// id, 0 for an empty slot; slots count from 0.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/character_record.hpp"
#include "model/character_base.hpp"
#include "model/characters.hpp"
#include "model/player_record.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

// One slot of a built team: nothing for an empty slot or an agent the player does not own.
using TeamSlot = std::optional<CharacterRecord>;

struct RosterUses {
  PlayerRecord& player;
  const CharacterBuilder& builder;
  ServerRequest request;
  std::function<void(const std::string&)> alert;  // the failure of a skill unlock
  DevTeamOptions dev{};
  std::function<DevTeamOptions()> devNow{};  // asked at each team built; none: dev
};

class Roster {
 public:
  static constexpr std::string_view kUnlockFailed = "ERROR: Sorry can't do this at this time";
  static inline const std::vector<int> kDefaultTeam{10, 20, 0, 0};
  static inline const std::vector<int> kDefaultGhostTeam{10, 20, 30, 60};

  explicit Roster(RosterUses uses) : uses_(std::move(uses)) {}

  std::optional<CharacterBase> getCharacter(int charId) const;
  // Every owned agent by id; the team lists and the other keys of the map left out.
  std::map<int, CharacterBase> getAllCharacters() const;
  int getRosterSize() const { return static_cast<int>(getAllCharacters().size()); }
  // Stores the base under its id, over the stored one: fields the base does not read stay.
  void updateCharacter(const CharacterBase& base);
  void updateCharacter(const CharacterRecord& record) { updateCharacter(characterToBase(record)); }
  // A record or a unit's info handed back whole; a missing field is answered and nothing is
  // stored.
  std::optional<std::string> updateCharacter(const platform::Json& info);

  CharacterRecord makeCharacter(const CharacterBase& base) const {
    return uses_.builder.makeCharacter(base);
  }
  // The owned agent's record; nothing when the player does not own it.
  std::optional<CharacterRecord> makeOwned(int charId) const;

  // The given ids, else the stored team, else the default; each owned agent built with its
  // slot as `id`.
  std::vector<TeamSlot> getTeam(std::optional<std::vector<int>> ids = std::nullopt) const;
  std::vector<TeamSlot> getGhostTeam(std::optional<std::vector<int>> ids = std::nullopt) const;
  std::vector<int> storedTeam() const;
  void setTeam(const std::vector<int>& ids);
  void setGhostTeam(const std::vector<int>& ids);
  // Puts the agent into that slot of the stored team, taking it out of any other slot first
  // (0 only clears the slot).
  void setTeamMember(int charId, std::size_t position);
  static void setTeamMember(int charId, std::size_t position, std::vector<int>& list);
  // Each slot as the server takes it: the member's base, or {} for an empty slot (and for a
  // guest when noGuests is set).
  static platform::Json teamForServer(const std::vector<TeamSlot>& team, bool noGuests = false);

  // Learns a locked or unlearnt skill (index from 0) through the server. An agent whose skill
  // is learnt already is answered at once; the player does not own: "not owned".
  using UnlockDone = std::function<void(const std::string& err, std::optional<CharacterBase>)>;
  void unlockSkill(int charId, std::size_t index, UnlockDone onComplete);

 private:
  DevTeamOptions devTeam() const { return uses_.devNow ? uses_.devNow() : uses_.dev; }
  std::vector<TeamSlot> buildTeam(const std::vector<int>& ids) const;
  std::optional<std::vector<int>> storedList(std::string_view key) const;
  void storeList(std::string_view key, const std::vector<int>& ids);

  RosterUses uses_;
};

// The keys of the characters map that are no character.
bool isTeamKey(std::string_view key);

}  // namespace vostrel
