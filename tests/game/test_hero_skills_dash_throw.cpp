// Slash & Run and New World Order: the player's pick, and the random pick of a rival or a
// confused hero among the open cells, taken with one rules draw.
#include <gtest/gtest.h>

#include <set>

#include "attack_skill_fixture.hpp"
#include "core/random.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace H = C::CHARACTERS::HEROES;

// heroSkill counts a hero's skills from zero, so index 1 is FUMA's second skill and index 2 below
// is ALICE's third.
const int kSlashAndRun = heroSkill(H::FUMA, 1);
const int kNewWorldOrder = heroSkill(H::ALICE, 2);

// Who settles the cell: for Player the picker is asked, for the other three the cell is drawn.
// ConfusedRival sets both conditions at once, to show that confusion overrides a rival's caution
// about hazards.
enum class Mind { Player, Rival, Confused, ConfusedRival };

// Has to run before the skill is fired, since the skill reads these marks from the unit. Player
// leaves the unit as the bench made it. The two checks are not exclusive, so ConfusedRival passes
// both.
void setMind(Character& u, Mind mind) {
  if (mind == Mind::Rival || mind == Mind::ConfusedRival) u.state().pvp = true;
  if (mind == Mind::Confused || mind == Mind::ConfusedRival) {
    u.state().statusEffects.set(Status::Confuse, {{"duration", 2}});
  }
}

// Reads only the first interaction of the entry. A missing interaction and an empty list both give
// nullopt, so callers cannot tell the two apart.
std::optional<Cell> cellOf(const battle::DamageEntry& e) {
  if (!e.interaction || e.interaction->empty()) return std::nullopt;
  return e.interaction->front().position;
}

// Turns a cell into text so that a failed check prints something readable and an absent cell can
// be compared like any other: Cell{1, 2} gives "1,2", nullopt gives "none".
std::string cellName(std::optional<Cell> c) {
  return c ? std::to_string(c->x) + "," + std::to_string(c->y) : "none";
}

// The cells row reads 2 at rank 1 and 3 at rank 3.
TEST(HeroSkills, SlashAndRunDashesTheNinjaToThePickedOrADrawnCell) {
  // Cells are counted from 1, column first: in {"SE...", "....."} the ninja S is at (1,1), the
  // target E at (2,1), and Cell{1, 2} lies right below the ninja.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Mind mind;
    int rank;
    std::optional<Cell> pick;  // the player's touch
    bool entry;
    bool targetHolds;  // the player's dash names the primary target, a drawn one the ninja
    // Where the entry's first interaction leads. Nothing here can go with an entry (the player
    // touched the ninja's own cell) or with no entry at all.
    std::optional<Cell> to;
  };
  // The drawn cases leave just one acceptable cell, so they hold for whatever is drawn. In {"SEs",
  // "E.E", "OfE"} the open cells are (3,1), (2,2), (1,3) and (2,3), and only (2,2) is free of
  // hazards. In {"SEs", "EEE"} the sole open cell is the hazard at (3,1): a rival stays put, a
  // confused hero goes there.
  const std::vector<Case> cases{
      {"picked cell", {"SE...", "....."}, Mind::Player, 3, Cell{1, 2}, true, true, Cell{1, 2}},
      {"own cell", {"SE...", "....."}, Mind::Player, 3, Cell{1, 1}, true, true, std::nullopt},
      {"no open cell", {"SE", "EE"}, Mind::Player, 3, std::nullopt, false, false, std::nullopt},
      // A rival keeps off the hole, the fire and the smoke.
      {"rival", {"SEs", "E.E", "OfE"}, Mind::Rival, 1, std::nullopt, true, false, Cell{2, 2}},
      {"rival, only hazards", {"SEs", "EEE"}, Mind::Rival, 1, std::nullopt, false, false,
       std::nullopt},
      {"confused", {"SEs", "EEE"}, Mind::Confused, 1, std::nullopt, true, false, Cell{3, 1}},
      {"confused rival", {"SEs", "EEE"}, Mind::ConfusedRival, 1, std::nullopt, true, false,
       Cell{3, 1}},
      {"confused, no cell", {"SE", "EE"}, Mind::Confused, 1, std::nullopt, false, false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SkillBench bench(c.rows);
    Character& ninja = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    setMind(ninja, c.mind);
    // The touch must be queued before fire, because the skill asks for it while it runs.
    if (c.pick) bench.world.picker.picks.emplace_back(*c.pick, nullptr);
    EXPECT_EQ(bench.fire(kSlashAndRun, ninja, &target, {&target},
                         bench.effectOf(kSlashAndRun, c.rank)),
              1)
        << c.name;
    // Only the player's path asks the picker, closes the stage and plays the blade sound; the
    // pause is common to every path.
    const bool asked = c.mind == Mind::Player;
    // The number is the count of cells offered for the rank, so a player's case at rank 3 expects
    // "selectGroundWithSelf 3". The picker is asked even when no cell is open.
    EXPECT_EQ(bench.world.picker.calls,
              asked ? std::vector<std::string>{"selectGroundWithSelf " +
                                               std::to_string(c.rank == 3 ? 3 : 2)}
                    : std::vector<std::string>{})
        << c.name;
    EXPECT_EQ(bench.shown("closeStage " + std::to_string(ninja.getId())), asked) << c.name;
    EXPECT_TRUE(bench.shown("pause 500")) << c.name;
    const auto added = bench.added();
    // ASSERT rather than EXPECT, since added[0] is read below and must exist.
    ASSERT_EQ(added.size(), c.entry ? 1u : 0u) << c.name;
    if (!c.entry) continue;
    EXPECT_EQ(added[0].target, c.targetHolds ? &target : &ninja) << c.name;
    EXPECT_FALSE(added[0].damage) << c.name;
    EXPECT_EQ(cellName(cellOf(added[0])), cellName(c.to)) << c.name;
    // Touching the own cell adds an entry without an interaction, so there is no front() to read
    // in that case.
    if (c.to) {
      // The unit that moves is the ninja, even when the entry itself names the primary target.
      EXPECT_EQ(added[0].interaction->front().targetId, ninja.getId()) << c.name;
    }
    EXPECT_EQ(bench.shown("playSound playWeaponBlade"), asked) << c.name;
  }
}

