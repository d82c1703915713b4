#pragma once
// The home map's chain at work: once a frame it asks nextStep what comes next and runs it. A
// step locks the hub (navReady false) while it runs; it ends by its own completion (a login's
// reply, the tasks' end, an arrow touched, an offer's sequence) or, for a step that opens an
// overlay, by the hub's refresh after that overlay closes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/json.hpp"
#include "scenes/home_map/chain_step.hpp"
#include "scenes/home_map/home_offers.hpp"
#include "scenes/home_map/hub_state.hpp"

namespace vostrel::scenes::home {

// Where a first-time tutorial's arrow points.
enum class ArrowTarget { Hq, StoryBar, Market, Radar };

struct ChainUses {
  OfferUses looks;  // the Game, the dialogs, the story bits and the visit
  HubState& hub;
  platform::Group& layer;  // the arrows' parent
  // The target's resting place on the screen, in content units.
  std::function<platform::Point(ArrowTarget)> pointAt;
  std::function<void()> openMenu;
  std::function<void()> openNews;
  std::function<void(const std::string& overlay, platform::Json record)> openOverlay;
};

// The Game's answers to a pass, each asked only when the pass comes to it; today's login bonus
// is asked once a pass.
class GameChainFacts final : public ChainFacts {
 public:
  explicit GameChainFacts(Game& game) : game_(game) {}

  bool hasMissionState() const override;
  bool loggedIn() const override { return game_.loggedIn(); }
  int countTasks() const override { return game_.countTasks(); }
  bool needSeeNews() const override { return game_.needSeeNews(); }
  bool hasLoginBonus() const override { return loginBonus().bonus.has_value(); }
  bool canUseShed() const override { return game_.canUseShed(); }
  bool canUseShop() const override { return game_.canUseShop(); }
  bool canUseVRadar() const override { return game_.canUseVRadar(); }
  bool earningsDue() const override { return game_.checkEarnings().earnings > 0; }
  bool hasSecretTape() const override { return !game_.getFoundSecretTape().is_null(); }
  bool needsTutorial(const std::string& flag) override { return game_.needsTutorial(flag); }
  bool doOnceTutorial(const std::string& flag) override { return game_.doOnceTutorial(flag); }

  const LoginBonusDue& loginBonus() const;

 private:
  Game& game_;
  mutable std::optional<LoginBonusDue> loginBonus_;
};

class HomeChain {
 public:
  HomeChain(ChainUses uses, std::optional<std::int64_t> agentId);
  HomeChain(const HomeChain&) = delete;
  HomeChain& operator=(const HomeChain&) = delete;

  // One pass: at most one step started (the tasks and one after them when they end at once).
  void pass();
  // The rating prompt holds the chain while it is on screen.
  void setTutorial(bool held) { state_.isTutorial = held; }

  // --- for the tests ---
  const ChainState& state() const { return state_; }

 private:
  // True when the tasks ended within the call.
  bool runTasks();
  void run(ChainStep step, const GameChainFacts& facts);
  void logIn();
  void open(const std::string& overlay, platform::Json record);
  void offerAlly();
  // The story bit, then the forced arrow at `target` with the text `arrowKey`.
  void guide(int charId, std::vector<std::string> keys, bool isRight, ArrowTarget target,
             const char* arrowKey);

  // A step's own end: the hub ready again, unless a later step has begun since. (A step that
  // opened an overlay is ended by the hub's refresh when it closes, which may let the next
  // step begin before the first one's callback comes; that callback then leaves the hub
  // locked for the step that runs.)
  using Ender = std::function<void()>;
  Ender begin();

  ChainUses uses_;
  ChainState state_;
  std::uint64_t started_ = 0;  // the steps begun this visit
};

}  // namespace vostrel::scenes::home
