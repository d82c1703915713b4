/*
 * Takes the chain forward once a frame: pass copies the hub's flags into the chain's state, lets
 * nextStep decide, and run starts what it chose. Starting a step goes through begin, which locks
 * the hub and returns a callback that unlocks it. The once-flags in state_ are set as a step
 * starts, before its dialogs or overlay can answer. Callbacks may arrive long after the frame that
 * made them, so they test the visit before they touch the chain.
 */
#include "scenes/home_map/home_chain.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "fx/arrow.hpp"
#include "platform/log.hpp"
#include "protocol/earnings.hpp"
#include "scenes/home_map/home_offer_looks.hpp"

namespace vostrel::scenes::home {
namespace {

using platform::Json;

constexpr const char* kTag = "menu";

// The speakers of the first-time tutorials.
constexpr int kRookie = 10;
constexpr int kPartner = 20;
constexpr int kGuide = 60;

}  // namespace

// Null, an array or an empty object all count as no mission state.
bool GameChainFacts::hasMissionState() const {
  const Json& state = game_.getMissionState();
  return state.is_object() && !state.empty();
}

const LoginBonusDue& GameChainFacts::loginBonus() const {
  // The answer is kept for the life of this object, and pass builds a new one each time, so run
  // opens the very bonus that nextStep was told of.
  if (!loginBonus_) loginBonus_ = game_.checkLoginBonus();
  return *loginBonus_;
}

HomeChain::HomeChain(ChainUses uses, std::optional<std::int64_t> agentId) : uses_(std::move(uses)) {
  state_.agentId = agentId;
}

void HomeChain::pass() {
  GameChainFacts facts(uses_.looks.game);
  state_.navReady = uses_.hub.navReady;
  state_.weatherIsDone = uses_.hub.weatherIsDone;
  state_.tasksHandled = false;
  ChainDecision decision = nextStep(state_, facts);
  if (decision.holdNav) uses_.hub.navReady = false;
  if (decision.openMenu && uses_.openMenu) uses_.openMenu();
  if (decision.step == ChainStep::Tasks) {
    // False means the tasks are still running: the hub stays locked and their own end unlocks it
    // on a later frame.
    if (!runTasks()) return;
    // They ended at once: the steps after them are still this frame's.
    state_.navReady = uses_.hub.navReady;
    state_.tasksHandled = true;
    decision = nextStep(state_, facts);
    if (decision.holdNav) uses_.hub.navReady = false;
  }
  run(decision.step, facts);
}

bool HomeChain::runTasks() {
  // The flag is shared because the callback may come after this call has returned. Read straight
  // after processTasks, it tells whether the callback has already run.
  const Ender end = begin();
  auto ended = std::make_shared<bool>(false);
  uses_.looks.game.processTasks([end, ended] {
    *ended = true;
    end();
  });
  return *ended;
}

void HomeChain::run(ChainStep step, const GameChainFacts& facts) {
  if (step == ChainStep::None) return;
  platform::print("INFO", kTag, "chain:", std::string(chainStepName(step)));
  switch (step) {
    case ChainStep::None:
    // pass runs the tasks itself, so a Tasks answer that reaches this point starts nothing.
    case ChainStep::Tasks:
      return;
    case ChainStep::Login:
      logIn();
      return;
    case ChainStep::AgentName:
      open("settingsName", Json{{"isTutorial", true}});
      return;
    case ChainStep::News:
      state_.onceOpenNews = true;
      // The returned callback is dropped, as in open: the call is made only to lock the hub.
      begin();
      uses_.openNews();
      return;
    case ChainStep::LoginBonus: {
      state_.onceLoginBonus = true;
      // The bonus is dereferenced below, so this step may be chosen only when hasLoginBonus was
      // true for these same facts.
      const LoginBonusDue& due = facts.loginBonus();
      open("loginBonus", Json{{"bonus", *due.bonus},
                              {"accumulation", due.streak},
                              {"time", protocol::stampFields(due.stamp)}});
      return;
    }
    case ChainStep::HqTutorial:
      state_.menuStory01Once = true;
      guide(kGuide, {"menu:120", "menu:130"}, true, ArrowTarget::Hq, "menu:140");
      return;
    case ChainStep::DispatchTutorial:
      state_.menuStory02Once = true;
      guide(kPartner, {"menu:150"}, false, ArrowTarget::StoryBar, "menu:160");
      return;
    case ChainStep::ShedTutorial:
      guide(kGuide, {"menu:170", "menu:180"}, true, ArrowTarget::Hq, "menu:190");
      return;
    case ChainStep::MarketTutorial:
      guide(kRookie, {"menu:200"}, true, ArrowTarget::Market, "menu:210");
      return;
    case ChainStep::RadarTutorial:
      guide(kGuide, {"menu:220"}, true, ArrowTarget::Radar, "menu:230");
      return;
    case ChainStep::Earnings:
      state_.collectEarnings = true;
      // begin is called while the capture is built, so the hub is locked before runEarnings can
      // call back.
      runEarnings(uses_.looks, [this, visit = uses_.looks.visit, end = begin()](bool collected) {
        if (!visit.alive()) return;
        // A refusal keeps the flag: no second try this visit.
        if (collected) state_.collectEarnings = false;
        end();
      });
      return;
    case ChainStep::Microfilm:
      state_.viewTape = true;
      runMicrofilm(uses_.looks, begin());
      return;
    case ChainStep::AllyOffer:
      offerAlly();
      return;
  }
}

void HomeChain::logIn() {
  // Whatever the answer: a failed login is tried again on a later frame.
  uses_.looks.game.loginAccount([end = begin()](const std::string& err) {
    if (!err.empty()) platform::print("WARN", kTag, "no login:", err);
    end();
  });
}

void HomeChain::open(const std::string& overlay, Json record) {
  // The hub's refresh after the overlay ends the step.
  begin();
  uses_.openOverlay(overlay, std::move(record));
}

void HomeChain::offerAlly() {
  // Needs an agentId. It is taken out before the test, so the offer is made once; for someone who
  // is already an ally no step begins and the hub is not locked.
  const std::int64_t id = *state_.agentId;
  state_.agentId.reset();
  if (!uses_.looks.game.isAlly(id)) open("alliesAdd", Json{{"allyId", id}});
}

void HomeChain::guide(int charId, std::vector<std::string> keys, bool isRight, ArrowTarget target,
                      const char* arrowKey) {
  tellStories(uses_.looks, {StoryLine{.charId = charId, .keys = std::move(keys), .isRight = isRight}},
              [this, visit = uses_.looks.visit, end = begin(), target, key = std::string(arrowKey)] {
                if (!visit.alive()) return;
                // The target is looked up only now, after the story, and converted because the
                // arrow is placed in the layer's own coordinates.
                const platform::Point at = uses_.layer.contentToLocal(uses_.pointAt(target));
                fx::arrow(uses_.looks.effects, uses_.layer, at.x, at.y, key,
                          {.forced = true, .onComplete = end});
              });
}

HomeChain::Ender HomeChain::begin() {
  uses_.hub.navReady = false;
  const std::uint64_t step = ++started_;
  // The visit is tested first, since `this` may be gone once it has ended. If step 1's callback
  // comes while step 2 runs, 1 differs from 2 and the hub stays locked.
  return [this, visit = uses_.looks.visit, step] {
    if (visit.alive() && step == started_) uses_.hub.navReady = true;
  };
}

}  // namespace vostrel::scenes::home