// Runs the player's pick twice, with a touched cell and with none. Without a touch no entry is
// added, yet the cue and the post effect must still be started and ended.
TEST(HeroSkills, NewWorldOrderThrowsThePickedTargetWithATeleport) {
  struct Case {
    const char* name;
    std::optional<Cell> pick;
  };
  for (const Case& c : {Case{"picked", Cell{1, 3}}, Case{"no cell", std::nullopt}}) {
    // Alice is at (1,2) and the target at (2,2), so the picked Cell{1, 3} is the open cell below
    // Alice.
    SkillBench bench({".....", "SE...", "....."});
    Character& alice = *bench.world.mover;
    Character& target = bench.world.at(2, 2);
    if (c.pick) bench.world.picker.picks.emplace_back(*c.pick, nullptr);
    EXPECT_EQ(bench.fire(kNewWorldOrder, alice, &target, {&target},
                         bench.effectOf(kNewWorldOrder, 3)),
              1)
        << c.name;
    // The plain selectGround, unlike the dash, which asks with the unit's own cell included.
    EXPECT_EQ(bench.world.picker.calls, std::vector<std::string>{"selectGround 3"}) << c.name;
    const auto added = bench.added();
    ASSERT_EQ(added.size(), c.pick ? 1u : 0u) << c.name;
    if (c.pick) {
      EXPECT_EQ(added[0].target, &target);
      // The interaction is dereferenced next, so the test has to stop here if it is absent.
      ASSERT_TRUE(added[0].interaction);
      EXPECT_EQ(added[0].interaction->front().targetId, target.getId());
      EXPECT_EQ(cellName(cellOf(added[0])), cellName(c.pick));
      EXPECT_TRUE(added[0].interaction->front().teleport);
    }
    // The looped cue and the post effect end on either path, after the pick.
    const auto& calls = bench.world.presenter.calls;
    // Gives the index of the line's first occurrence, or calls.size() when the line was not shown.
    const auto at = [&calls](const std::string& line) {
      return std::find(calls.begin(), calls.end(), line) - calls.begin();
    };
    const auto loop = at("playLoop playComputer1 #1");
    const auto invert = at("startInvertPostEffect spindle2 spindle1");
    const auto end = at("endPostEffect 50");
    const auto stop = at("stopSound #1");
    const auto size = static_cast<std::ptrdiff_t>(calls.size());
    // This bound anchors the comparisons below. An absent line has the index size, so with stop
    // below size and loop < invert < end < stop, each of the four lines is proved present as well
    // as in order.
    ASSERT_LT(stop, size) << c.name;
    EXPECT_LT(loop, invert) << c.name;
    EXPECT_LT(invert, end) << c.name;
    EXPECT_LT(end, stop) << c.name;
    EXPECT_LT(at("closeStage " + std::to_string(alice.getId())), invert) << c.name;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "screenFlash 100 red"), 2) << c.name;
  }
}

TEST(HeroSkills, NewWorldOrderLeavesAFallenOrImmovableTargetWhereItIs) {
  // Two separate reasons for the target to stay: it has no hit points left, or it is immovable.
  for (bool fallen : {true, false}) {
    SkillBench bench({"SE.", "..."});
    Character& alice = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    if (fallen) {
      // hp.red counts lost points, so 100 red out of 100 leaves none.
      target.state().stats["hpMax"] = 100;
      target.state().hp.red = 100;
    } else {
      target.make(Status::Immovable);
    }
    // Lets whatever make started run out before the skill is fired.
    bench.world.settle();
    EXPECT_EQ(bench.fire(kNewWorldOrder, alice, &target, {&target},
                         bench.effectOf(kNewWorldOrder, 3)),
              1);
    EXPECT_TRUE(bench.added().empty());
    EXPECT_TRUE(bench.world.picker.calls.empty());
    // Only the immovable target gets the message; a fallen one is passed over without it.
    EXPECT_EQ(bench.shown("displayMessage " + std::to_string(target.getId()) + " Immovable red"),
              !fallen);
    EXPECT_FALSE(bench.shown("playLoop playComputer1 #1"));
  }
}

