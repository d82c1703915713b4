#pragma once
// What the battle's rewards ask of the battle scene: the rewards record it keeps, the roster
// look-ups, and the few calls of the game model a reward makes. The names are the scene's own,
// so the scene implements it directly; tests drive the rewards through a fake.
#include <vector>

#include "platform/json.hpp"

namespace vostrel::battle {

class Character;

class MissionRewardsHost {
 public:
  virtual ~MissionRewardsHost() = default;

  // The battle's `rewards` record: plain JSON, committed, saved and sent as it is.
  virtual platform::Json& rewards() = 0;

  // --- the roster
  // The unit with that token id, fallen or standing; none when there is no such unit.
  virtual Character* getCharacter(int id) const = 0;
  // The first unit of that charId; none (logged) when there is none.
  virtual Character* getCharacterByCharId(int charId) const = 0;
  // The units of the occupied team slots in slot order, fallen heroes included; guests left
  // out only with `noGuests`.
  virtual std::vector<Character*> getHeroCharacters(bool noGuests) const = 0;

  // --- the game model
  // The item record for {id}, with its `image`; null for an empty base.
  virtual platform::Json makeItem(const platform::Json& base) = 0;
  // A copy of the player's stored character of that charId; null when the player lacks it.
  virtual platform::Json getPlayerCharacter(int charId) const = 0;
  // Kept by the game outside the record, whatever the battle's outcome.
  virtual void setFoundSecretTape(const platform::Json& tape) = 0;
};

}  // namespace vostrel::battle
