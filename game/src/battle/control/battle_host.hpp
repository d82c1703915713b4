#pragma once
// What the battle scene uses of the game around it: the mission state, its own registration as
// the current mission, navigation and the scene manager, the game server, analytics, the music
// and sound cues, the loading tips, the debug menu, and the seed the battle draws from. The game
// answers it from the Game object; tests and headless runs from a fake. The host also holds the
// challenge tracker the battle reports its achievement steps to.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/control/battle_challenge.hpp"
#include "model/mission_scene.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class MissionEndingGame;

// The visible part of the 480 x 320 design screen: its left edge (0 or negative on a wide
// screen), its top edge and its height.
struct VisibleScreen {
  double left = 0;
  double top = 0;
  double height = 320;
};

using ServerReply = BasicCompletion<const std::string& /*err*/, const platform::Json& /*result*/>;

class BattleHost {
 public:
  virtual ~BattleHost() = default;

  // The mission state the game built for this battle; null when there is none.
  virtual platform::Json missionState() const = 0;
  // The rewards committed before a restart; null when the battle has not ended.
  virtual platform::Json missionRewards() const = 0;
  // The scene stays the current mission after its exit, until the next one registers.
  virtual void setCurrentMission(const std::shared_ptr<vostrel::MissionScene>& scene) = 0;
  virtual std::shared_ptr<vostrel::MissionScene> currentMission() const = 0;

  // The seed of this battle's random streams: the clock's in the game, a fixed one in tests.
  virtual std::uint32_t battleSeed() = 0;
  virtual VisibleScreen screen() const = 0;
  // Developer builds with the build switch `skipStory`.
  virtual bool skipStory() const = 0;
  // Developer builds: the build switch `devTeamSync` as set (a number, or any other true value
  // for a full bar); null when it is off or in a release build.
  virtual platform::Json devTeamSync() const = 0;

  virtual void gotoScene(const std::string& name, const platform::Json& options) = 0;
  // The scene manager: drop every other loaded scene (on entry), purge this one (on exit).
  virtual void removeOtherScenes() = 0;
  virtual void purgeScene() = 0;
  virtual void requestServer(const std::string& service, const std::string& action,
                             const platform::Json& payload, ServerReply done) = 0;

  virtual void setAnalyticsArea(const std::string& sid) = 0;
  virtual void logAnalytics(const std::string& message, const platform::Json& params) = 0;
  virtual void hideTips() = 0;
  virtual void hideAds() = 0;
  // The game's task queue (mail, notifications): what waits, and running it; `done` once the
  // queue is through.
  virtual int countTasks() const = 0;
  virtual void processTasks(Completion done) = 0;
  // The game's challenge tracker, for the life of the host.
  virtual BattleChallenge& challenge() = 0;

  virtual void loadBGM(const std::string& music) = 0;
  virtual void playBGM(const std::string& music) = 0;
  virtual void stopBGM(const std::string& music) = 0;
  // A sound cue by its name ("playKick").
  virtual void playCue(const std::string& cue) = 0;
  // The cue with the players' options (a trigger record's `volume`, `pitch`, `position`);
  // `ended(true)` once it has played, `ended(false)` when it could not be played at all. A host
  // without sound answers as soon as the cue is asked for.
  virtual void playCueToEnd(const std::string& cue, const platform::Json& options,
                            BasicCompletion<bool> ended) {
    (void)options;
    playCue(cue);
    ended(true);
  }

  // The debug menu's clock, in developer builds with the debug menu on (else nothing happens
  // and the end reports 0 seconds).
  virtual void sendMissionStart(const std::string& sid) = 0;
  virtual double sendMissionEnd(const std::string& sid) = 0;

  // What the set-up reads of the player's progress and the text table; a host that keeps no
  // progress answers a first battle.
  virtual bool isMissionCleared(const std::string& /*sid*/) const { return false; }
  virtual int trainingTeamSync() const { return 0; }
  virtual bool isDeveloperBuild() const { return false; }
  // The text of a key; shown as it is when the table lacks it.
  virtual std::string text(const std::string& key) const { return key; }
  // Whether a tutorial key has not been seen yet; a host that keeps no progress shows no
  // tutorial.
  virtual bool needsTutorial(const std::string& /*key*/) const { return false; }
  // True the first time ever for a tutorial key, which is then kept as seen.
  virtual bool doOnceTutorial(const std::string& /*key*/) { return false; }

  // The game's side of the end of the mission; none for a host that books no endings.
  virtual MissionEndingGame* endingGame() { return nullptr; }
  // A secret tape found in the battle, kept whatever the outcome; a host that books no endings
  // keeps none.
  virtual void setFoundSecretTape(const platform::Json& /*tape*/) {}

  // The collector's control: hooks that do nothing on this platform.
  virtual void startCollector() {}
  virtual void collectGarbage() {}
};

}  // namespace vostrel::battle
