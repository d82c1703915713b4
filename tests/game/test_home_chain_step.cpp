// The home map's choice of the next step of its chain: the gates that hold it, the login and
// the tasks, then the table of first-time and offered steps in order, each beside the case that
// just fails its condition; a flag set "for the first time" is asked only once its row's other
// conditions hold.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scenes/home_map/chain_step.hpp"

namespace vostrel::scenes::home {
namespace {

using namespace chain_flags;

// A Game of plain answers; the flags set are kept, and doOnceTutorial sets one as the Game does.
struct FakeFacts final : ChainFacts {
  bool missionState = false, logged = true, news = false, bonus = false, shed = false,
       shop = false, radar = false, earnings = false, tape = false;
  int tasks = 0;
  std::set<std::string> set;
  std::vector<std::string> asked;  // doOnceTutorial's questions, in order

  bool hasMissionState() const override { return missionState; }
  bool loggedIn() const override { return logged; }
  int countTasks() const override { return tasks; }
  bool needSeeNews() const override { return news; }
  bool hasLoginBonus() const override { return bonus; }
  bool canUseShed() const override { return shed; }
  bool canUseShop() const override { return shop; }
  bool canUseVRadar() const override { return radar; }
  bool earningsDue() const override { return earnings; }
  bool hasSecretTape() const override { return tape; }
  bool needsTutorial(const std::string& flag) override { return !set.contains(flag); }
  bool doOnceTutorial(const std::string& flag) override {
    asked.push_back(flag);
    return set.insert(flag).second;
  }
};

// A player past every first-time step: only what a case turns on applies.
FakeFacts seasoned() {
  FakeFacts facts;
  facts.set = {kAgentName, kHqStory, kHqVisited, kDispatchStory, kShedRankUp, kMarketStory,
               kRadarStory};
  return facts;
}

ChainState ready() {
  ChainState state;
  state.navReady = true;
  state.weatherIsDone = true;
  return state;
}

struct Case {
  const char* name;
  std::function<void(ChainState&, FakeFacts&)> arrange;
  ChainDecision expected;
};

constexpr ChainDecision step(ChainStep s) { return {.step = s, .openMenu = true}; }

class HomeChainStep : public ::testing::TestWithParam<Case> {};

TEST_P(HomeChainStep, PicksTheStepItsConditionsGive) {
  ChainState state = ready();
  FakeFacts facts = seasoned();
  GetParam().arrange(state, facts);
  EXPECT_EQ(nextStep(state, facts), GetParam().expected)
      << "got " << chainStepName(nextStep(state, facts).step);
}

const Case kCases[] = {
    {"idle", [](ChainState&, FakeFacts&) {}, step(ChainStep::None)},
    // The gates.
    {"missionState", [](ChainState&, FakeFacts& f) { f.missionState = true; }, {.holdNav = true}},
    {"missionStateWhileNotReady",
     [](ChainState& s, FakeFacts& f) {
       f.missionState = true;
       s.navReady = false;
     },
     {.holdNav = true}},
    {"notReady", [](ChainState& s, FakeFacts&) { s.navReady = false; }, {}},
    {"ratingPrompt", [](ChainState& s, FakeFacts&) { s.isTutorial = true; }, {}},
    {"noWeatherYet", [](ChainState& s, FakeFacts&) { s.weatherIsDone = false; }, {.holdNav = true}},
    // The login and the tasks.
    {"lapsedLogin", [](ChainState&, FakeFacts& f) { f.logged = false; }, step(ChainStep::Login)},
    {"lapsedLoginBeforeTasks",
     [](ChainState&, FakeFacts& f) {
       f.logged = false;
       f.tasks = 2;
     },
     step(ChainStep::Login)},
    {"tasks", [](ChainState&, FakeFacts& f) { f.tasks = 1; }, step(ChainStep::Tasks)},
    {"tasksHandledThenNews",
     [](ChainState& s, FakeFacts& f) {
       f.tasks = 1;
       s.tasksHandled = true;
       f.news = true;
     },
     step(ChainStep::News)},
    // a. The agent's name, once ever.
    {"agentName", [](ChainState&, FakeFacts& f) { f.set.erase(kAgentName); },
     step(ChainStep::AgentName)},
    // b. The news, once a visit.
    {"news", [](ChainState&, FakeFacts& f) { f.news = true; }, step(ChainStep::News)},
    {"newsOpenedThisVisit",
     [](ChainState& s, FakeFacts& f) {
       f.news = true;
       s.onceOpenNews = true;
     },
     step(ChainStep::None)},
    // c. The login bonus.
    {"loginBonus", [](ChainState&, FakeFacts& f) { f.bonus = true; }, step(ChainStep::LoginBonus)},
    {"loginBonusShownThisVisit",
     [](ChainState& s, FakeFacts& f) {
       f.bonus = true;
       s.onceLoginBonus = true;
     },
     step(ChainStep::None)},
    // d. The H.Q. tutorial, back on every visit until the H.Q. is seen.
    {"hqTutorial", [](ChainState&, FakeFacts& f) { f.set.erase(kHqStory); },
     step(ChainStep::HqTutorial)},
    {"hqTutorialShownThisVisit",
     [](ChainState& s, FakeFacts& f) {
       f.set.erase(kHqStory);
       s.menuStory01Once = true;
     },
     step(ChainStep::None)},
    // e. The dispatch tutorial, once the H.Q. is seen.
    {"dispatchTutorial", [](ChainState&, FakeFacts& f) { f.set.erase(kDispatchStory); },
     step(ChainStep::DispatchTutorial)},
    {"dispatchBeforeTheHq",
     [](ChainState& s, FakeFacts& f) {
       f.set.erase(kDispatchStory);
       f.set.erase(kHqVisited);
       s.menuStory01Once = true;
     },
     step(ChainStep::None)},
    {"dispatchShownThisVisit",
     [](ChainState& s, FakeFacts& f) {
       f.set.erase(kDispatchStory);
       s.menuStory02Once = true;
     },
     step(ChainStep::None)},
    // f. to h. The feature tutorials, once their feature is open.
    {"shedTutorial",
     [](ChainState&, FakeFacts& f) {
       f.shed = true;
       f.set.erase(kShedRankUp);
     },
     step(ChainStep::ShedTutorial)},
    {"shedClosed", [](ChainState&, FakeFacts& f) { f.set.erase(kShedRankUp); }, step(ChainStep::None)},
    {"marketTutorial",
     [](ChainState&, FakeFacts& f) {
       f.shop = true;
       f.set.erase(kMarketStory);
     },
     step(ChainStep::MarketTutorial)},
    {"shopClosed", [](ChainState&, FakeFacts& f) { f.set.erase(kMarketStory); }, step(ChainStep::None)},
    {"radarTutorial",
     [](ChainState&, FakeFacts& f) {
       f.radar = true;
       f.set.erase(kRadarStory);
     },
     step(ChainStep::RadarTutorial)},
    {"radarClosed", [](ChainState&, FakeFacts& f) { f.set.erase(kRadarStory); }, step(ChainStep::None)},
    // i. to k. What is offered.
    {"earnings", [](ChainState&, FakeFacts& f) { f.earnings = true; }, step(ChainStep::Earnings)},
    {"earningsStartedThisVisit",
     [](ChainState& s, FakeFacts& f) {
       f.earnings = true;
       s.collectEarnings = true;
     },
     step(ChainStep::None)},
    {"microfilm", [](ChainState&, FakeFacts& f) { f.tape = true; }, step(ChainStep::Microfilm)},
    {"microfilmStartedThisVisit",
     [](ChainState& s, FakeFacts& f) {
       f.tape = true;
       s.viewTape = true;
     },
     step(ChainStep::None)},
    {"allyOffer", [](ChainState& s, FakeFacts&) { s.agentId = 77; }, step(ChainStep::AllyOffer)},
    // The order: the first that holds wins.
    {"newsBeforeTheBonus",
     [](ChainState&, FakeFacts& f) {
       f.news = true;
       f.bonus = true;
     },
     step(ChainStep::News)},
    {"earningsBeforeTheMicrofilmAndTheOffer",
     [](ChainState& s, FakeFacts& f) {
       f.earnings = true;
       f.tape = true;
       s.agentId = 77;
     },
     step(ChainStep::Earnings)},
};

INSTANTIATE_TEST_SUITE_P(Cases, HomeChainStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& shown) { return shown.param.name; });

TEST(HomeChainStepFlags, AFlagSetForTheFirstTimeIsAskedOnlyWhenItsRowsOtherConditionsHold) {
  FakeFacts facts = seasoned();
  facts.set.erase(kShedRankUp);
  facts.set.erase(kMarketStory);
  facts.set.erase(kRadarStory);
  // Shed, shop and radar all closed: none of their flags is touched.
  EXPECT_EQ(nextStep(ready(), facts).step, ChainStep::None);
  EXPECT_EQ(facts.asked, std::vector<std::string>{kAgentName});
  EXPECT_FALSE(facts.set.contains(kShedRankUp));
  EXPECT_FALSE(facts.set.contains(kMarketStory));
  EXPECT_FALSE(facts.set.contains(kRadarStory));

  // The shop opens: its flag is set now and the step comes once.
  facts.shop = true;
  EXPECT_EQ(nextStep(ready(), facts).step, ChainStep::MarketTutorial);
  EXPECT_TRUE(facts.set.contains(kMarketStory));
  EXPECT_EQ(nextStep(ready(), facts).step, ChainStep::None);
}

TEST(HomeChainStepFlags, APassThatFindsTheHubNotReadyAsksNoFlag) {
  FakeFacts facts;
  ChainState state = ready();
  state.navReady = false;
  nextStep(state, facts);
  state = ready();
  state.weatherIsDone = false;
  nextStep(state, facts);
  EXPECT_TRUE(facts.asked.empty());
  EXPECT_TRUE(facts.set.empty());
}

TEST(HomeChainStepFlags, TheFirstVisitAfterTheTutorialRunsNameNewsBonusAndHqInTurn) {
  FakeFacts facts;  // nothing seen yet
  facts.news = true;
  facts.bonus = true;
  ChainState state = ready();
  std::vector<ChainStep> steps;
  for (int pass = 0; pass < 5; ++pass) {
    const ChainStep next = nextStep(state, facts).step;
    steps.push_back(next);
    // Each step's own flag, as the scene sets it when it runs the step.
    if (next == ChainStep::News) state.onceOpenNews = true;
    if (next == ChainStep::LoginBonus) state.onceLoginBonus = true;
    if (next == ChainStep::HqTutorial) state.menuStory01Once = true;
  }
  EXPECT_EQ(steps, (std::vector<ChainStep>{ChainStep::AgentName, ChainStep::News,
                                           ChainStep::LoginBonus, ChainStep::HqTutorial,
                                           ChainStep::None}));
}

}  // namespace
}  // namespace vostrel::scenes::home
