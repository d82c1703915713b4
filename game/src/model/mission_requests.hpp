#pragma once
// The missions' exchanges with the game server and what the game books after each reply, the
// same figures the server books, so that the next login sync changes nothing:
//   - the start: the server checks the mission and takes its entry fee; the game checks the
//     returned mission again, takes the fee and sets the battle up;
//   - the end: the battle's rewards go to the server, and on its answer the game books the
//     cash (tripled with the cash tripler), the items, each hero's experience and skill points
//     and skill-use shares, a recruited agent and the mission's progress, then drops the state;
//   - the retry price and the ghost team.
// Every failure is a value the screen shows; the texts are the text table's keys.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.hpp"
#include "model/inventory.hpp"
#include "model/mission_progress.hpp"
#include "model/mission_setup.hpp"
#include "model/player_record.hpp"
#include "model/roster.hpp"
#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct MissionRequestsUses {
  PlayerRecord& player;
  Roster& roster;
  Inventory& inventory;
  MissionProgress& progress;
  ServerRequest request;
  // Builds and stores the battle's state; the error when the mission cannot be set up.
  std::function<std::optional<std::string>(const platform::Json& entry, const MissionTeam& team,
                                           Random& rules)>
      setup;
  std::function<void()> clearMissionState;
  // The experience where the top level begins; nothing without the experience table.
  std::function<std::optional<std::int64_t>()> topLevelXp;
};

// What the mission confirmation sends to start a battle.
struct MissionStart {
  platform::Json mission;     // the entry, its mission file under `mission`
  std::vector<TeamSlot> team;  // one slot each, guests included
  std::map<std::string, std::int64_t> boosts;  // the entry boosts' time left when the screen opened
  std::optional<std::int64_t> ghostId;         // the rival whose ghost team is fought
};

// What the battle sends when it ends.
struct MissionEnd {
  platform::Json rewards;  // the battle's record
  MissionTeam team;        // the heroes by slot; guests are not the player's to book
  bool failure = false;
  platform::Json missionKey;  // the mission's key, as the battle holds it
  std::string missionId;
  bool isDebugTest = false;
};

class MissionRequests {
 public:
  static constexpr std::string_view kNetworkError = "Network Error";
  static constexpr std::string_view kConnectionError = "Connection Error";
  static constexpr std::string_view kCooldownNotOver = "Mission's cooldown is not over yet";
  static constexpr std::string_view kNoLongerAvailable = "Mission is no longer available at this time";
  // The screen fills in the fee.
  static constexpr std::string_view kEntryFeeTooHigh =
      "The Entry fee for this mission is %(fee)s, you don't have enough cash";

  using Done = std::function<void(const std::string& err)>;
  using EndDone = std::function<void(const std::string& err, const platform::Json& rewards)>;

  explicit MissionRequests(MissionRequestsUses uses) : uses_(std::move(uses)) {}

  // "" once the mission is set up with draws from `rules` and its fee taken; a reply without a
  // mission, a mission without a sid or with a fee that is no whole number of at least 0 is a
  // failed request. `rules` must outlive the request.
  void startMission(const MissionStart& start, Random& rules, Done onComplete);
  // "" with the rewards as booked (the recruit under `character`); "Connection Error" when the
  // server did not answer, and nothing is booked.
  void endMission(const MissionEnd& end, EndDone onComplete);
  // The server takes the price; the game's copy follows at the next sync.
  void retryMission(const std::string& missionId, std::int64_t price, const platform::Json& danger,
                    Done onComplete);
  // Stores the ghost team as the server keeps it.
  void updateGhostTeam(const std::vector<int>& ghostTeam, Done onComplete);

 private:
  void takeMission(const platform::Json& mission, const MissionStart& start, Random& rules,
                   const Done& onComplete);
  void bookEnd(const MissionEnd& end, const platform::Json& reply, platform::Json& rewards);

  MissionRequestsUses uses_;
};

}  // namespace vostrel
