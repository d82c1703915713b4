#pragma once
// What the end of the mission asks of the battle scene: the rewards record and the mission spec
// it keeps, the scene's fixed facts, the roster, the input shield, stories and rewards (the
// game's side is MissionEndingGame). The names are the scene's own, so the scene implements it
// directly; tests drive the ending through a fake. Every call that takes a completion calls it
// exactly once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/end_of_mission_rules.hpp"
#include "battle/units/mission_services.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// What the ending reads of the scene, fixed at set-up.
struct MissionEndFields {
  std::string sid;
  platform::Json key;  // the mission key sent back to the server
  bool isDebugTest = false;
  bool isPvP = false;
  bool canQuit = false;  // the first tutorial mission has been cleared
  int danger = 0;
  std::optional<int> turfPoints;
  platform::Json location;  // null without one
  platform::Json turfInfo;
  bool realWeather = false;
  platform::Json weatherSpec = platform::Json::object();
};

class MissionEndingHost {
 public:
  virtual ~MissionEndingHost() = default;

  // --- the scene's state
  virtual platform::Json& rewards() = 0;
  // The working copy of the mission file; the triggers set its next-mission fields.
  virtual platform::Json& missionSpec() = 0;
  virtual MissionEndState& endState() = 0;
  virtual MissionEndFields endFields() const = 0;

  // --- the roster
  virtual HeroTeam getHeroTeamAsData() const = 0;
  virtual HeroHealth getHeroAddedHPRatio() const = 0;
  virtual std::vector<Character*> getHeroCharacters(bool noGuests) const = 0;
  virtual Character* getCharacterByCharId(int charId) const = 0;

  // --- the scene's own presentation and flow
  virtual void showShield() = 0;
  virtual void hideShield() = 0;
  virtual void playStory(const StoryQuery& query, Completion done) = 0;
  virtual void giveReward(const platform::Json& reward, Character* receiver, Completion done) = 0;

  // --- work owned by the battle: nothing runs after the scene's exit
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task) = 0;
};

}  // namespace vostrel::battle
