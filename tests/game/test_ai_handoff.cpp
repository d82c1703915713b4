// The AI turn as the unit hands it over, the profile it plays, its attack patterns and its
// power figure.
#include <gtest/gtest.h>

#include "ai_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::MinigameResults;
using battle::SkillRef;
using battle::Status;

// Builds the outcome of a mini-game: the skills in the order they were used, and whether the
// attack missed.
MinigameResults used(std::vector<int> skillIds, bool miss = false) {
  MinigameResults r;
  r.isMiss = miss;
  for (const int id : skillIds) r.skillComboUsed.push_back(SkillRef::of(id));
  return r;
}

TEST(AiHandOff, AHerosAttackCountsItsPattern) {
  AiBattle world({"S...."});
  Character& hero = *world.mover;
  // Skill ids end in 0, 1 and 2 for skills 1, 2 and 3.
  struct Case {
    MinigameResults results;
    int pattern;
  };
  // The order of the skills makes the pattern: skills 2 then 3 give 11, and 3, 1, 2 give 15. A
  // miss is 2 whatever skills went into it. No skills, a repeated skill and more than three skills
  // all count as 1.
  const Case cases[] = {
      {used({1001, 1002}), 11},
      {used({1000, 1000}), 1},
      {used({1001, 1002}, true), 2},
      {used({}), 1},
      {used({1002, 1000, 1001}), 15},
      {used({1000, 1001, 1002, 1000}), 1},
  };
  for (const Case& c : cases) {
    auto& table = hero.state().battleStats.skillUseTable;
    // One hero runs through all cases and pattern 1 comes up three times, so each case is checked
    // as a rise of one and not against a fixed count.
    const int before = table[c.pattern];
    battle::addSkillUseTable(hero, &c.results);
    EXPECT_EQ(table[c.pattern], before + 1) << c.pattern;
  }
}

TEST(AiHandOff, OnlyAHerosMiniGameCounts) {
  AiBattle world({"S...E"});
  const MinigameResults attack = used({1001});
  battle::addSkillUseTable(world.at(5, 1), &attack);
  battle::addSkillUseTable(*world.mover, nullptr);  // a focus has no mini-game
  // Not even an empty entry may be left behind, either for the monster that attacked or for the
  // hero that had no mini-game.
  EXPECT_TRUE(world.at(5, 1).state().battleStats.skillUseTable.empty());
  EXPECT_TRUE(world.mover->state().battleStats.skillUseTable.empty());
}

TEST(AiHandOff, TotalPowerWeighsEachStat) {
  AiBattle world({"S...."});
  Character& u = *world.mover;
  auto& st = u.state().stats;
  st["movement"] = 6;
  st["range"] = 5;
  st["attack"] = 500;
  st["defense"] = 1000;
  st["speed"] = 500;
  st["health"] = 0;
  // Combat: 5 s x 10 + lethal 60 + piercing 100 x 2 + accuracy 200 / 2 = 410.
  st["minigameTime"] = 5;
  st["lethal"] = 60;
  st["piercing"] = 100;
  st["accuracy"] = 200;
  EXPECT_DOUBLE_EQ(battle::calculationTotalPower(u), 600);
}

TEST(AiHandOff, TheProfileFollowsFearBerserkAndTheLastAttack) {
  struct Case {
    const char* what;
    int own;
    bool fear, berserk;
    int lastType, lastTarget;
    int plays;
  };
  // Fear outranks berserk, and both outrank the unit's own profile. HITANDAWAY depends on the last
  // action: PANIC after an attack on a target, otherwise LONGRANGEMOVE. A target id of 0 means
  // there was none. The first row shows that a last attack does not sway another profile.
  const Case cases[] = {
      {"own", AiTypes::SUICIDE, false, false, Action::ATTACK, 3, AiTypes::SUICIDE},
      {"afraid", AiTypes::SUICIDE, true, false, Action::ATTACK, 0, AiTypes::PANIC},
      {"berserk", AiTypes::VARMINT, false, true, Action::ATTACK, 0, AiTypes::BERSERK},
      {"berserk and afraid", AiTypes::VARMINT, true, true, Action::ATTACK, 0, AiTypes::PANIC},
      {"hit", AiTypes::HITANDAWAY, false, false, Action::ATTACK, 3, AiTypes::PANIC},
      {"no target", AiTypes::HITANDAWAY, false, false, Action::ATTACK, 0,
       AiTypes::LONGRANGEMOVE},
      {"focused", AiTypes::HITANDAWAY, false, false, Action::FOCUS, 3, AiTypes::LONGRANGEMOVE},
  };
  for (const Case& c : cases) {
    AiBattle world({"....."});
    Character& u = world.monster(3, 1, c.own);
    if (c.fear) u.state().statusEffects.set(Status::Fear, {});
    if (c.berserk) u.state().statusEffects.set(Status::Berserk, {});
    u.state().aiInfo.type = c.lastType;
    u.state().aiInfo.targetId = c.lastTarget;
    EXPECT_EQ(battle::aiProfileFor(u), c.plays) << c.what;
    // Compares addresses: the spec handed out must be the row inside the loaded table and not a
    // copy of it.
    EXPECT_EQ(&battle::getAISpec(u, world.profiles), world.profiles.find(c.plays)) << c.what;
    EXPECT_EQ(world.ai(u).profileId(), c.plays) << c.what;
  }
}

