#pragma once
// What a battle unit reads of the battle scene: its danger and weather, and the other units.
// Lists come in the scene's order; units are borrowed.
#include <vector>

namespace vostrel::battle {

class Character;

struct BattleWeather {
  int wind = 0;     // C::ENVIRONMENT, 0 for none
  int weather = 0;  // C::ENVIRONMENT
  int light = 0;    // C::ENVIRONMENT::DARK in a dark battle
};

class MissionServices {
 public:
  virtual ~MissionServices() = default;
  virtual int danger() const = 0;
  virtual BattleWeather weather() const = 0;
  virtual int wave() const = 0;
  virtual Character* getCharacter(int id) const = 0;
  // Every unit but the wave token, objects and knocked-out units included.
  virtual std::vector<Character*> getTokens() const = 0;
  // Units neither neutral, the wave token nor knocked out.
  virtual std::vector<Character*> getCharacters() const = 0;
  // Those of getCharacters the unit counts as allies, itself included.
  virtual std::vector<Character*> getAllyCharacters(const Character& unit) const = 0;
};

}  // namespace vostrel::battle
