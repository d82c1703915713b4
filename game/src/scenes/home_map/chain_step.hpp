#pragma once
// The home map's chain decides, once a frame, which one step runs next: a fresh login when the
// last has lapsed, the queued tasks, the agent's name, the day's news, the login bonus, the
// first-time tutorials, the earnings, the microfilm and the ally offer. The decision is made
// here apart from the display; the scene runs the step.
//
// A tutorial flag that a row sets "for the first time" is asked with doOnceTutorial, which sets
// it, only when everything before it in its row holds; a flag that is only read is asked with
// needsTutorial.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel::scenes::home {

enum class ChainStep {
  None,
  Login,
  Tasks,
  AgentName,
  News,
  LoginBonus,
  HqTutorial,
  DispatchTutorial,
  ShedTutorial,
  MarketTutorial,
  RadarTutorial,
  Earnings,
  Microfilm,
  AllyOffer,
};

// The step's name in logs and test output: "login", "hqTutorial", ...
std::string_view chainStepName(ChainStep step);

// The tutorial flags the chain reads or sets.
namespace chain_flags {
inline constexpr const char* kAgentName = "menu:settingsName";
inline constexpr const char* kHqStory = "menu:story:01";
inline constexpr const char* kHqVisited = "agency:top:01";
inline constexpr const char* kDispatchStory = "menu:story:02";
inline constexpr const char* kShedRankUp = "agency:rankup:01";
inline constexpr const char* kMarketStory = "menu:story:04";
inline constexpr const char* kRadarStory = "menu:story:05";
}  // namespace chain_flags

// The screen's side of a pass.
struct ChainState {
  bool navReady = false;
  bool isTutorial = false;  // the rating prompt holds the chain
  bool weatherIsDone = false;
  // Once per visit.
  bool onceOpenNews = false;
  bool onceLoginBonus = false;
  bool menuStory01Once = false;
  bool menuStory02Once = false;
  bool collectEarnings = false;
  bool viewTape = false;
  std::optional<std::int64_t> agentId;
  // The queued tasks were handled in this pass already: the table comes next.
  bool tasksHandled = false;
};

// What a pass asks of the Game, each only when its turn comes.
class ChainFacts {
 public:
  virtual ~ChainFacts() = default;
  virtual bool hasMissionState() const = 0;
  virtual bool loggedIn() const = 0;
  virtual int countTasks() const = 0;
  virtual bool needSeeNews() const = 0;
  virtual bool hasLoginBonus() const = 0;  // today's bonus entry
  virtual bool canUseShed() const = 0;
  virtual bool canUseShop() const = 0;
  virtual bool canUseVRadar() const = 0;
  virtual bool earningsDue() const = 0;  // above 0 since the last collection
  virtual bool hasSecretTape() const = 0;
  virtual bool needsTutorial(const std::string& flag) = 0;
  virtual bool doOnceTutorial(const std::string& flag) = 0;
};

struct ChainDecision {
  ChainStep step = ChainStep::None;
  // The pass found the hub not ready to take input (a mission being set up, no weather yet).
  bool holdNav = false;
  // The pass got past the gates, so the mission bars slide in.
  bool openMenu = false;
  bool operator==(const ChainDecision&) const = default;
};

ChainDecision nextStep(const ChainState& state, ChainFacts& facts);

}  // namespace vostrel::scenes::home