TEST(AiHandOff, AnEscapeFromTheEdgeRetiresOnlyAnUncharmedNonHero) {
  struct Case {
    const char* what;
    int i;
    bool hero, charmed;
    bool retires;
  };
  const Case cases[] = {
      {"edge", 1, false, false, true},   {"last column", 5, false, false, true},
      {"inside", 3, false, false, false}, {"charmed", 1, false, true, false},
      {"hero", 1, true, false, false},
  };
  for (const Case& c : cases) {
    AiBattle world({".....", "....."});
    Character& u = c.hero ? world.hero(c.i, 1) : world.monster(c.i, 1);
    // Keeps the other unit off the tested one's column, and in the second row, so that it never
    // shares its cell.
    world.monster(c.i == 3 ? 2 : 3, 2);  // someone to be afraid of
    if (c.hero) world.monster(4, 1);
    u.state().statusEffects.set(Status::Fear, {});
    if (c.charmed) u.state().statusEffects.set(Status::Charm, {});
    // The unit's own cell is the only one it may move to, so the escape ends where it began and
    // the column alone decides whether that is an edge.
    battle::AiTurnInput input{{Cell{c.i, 1}}, {}, {}, {}};
    for (Character* other : world.mission.units)
      if (other != &u) input.enemies.push_back(other);
    const auto [move, info] = battle::decideAIAction(world.aiWorld(), u, input);
    // Must come before the checks, which read the state the decision leaves on the unit.
    world.settle();
    EXPECT_EQ(u.state().aiInfo.type, Action::ESCAPE) << c.what;
    // An escape is handed over as a skip whether or not the unit retires.
    EXPECT_EQ(info.action, "skip") << c.what;
    EXPECT_EQ(u.hasStatus(Status::Retire), c.retires) << c.what;
  }
}

// Stands in for the screen and the clock. Calls are noted in order, and wait keeps its callback
// without running it, so the test decides when the time is up. A second wait would replace the
// first callback.
class RecordingTurn : public battle::AiTurnPresenter {
 public:
  void showSpinner(const SpinnerPlace& p) override {
    // std::to_string writes a floating-point number with six decimals, which is why the expected
    // text reads 0.500000.
    calls.push_back("spinner " + std::to_string(p.scale) + " " + std::to_string(p.fromRight) +
                    " " + std::to_string(p.fromBottom));
  }
  void hideSpinner() override { calls.push_back("hide"); }
  void wait(int ms, std::function<void()> then) override {
    calls.push_back("wait " + std::to_string(ms));
    pending = std::move(then);
  }
  std::vector<std::string> calls;
  std::function<void()> pending;
};

TEST(AiHandOff, TheTurnShowsTheSpinnerWaitsThenDecidesAndRemembers) {
  AiBattle world({"E.H.."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  // A known earlier action, so that the checks can tell a remembered old choice from a new one.
  u.state().aiInfo.type = Action::FOCUS;
  Character& target = world.at(3, 1);
  woundTo(target, 1);  // any hit knocks it out
  RecordingTurn turn;
  std::optional<std::pair<Cell, battle::ActionInfo>> answer;
  battle::performAIAction(world.aiWorld(), turn, u,
                          {{Cell{1, 1}, Cell{2, 1}}, {}, {}, {&target}},
                          [&](Cell move, battle::ActionInfo info) { answer.emplace(move, info); });
  EXPECT_EQ(turn.calls, (std::vector<std::string>{"spinner 0.500000 50 35", "wait 1000"}));
  EXPECT_EQ(u.state().aiInfo.type, Action::FOCUS) << "nothing decided before the wait";
  ASSERT_TRUE(turn.pending);
  // Runs what was put off by the wait; the decision, the hiding of the spinner and the answer all
  // happen inside this call.
  turn.pending();
  ASSERT_TRUE(answer);
  EXPECT_EQ(turn.calls.back(), "hide");
  EXPECT_TRUE(answer->second.ai);
  EXPECT_EQ(answer->second.source, &u);
  EXPECT_EQ(u.state().aiInfo.type, Action::ATTACK);
  EXPECT_EQ(u.state().aiInfo.targetId, target.getId());
  EXPECT_EQ(answer->second.action, "attack");
  EXPECT_EQ(answer->second.target, &target);
  EXPECT_TRUE(std::holds_alternative<MinigameResults>(answer->second.results));
  // The target stands at {3, 1}, so the unit left {1, 1} for the reachable cell beside it.
  EXPECT_EQ(answer->first, (Cell{2, 1}));
}

}  // namespace
}  // namespace vostrel::testing
