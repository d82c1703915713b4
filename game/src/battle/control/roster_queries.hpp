#pragma once
// Which units are on the board: the look-ups of one unit, the team's heroes and the unit
// lists the units, their AI, the triggers, the stories and the end of the mission ask for.
// Read-only; every list keeps the board's order. Borrows the scene's list and team slots.
#include <array>
#include <optional>
#include <vector>

#include "battle/units/unit_game_model.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

struct HeroHealth {
  double ratio = 0;  // current over maximum; 0 without heroes
  double current = 0;
  double maximum = 0;
};

inline constexpr std::size_t kTeamSlots = 4;

class RosterQueries {
 public:
  RosterQueries(const std::vector<Character*>& characters, const platform::Json& team)
      : characters_(characters), team_(team) {}

  Character* getCharacter(int id) const;
  // Logs "no character" with the list when none has the charId.
  Character* getCharacterByCharId(int charId) const;
  // The unit of the index-th occupied slot (counted from 1); past the last one the last
  // occupied slot's unit, or nothing with `allowEmpty`.
  Character* getTeamMemberByIndex(std::optional<int> index, bool allowEmpty = false) const;
  Character* getLeader() const { return getTeamMemberByIndex(1); }
  Character* getGuestTeamMember() const;

  // The units of the occupied slots in slot order, fallen ones included.
  std::vector<Character*> getHeroCharacters(bool noGuests = false) const;
  HeroHealth getHeroAddedHPRatio() const;
  // Four entries: the heroes' records packed to the front, then empty ones. A slot's unit that
  // carries no hero record (no xp, sp, skillRanks or slots) is left out.
  std::array<std::optional<UnitCharacterInfo>, kTeamSlots> getHeroTeamAsData() const;

  // Every unit but the wave token, objects and fallen ones included.
  std::vector<Character*> getTokens() const;
  // Standing units that are neither objects nor the wave token.
  std::vector<Character*> getCharacters() const;
  // Those of getCharacters the source counts as allies (itself included), or does not.
  std::vector<Character*> getAllyCharacters(const Character& source) const;
  std::vector<Character*> getEnemyCharacters(const Character& source) const;
  // Standing neutral objects.
  std::vector<Character*> getObjectCharacters() const;
  // Hero, friendly and civilian units, fallen ones included.
  std::vector<Character*> getPlayerCharacters() const;

 private:
  std::optional<int> slotId(const platform::Json& slot) const;

  const std::vector<Character*>& characters_;
  const platform::Json& team_;
};

}  // namespace vostrel::battle