// Alice at (1,2), the target at (2,2); the cells row reads 2 at rank 1.
TEST(HeroSkills, NewWorldOrderByARivalPrefersAHazardCell) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Mind mind;
    // A set, because with two hazards in reach the draw may take either. "none" stands for no
    // entry added.
    std::set<std::string> allowed;  // where the target may land
  };
  // The reverse of the dash: a rival keeps itself off hazards but throws the target onto one. In
  // {"Es.", "SE.", "Ef."} the plain cells of the third column are open too, yet only (2,1) and
  // (2,3) are accepted. Without a hazard the rival falls back to a plain open cell.
  const std::vector<Case> cases{
      {"rival, a hole in reach", {".O.", "SE.", "..."}, Mind::Rival, {"2,1"}},
      {"rival, smoke and fire", {"Es.", "SE.", "Ef."}, Mind::Rival, {"2,1", "2,3"}},
      {"rival, no hazard", {"EEE", "SE.", "EEE"}, Mind::Rival, {"3,2"}},
      {"rival, no open cell", {"EEE", "SEE", "EEE"}, Mind::Rival, {"none"}},
      {"confused, no open cell", {"EEE", "SEE", "EEE"}, Mind::Confused, {"none"}},
      {"confused, a lone cell", {"EEE", "SE.", "EEE"}, Mind::Confused, {"3,2"}},
  };
  for (const Case& c : cases) {
    // Several seeds, so that a preference for hazards cannot pass by one lucky draw.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SkillBench bench(c.rows);
      bench.world.random.rules().seed(seed);
      Character& alice = *bench.world.mover;
      Character& target = bench.world.at(2, 2);
      setMind(alice, c.mind);
      EXPECT_EQ(bench.fire(kNewWorldOrder, alice, &target, {&target},
                           bench.effectOf(kNewWorldOrder, 1)),
                1)
          << c.name;
      EXPECT_TRUE(bench.world.picker.calls.empty()) << c.name;
      const auto added = bench.added();
      const std::string landed = added.empty() ? "none" : cellName(cellOf(added.front()));
      EXPECT_TRUE(c.allowed.count(landed)) << c.name << " landed " << landed;
      if (!added.empty()) {
        EXPECT_EQ(added[0].target, &target) << c.name;
        EXPECT_TRUE(added[0].interaction->front().teleport) << c.name;
      }
    }
  }
}

// Where the target lands for each seed, and whether the skill drew once from the rules stream.
std::pair<std::string, bool> drawnThrow(Mind mind, std::uint32_t seed) {
  // The hole at (2,1) is the only hazard, so a rival has one choice here while a confused hero has
  // many.
  const std::vector<std::string> rows{".O...", "SE...", "....."};
  SkillBench bench(rows);
  bench.world.random.rules().seed(seed);
  Character& alice = *bench.world.mover;
  Character& target = bench.world.at(2, 2);
  setMind(alice, mind);
  // Counted before the throw, while the board is still as the skill will find it. The range of 4
  // goes with the rank 5 fired below.
  const std::size_t open = alice.areaCells({.range = 4, .empty = true}).size();
  // A copy taken before the skill runs, so both generators start from the same state. The copy
  // then makes one draw over the same number of cells.
  Random expected = bench.world.random.rules();
  anyIndex(expected, open);
  bench.fire(kNewWorldOrder, alice, &target, {&target}, bench.effectOf(kNewWorldOrder, 5));
  const auto added = bench.added();
  // The next values agree only if the skill moved its stream on exactly as far as the single
  // anyIndex call moved the copy. This check itself advances both, so it comes after the throw.
  const bool once = bench.world.random.rules().uniform() == expected.uniform();
  return {added.empty() ? "none" : cellName(cellOf(added.front())), once};
}

TEST(HeroSkills, AConfusedThrowDrawsOnceAmongAllOpenCellsAndRepeatsForASeed) {
  std::set<std::string> landings;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    const auto [landed, once] = drawnThrow(Mind::Confused, seed);
    EXPECT_TRUE(once) << seed;
    // Each call builds a new bench, so agreement comes from the seed and not from anything left
    // over.
    EXPECT_EQ(drawnThrow(Mind::Confused, seed).first, landed) << seed;
    EXPECT_NE(landed, "none") << seed;
    landings.insert(landed);
  }
  EXPECT_GT(landings.size(), 2u);  // not only the hole a rival would choose
  EXPECT_EQ(drawnThrow(Mind::Rival, 3).first, "2,1");
}

}  // namespace
}  // namespace vostrel::testing
