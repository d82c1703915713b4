// The AI's choice: cell scores, the escape of the afraid, the chance weights of the confused,
// and the weighted draw.
#include <gtest/gtest.h>

#include <map>

#include "ai_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::AiCandidate;
using battle::MoveList;
using battle::Status;
namespace Kinds = C::BOARD_EFFECTS::KINDS;

// Builds a board effect with only what the scoring tests need. A boost also gets the ATTACK
// sub-kind, and without a team argument the team stays unset, as for the fires and clouds below.
BoardEffectSpec effect(int kind, std::optional<int> team = std::nullopt) {
  BoardEffectSpec s;
  s.effectsKind = kind;
  s.team = team;
  if (kind == Kinds::BOOST) s.subKind = C::BOOSTS::KINDS::ATTACK;
  return s;
}

// Flattens each cell to x * 10 + y with its score, so {2, 2} worth 100 reads {22, 100}. The order
// is kept, so a comparison checks how the cells were sorted as well as what they scored. The key
// is unambiguous while y stays below 10.
std::vector<std::pair<int, int>> scores(const MoveList& cells) {
  std::vector<std::pair<int, int>> out;
  for (const auto& c : cells) out.push_back({c.cell.x * 10 + c.cell.y, c.score});
  return out;
}

TEST(AiChoice, CellsScoreByBoostsExplosivesAndSeenHazards) {
  AiBattle world({"E...n", "....."});
  Character& u = world.at(1, 1);
  Character& barrel = world.at(5, 1);
  barrel.state().statusEffects.set(Status::Explosive, {});
  world.mission.lay(effect(Kinds::BOOST), 2, 2);
  world.mission.lay(effect(Kinds::BOOST), 4, 2);  // beside the barrel
  // Laid twice on purpose: hazards on one cell add up, so {1, 2} comes out at -2000, which is
  // -1000 for each trap.
  world.mission.lay(effect(Kinds::TRAP, C::TEAM::ENEMY), 1, 2);
  world.mission.lay(effect(Kinds::TRAP, C::TEAM::ENEMY), 1, 2);
  world.mission.lay(effect(Kinds::TRAP, C::TEAM::HERO), 3, 2);  // another team's, unsprung
  const std::vector<Cell> moves{{1, 1}, {1, 2}, {3, 2}, {4, 2}, {2, 2}};

  u.state().aiInfo.id = AiTypes::OPPORTUNIST;
  // The boost at {2, 2} earns 100. The one at {4, 2} earns only 50, because the barrel at {5, 1}
  // stands diagonally next to it. {1, 1} and {3, 2} tie at 0 and keep the order they have in
  // moves.
  EXPECT_EQ(scores(world.ai(u).scoreCells({&barrel}, moves)),
            (std::vector<std::pair<int, int>>{{22, 100}, {42, 50}, {11, 0}, {32, 0}, {12, -2000}}));
  // VARMINT neither seeks boosts nor minds explosives.
  u.state().aiInfo.id = AiTypes::VARMINT;
  // With boosts and barrel ignored, four cells tie at 0 and come out in the order of moves, {2, 2}
  // now last of them. The two traps still cost their full 2000.
  EXPECT_EQ(scores(world.ai(u).scoreCells({&barrel}, moves)),
            (std::vector<std::pair<int, int>>{{11, 0}, {32, 0}, {42, 0}, {22, 0}, {12, -2000}}));
}

