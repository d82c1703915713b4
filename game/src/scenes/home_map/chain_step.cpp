/*
 * Picks one step by trying conditions from the top and returning at the first that holds. nextStep
 * checks the gates that hold back the whole chain, then login and tasks, and leaves the rest to
 * tableStep. Asking is not free of effects: a doOnceTutorial that answers true has used up its
 * flag, so the caller has to run the step it is given.
 */
#include "scenes/home_map/chain_step.hpp"

#include <array>
#include <utility>

namespace vostrel::scenes::home {
namespace {

using namespace chain_flags;

// The table of first-time and offered steps, in the order they are tried.
ChainStep tableStep(const ChainState& s, ChainFacts& facts) {
  if (facts.doOnceTutorial(kAgentName)) return ChainStep::AgentName;
  if (!s.onceOpenNews && facts.needSeeNews()) return ChainStep::News;
  if (!s.onceLoginBonus && facts.hasLoginBonus()) return ChainStep::LoginBonus;
  // needsTutorial leaves the flag as it is, so the visit's own menuStory01Once is what keeps this
  // row from being chosen again each frame.
  if (facts.needsTutorial(kHqStory) && !s.menuStory01Once) return ChainStep::HqTutorial;
  if (!facts.needsTutorial(kHqVisited) && facts.needsTutorial(kDispatchStory) &&
      !s.menuStory02Once) {
    return ChainStep::DispatchTutorial;
  }
  // The order inside the condition matters: asked first, doOnceTutorial would use up the flag
  // while the shed is still closed, and the tutorial would never show.
  if (facts.canUseShed() && facts.doOnceTutorial(kShedRankUp)) return ChainStep::ShedTutorial;
  if (facts.canUseShop() && facts.doOnceTutorial(kMarketStory)) return ChainStep::MarketTutorial;
  if (facts.canUseVRadar() && facts.doOnceTutorial(kRadarStory)) return ChainStep::RadarTutorial;
  if (!s.collectEarnings && facts.earningsDue()) return ChainStep::Earnings;
  if (!s.viewTape && facts.hasSecretTape()) return ChainStep::Microfilm;
  if (s.agentId) return ChainStep::AllyOffer;
  return ChainStep::None;
}

}  // namespace

std::string_view chainStepName(ChainStep step) {
  static constexpr std::array<std::pair<ChainStep, std::string_view>, 14> kNames{{
      {ChainStep::None, "none"},
      {ChainStep::Login, "login"},
      {ChainStep::Tasks, "tasks"},
      {ChainStep::AgentName, "agentName"},
      {ChainStep::News, "news"},
      {ChainStep::LoginBonus, "loginBonus"},
      {ChainStep::HqTutorial, "hqTutorial"},
      {ChainStep::DispatchTutorial, "dispatchTutorial"},
      {ChainStep::ShedTutorial, "shedTutorial"},
      {ChainStep::MarketTutorial, "marketTutorial"},
      {ChainStep::RadarTutorial, "radarTutorial"},
      {ChainStep::Earnings, "earnings"},
      {ChainStep::Microfilm, "microfilm"},
      {ChainStep::AllyOffer, "allyOffer"},
  }};
  // A step without an entry reads as "none", so a new one needs a row here and a larger array
  // size.
  for (const auto& [known, name] : kNames) {
    if (known == step) return name;
  }
  return "none";
}

ChainDecision nextStep(const ChainState& s, ChainFacts& facts) {
  if (facts.hasMissionState()) return {.holdNav = true};
  // An empty decision: no step, no hold on the input and no mission bars.
  if (!s.navReady || s.isTutorial) return {};
  if (!s.weatherIsDone) return {.holdNav = true};
  if (!facts.loggedIn()) return {.step = ChainStep::Login, .openMenu = true};
  // After handling the tasks the caller can ask again with tasksHandled set, which reaches the
  // table even if some tasks are still queued.
  if (!s.tasksHandled && facts.countTasks() > 0) return {.step = ChainStep::Tasks, .openMenu = true};
  return {.step = tableStep(s, facts), .openMenu = true};
}

}  // namespace vostrel::scenes::home