TEST(AiChoice, FireAndCloudsAreHazardsOnlyForThoseTheyHarm) {
  AiBattle world({"E....", "....."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  world.mission.lay(effect(Kinds::FIRE), 2, 1);
  BoardEffectSpec cloud = effect(Kinds::SMOKE);
  // Apart from its cell, this sub-kind is all that tells the cloud that costs 1000 from the plain
  // smoke that costs nothing.
  cloud.subKind = 1;
  world.mission.lay(cloud, 3, 1);
  world.mission.lay(effect(Kinds::SMOKE), 4, 1);  // plain smoke
  const std::vector<Cell> moves{{2, 1}, {3, 1}, {4, 1}};
  EXPECT_EQ(scores(world.ai(u).scoreCells({}, moves)),
            (std::vector<std::pair<int, int>>{{41, 0}, {21, -1000}, {31, -1000}}));
  // Only the fire's cell changes, from -1000 to 0. It then ties with {4, 1} and goes ahead of it
  // because moves lists it first; the cloud still costs 1000.
  u.state().statusEffects.set(Status::FireImmune, {});
  EXPECT_EQ(scores(world.ai(u).scoreCells({}, moves)),
            (std::vector<std::pair<int, int>>{{21, 0}, {41, 0}, {31, -1000}}));
}

TEST(AiChoice, AnAfraidUnitEscapesToTheFarthestCellOrStays) {
  AiBattle world({"..E..", "H...H"});
  Character& u = world.at(3, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  u.state().statusEffects.set(Status::Fear, {});
  Character& a = world.at(1, 2);
  Character& b = world.at(5, 2);
  // Distance is counted in steps and summed over both enemies. From {3, 1} it is 3 + 3 = 6, from
  // {2, 1} it is 2 + 4 = 6, and from {3, 2} it is 2 + 2 = 4.
  const std::vector<Cell> moves{{3, 1}, {2, 1}, {4, 1}, {3, 2}};
  const battle::ActionData away = world.ai(u).getAction({}, {}, {&a, &b}, moves);
  EXPECT_EQ(away.type, Action::ESCAPE);
  EXPECT_EQ(away.move, (Cell{3, 1})) << "sums 6, 6, 6, 4: the first of the largest";
  // The unit's own cell is listed second here, so an answer of {3, 1} can't come from merely
  // taking the first cell when there is nobody to measure against.
  const battle::ActionData stay = world.ai(u).getAction({}, {}, {}, {{2, 1}, {3, 1}});
  EXPECT_EQ(stay.type, Action::ESCAPE);
  EXPECT_EQ(stay.move, (Cell{3, 1})) << "no enemies: its own cell";
  EXPECT_EQ(stay.target, &u);
  EXPECT_FALSE(stay.results);
}

TEST(AiChoice, AConfusedUnitWeighsTheSameCandidatesByChance) {
  AiBattle world({"EH...", "....."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  Character& enemy = world.at(2, 1);
  const std::vector<Cell> moves{{1, 1}, {1, 2}};
  // Taken before the status is set, as the baseline: confusion may change what the candidates
  // weigh but not how many there are.
  const auto plain = world.ai(u).calcActionPoint({}, {}, {&enemy}, moves);
  u.state().statusEffects.set(Status::Confuse, {});
  std::set<double> seen;
  for (int n = 0; n < 20; ++n) {
    const auto confused = world.ai(u).calcActionPoint({}, {}, {&enemy}, moves);
    ASSERT_EQ(confused.actionList.size(), plain.actionList.size());
    double total = 0;
    for (const AiCandidate& c : confused.actionList) {
      // A point of at least 1 matters because the draw never picks a point of 0 or below, so under
      // confusion each candidate has a chance, whatever it weighed before.
      EXPECT_GE(c.point, 1);
      EXPECT_LE(c.point, 100);
      EXPECT_EQ(c.point, std::floor(c.point));
      seen.insert(c.point);
      total += c.point;
    }
    // The total has to be summed from the drawn points, since it sets how far the draw can reach
    // into the list.
    EXPECT_EQ(confused.totalPoint, total);
  }
  EXPECT_GT(seen.size(), 10u) << "drawn, not fixed";
}

TEST(AiChoice, TheDrawLandsOnTheStretchEachPointOwns) {
  // The candidates come highest first; a point of 0 or below is never chosen, and r loses
  // whatever point it passes, a negative one too.
  struct Case {
    std::vector<double> points;
    // The draw counts from 1. With points 3 and 1, r from 1 to 3 belongs to the first candidate
    // and 4 to the second: 4 loses the 3 it passes and the 1 left over fits the next point.
    long r;
    // Index into the list, or empty when r runs past the last stretch. For {-1, 3} and r 3,
    // passing -1 raises r to 4, which is more than 3, so nothing is chosen.
    std::optional<std::size_t> chosen;
  };
  const Case cases[] = {
      {{3, 1}, 1, 0},        {{3, 1}, 3, 0},      {{3, 1}, 4, 1},
      {{3, 1}, 5, std::nullopt},                  {{3, 1, -1}, 4, 1},
      {{3, 1, -1}, 5, std::nullopt},              {{2, 0}, 2, 0},
      {{2, 0}, 3, std::nullopt},                  {{0.5}, 1, std::nullopt},
      {{2.5, 1}, 3, 1},      {{-1, 3}, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<AiCandidate> list;
    // The action type is a filler; the points alone decide these cases.
    for (const double p : c.points) list.push_back(candidate(Action::FOCUS, p));
    EXPECT_EQ(battle::candidateForDraw(list, c.r), c.chosen) << c.points.size() << " r " << c.r;
  }
}

// Plain sum, negative points included, which the test of the negative point relies on: 3 + 1 - 1 =
// 3.
double totalOf(const std::vector<AiCandidate>& list) {
  double total = 0;
  for (const AiCandidate& c : list) total += c.point;
  return total;
}

// How often each cell is chosen over seeded runs of the draw.
std::map<int, int> drawCounts(const std::vector<AiCandidate>& list, int runs) {
  std::map<int, int> counts;
  for (int seed = 1; seed <= runs; ++seed) {
    // A new world for each seed makes every count a first draw from its own random sequence, and
    // the whole tally repeatable from run to run.
    AiBattle world({"E...."}, static_cast<std::uint32_t>(seed));
    world.at(1, 1).state().aiInfo.id = AiTypes::VARMINT;
    const battle::ActionData a = world.ai(world.at(1, 1)).selectAction(list, totalOf(list));
    // The chosen cell's column stands for the candidate, so candidates in a list need different
    // columns. Column 1 must stay free: it is the unit's own cell, where the fallback focus would
    // land.
    ++counts[a.move.x];
  }
  return counts;
}

TEST(AiChoice, WeightsThreeAndOneAreDrawnThreeToOne) {
  const std::vector<AiCandidate> list{candidate(Action::FOCUS, 3, nullptr, Cell{2, 1}),
                                      candidate(Action::FOCUS, 1, nullptr, Cell{3, 1})};
  const auto counts = drawCounts(list, 2000);
  EXPECT_EQ(counts.count(1), 0u) << "every draw lands";
  // About 1500 and 500 of the 2000 draws are expected. The ratio of two counts swings more than
  // either count, hence the wide tolerance.
  EXPECT_NEAR(static_cast<double>(counts.at(2)) / counts.at(3), 3.0, 0.45);
}

TEST(AiChoice, ANegativePointShortensTheDrawButIsNeverDrawn) {
  // 3, 1 and -1 total 3: the draw never reaches the stretch of the 1, nor the negative.
  const std::vector<AiCandidate> list{candidate(Action::FOCUS, 3, nullptr, Cell{2, 1}),
                                      candidate(Action::FOCUS, 1, nullptr, Cell{3, 1}),
                                      candidate(Action::FOCUS, -1, nullptr, Cell{4, 1})};
  const auto counts = drawCounts(list, 300);
  // The draws run from 1 to 3 and all of these belong to the first candidate, so the result is
  // exact and needs no tolerance.
  EXPECT_EQ(counts, (std::map<int, int>{{2, 300}}));
}

TEST(AiChoice, TotalsBelowOneFallBackToFocusingInPlace) {
  AiBattle world({"E...."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  // Whole draws start at 1, so none of these totals leaves a number to draw.
  for (const double p : {0.5, -1.0, -200.0}) {
    const battle::ActionData a =
        world.ai(u).selectAction({candidate(Action::ATTACK, p, &u, Cell{3, 1})}, p);
    // The only candidate attacks from {3, 1}, so type and cell both show that the fallback, and
    // not the candidate, was returned.
    EXPECT_EQ(a.type, Action::FOCUS) << p;
    EXPECT_EQ(a.target, &u) << p;
    EXPECT_EQ(a.move, (Cell{1, 1})) << p;
    EXPECT_FALSE(a.results) << p;
  }
}

TEST(AiChoice, OnlyZeroPointsAddAFocusOnTheBestCell) {
  AiBattle world({"E....", "....."});
  Character& u = world.at(1, 1);
  // A cursed ally's assist weighs 0; the unit cannot attack and, playing ELITE, does not
  // wander, so nothing else weighs.
  u.state().aiInfo.id = AiTypes::ELITE;
  u.state().statusEffects.set(Status::NoAttack, {});
  Character& ally = world.monster(3, 1);
  ally.state().statusEffects.set(Status::Curse, {});
  woundTo(ally, 1);
  // Makes {2, 2} the best-scored cell, so the added focus can be told from one that merely stays
  // at {1, 1}.
  world.mission.lay(effect(Kinds::BOOST), 2, 2);
  const std::vector<Cell> moves{{1, 1}, {2, 1}, {2, 2}};
  const auto scored = world.ai(u).calcActionPoint({}, {&ally}, {}, moves);
  ASSERT_FALSE(scored.actionList.empty());
  EXPECT_EQ(scored.totalPoint, 1);
  // The added focus weighs 1 and sits behind the zeros. A total of 1 allows only the draw 1, which
  // passes the zeros unchanged and lands on it.
  const AiCandidate& last = scored.actionList.back();
  EXPECT_EQ(last.type, Action::FOCUS);
  EXPECT_EQ(last.move, (Cell{2, 2})) << "the best-scored cell";
  // Repeats the set-up with thirty seeds through the full choice, so the zero-weight assist is
  // seen to lose whatever the random sequence.
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    AiBattle again({"E....", "....."}, seed);
    Character& v = again.at(1, 1);
    v.state().aiInfo.id = AiTypes::ELITE;
    v.state().statusEffects.set(Status::NoAttack, {});
    Character& cursed = again.monster(3, 1);
    cursed.state().statusEffects.set(Status::Curse, {});
    woundTo(cursed, 1);
    EXPECT_NE(again.ai(v).getAction({}, {&cursed}, {}, moves).type, Action::ASSIST) << seed;
  }
}

TEST(AiChoice, AttacksLeaveNoObjectCandidateAndEqualPointsKeepTheirOrder) {
  AiBattle world({"EH...", "nH..."});
  Character& u = world.at(1, 1);
  u.state().aiInfo.id = AiTypes::VARMINT;
  Character& a = world.at(2, 1);
  Character& b = world.at(2, 2);
  Character& object = world.at(1, 2);
  const auto scored = world.ai(u).calcActionPoint({&object}, {}, {&a, &b}, {{1, 1}});
  for (const AiCandidate& c : scored.actionList) EXPECT_NE(c.target, &object);
  // SMALL_HP on a, LARGE_HP on b (equal HP: the list's order; b is two steps off), the idle
  // focus, then the two ambush weights of 0 as they were built.
  EXPECT_EQ(points(scored.actionList), (std::vector<double>{334, 67, 1, 0, 0}));
  // Guards the indexing below, which would read past a shorter list.
  ASSERT_EQ(scored.actionList.size(), 5u);
  EXPECT_EQ(scored.actionList[0].target, &a);
  EXPECT_EQ(scored.actionList[1].target, &b);
  // Both ambush weights are 0, so a before b shows that sorting keeps equal points in the order
  // they were built.
  EXPECT_EQ(scored.actionList[3].target, &a);
  EXPECT_EQ(scored.actionList[4].target, &b);

  // Without an enemy in reach the object is the attack.
  const auto alone = world.ai(u).calcActionPoint({&object}, {}, {}, {{1, 1}});
  EXPECT_EQ(alone.actionList.front().target, &object);
  EXPECT_EQ(alone.actionList.front().point, 200);
}

}  // namespace
}  // namespace vostrel::testing
