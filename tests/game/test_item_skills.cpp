// The item actives and gear passives fired on drawn boards: the pick each asks for, what it
// does to the unit or cells picked, and that it completes once on every path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/skills/item_skills.hpp"
#include "battle/units/skill_ids.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::DamageEntry;
using battle::Status;
using battle::skill_ids::gear;
using battle::skill_ids::item;
namespace Kind = C::BOARD_EFFECTS::KINDS;

// Runs single entries of the item skill table on a board drawn as rows of text, where S is the
// unit that acts and cells count from 1, column first. A test queues a cell with pick(), then
// fire() joins the entry's spec with an id and input, applies it and lets the display settle. What
// the entry did is read from the results list, the units' statuses, the laid board effects and the
// presenter's log. All of these, and the completion count, add up over the life of a bench, so
// separate cases mostly build separate benches. Use start() instead of fire() to look at the state
// before the display settles.
struct ItemBench {
  explicit ItemBench(const std::vector<std::string>& rows) : world(rows) {
    // The scene's placement of a new unit: built and stood on its cell.
    world.mission.spawn = [this](const TokenSpec& spec) {
      Character& unit = world.build(spec);
      world.place(unit, *spec.i, *spec.j);
      return &unit;
    };
  }

  battle::Effect effectOf(int id, platform::Json input) {
    // A copy, so the id and input written here do not leak into the table's own spec for later
    // calls.
    platform::Json record = table.at(id).spec;
    record["id"] = id;
    record["input"] = std::move(input);
    return battle::Effect::fromRecord(record);
  }

  // Starts the entry; the count of completions it has made so far is in `completions`.
  void start(int id, Character& user, platform::Json input = 1) {
    effect = effectOf(id, std::move(input));
    battle::SkillCall call{user, nullptr, {}, effect, results};
    // A counter rather than a flag, so an entry that completes twice shows up as 2.
    table.at(id).apply(call, [this] { ++completions; });
  }
  // Starts the entry and lets the display settle; returns how often it completed.
  int fire(int id, Character& user, platform::Json input = 1) {
    // The value returned is the bench's running total, not the count for this call alone: a second
    // fire() on the same bench returns 2 unless completions is reset first.
    start(id, user, std::move(input));
    world.settle();
    return completions;
  }
  // The unit is looked up now, not when the skill asks, so it must already stand on the cell. On
  // an empty cell it is null and the pick carries only the coordinates.
  void pick(int i, int j) {
    Character* unit = static_cast<Character*>(world.board.board().getCharacterAtPosition(i, j));
    world.picker.picks.push_back({Cell{i, j}, unit});
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const std::string& line : world.presenter.calls) {
      // rfind with position 0 can only match at the start of the line, which makes it a prefix
      // test.
      if (line.rfind("displayMessage ", 0) == 0) out.push_back(line);
    }
    return out;
  }
  // How often that line was shown; the statuses' own messages are left out.
  long count(const std::string& line) const {
    const auto lines = messages();
    return std::count(lines.begin(), lines.end(), line);
  }
  // Builds the log line in the presenter's form: the unit's id, the text, then the colour. The id
  // matters, as several skills speak over the user and not over the unit they treat.
  std::string said(const Character& unit, const std::string& text, const std::string& color) {
    return "displayMessage " + std::to_string(unit.getId()) + " " + text + " " + color;
  }
  // Cells come out in the order they were laid, which the tests of the centre cell and of
  // repeatable smoke depend on.
  std::vector<Cell> smokeCells() const {
    std::vector<Cell> out;
    for (const auto& e : world.mission.effects) {
      if (e->effectsKind == Kind::SMOKE) out.push_back({e->i, e->j});
    }
    return out;
  }
  // Resolves the action's damage list as the pipeline's damage pass would.
  void resolve(Character& user) {
    // The entries only queue damage and heals in results; nothing reaches a unit's damage until
    // this pass runs. It too must report back exactly once.
    int resolved = 0;
    user.applyDamage(nullptr, results, [&resolved] { ++resolved; });
    world.settle();
    EXPECT_EQ(resolved, 1);
  }

  // Keep world ahead of table: members are initialised in the order they are declared, and the
  // table is built from world's presenter.
  UnitWorld world;
  battle::skills::SkillTable table = battle::skills::itemSkills({world.presenter});
  battle::ActionResults results;
  battle::Effect effect;
  int completions = 0;
};

// The user stands alone at column 2, row 2, so every other cell is free to pick.
const std::vector<std::string> kOpenBoard{
    ".....",
    ".S...",
    ".....",
};

TEST(ItemSkills, TheFamilyHoldsEveryActiveAndPassive) {
  ItemBench bench(kOpenBoard);
  EXPECT_EQ(bench.table.size(), 27u);
  for (int offset : {7100, 7110, 8500, 8510}) EXPECT_TRUE(bench.table.contains(gear(offset)));
  // The record of 700 names SELF as its target, yet the entry still asks for an ally within 1, as
  // the next test shows.
  EXPECT_EQ(bench.table.at(item(700)).spec["target"], C::EFFECTS::TARGET::SELF);
  EXPECT_EQ(bench.table.at(item(3900)).spec["target"], C::EFFECTS::TARGET::TARGET);
}

// Each active's pick, by offset and input; with no cell to pick it completes having done nothing.
TEST(ItemSkills, EachActivePicksItsCellAndAnEmptyPickEndsIt) {
  // The pick is the picker's log line: the kind of selection and its range.
  struct PickRow {
    int offset;
    int input;
    std::string pick;
  };
  // The input widens the range of some entries: 3900 reaches 2 cells with input 1 and 4 with input
  // 3.
  const std::vector<PickRow> rows{
      {100, 1, "selectAny 2"},   {700, 1, "selectAlly 1"},  {710, 1, "selectAlly 1"},
      {720, 1, "selectAlly 1"},  {1000, 1, "selectAny 1"},  {1800, 1, "selectAlly 2"},
      {3000, 1, "selectAlly 1"}, {3500, 1, "selectAlly 1"}, {3900, 1, "selectAny 2"},
      {3900, 3, "selectAny 4"},  {3903, 2, "selectAny 3"},  {3911, 1, "selectAny 2"},
      {4000, 3, "selectAny 3"},  {2500, 1, "selectAny 3"},
  };
  for (const PickRow& row : rows) {
    SCOPED_TRACE(row.offset);
    // No pick is queued on this bench, so the picker has no cell to give back.
    ItemBench bench(kOpenBoard);
    EXPECT_EQ(bench.fire(item(row.offset), *bench.world.mover, row.input), 1);
    EXPECT_EQ(bench.world.picker.calls, std::vector<std::string>{row.pick});
    EXPECT_TRUE(bench.results.damageList.empty());
    EXPECT_TRUE(bench.world.mission.effects.empty());
    EXPECT_TRUE(bench.messages().empty());
  }
}

// Every entry, on an empty cell where it asks for one, completes exactly once.
TEST(ItemSkills, EveryEntryCompletesOnceOnAnEmptyCell) {
  // The ids are copied out of a bench that ends here, since each case below builds its own. They
  // are full table keys, so they go to fire() without item() or gear().
  const std::vector<int> ids = [] {
    ItemBench bench(kOpenBoard);
    std::vector<int> out;
    for (const auto& [id, entry] : bench.table) out.push_back(id);
    return out;
  }();
  for (const int id : ids) {
    SCOPED_TRACE(id);
    ItemBench bench(kOpenBoard);
    bench.pick(4, 3);
    EXPECT_EQ(bench.fire(id, *bench.world.mover, 2), 1);
  }
}

TEST(ItemSkills, AnInputOutsideTheTablesIsClampedWithAWarning) {
  // 0 and null act as input 1, giving range 2, and 7 acts as input 3, giving range 4.
  for (const auto& [input, range] : std::vector<std::pair<platform::Json, std::string>>{
           {0, "selectAny 2"}, {7, "selectAny 4"}, {nullptr, "selectAny 2"}}) {
    SCOPED_TRACE(input.dump());
    ItemBench bench(kOpenBoard);
    // The capture has to exist before the entry is fired, or the warning would be missed.
    platform::testing::LogCapture warnings("WARN");
    EXPECT_EQ(bench.fire(item(3900), *bench.world.mover, input), 1);
    EXPECT_EQ(bench.world.picker.calls, std::vector<std::string>{range});
    EXPECT_FALSE(warnings.lines.empty());
  }
}

TEST(ItemSkills, TheExtinguisherPutsOutTheUnitAndTheCell) {
  ItemBench bench({
      ".....",
      ".SE..",
      ".....",
  });
  Character& user = *bench.world.mover;
  Character& burning = bench.world.at(3, 2);
  burning.make(Status::Burn);
  // Unit and cell burn separately, a status on one and a board effect on the other, and the one
  // pick has to clear both.
  BoardEffectSpec fire;
  fire.effectsKind = Kind::FIRE;
  bench.world.mission.lay(fire, 3, 2);
  ASSERT_TRUE(burning.is(Status::Burn));
  bench.pick(3, 2);
  EXPECT_EQ(bench.fire(item(100), user), 1);
  EXPECT_FALSE(burning.is(Status::Burn));
  EXPECT_TRUE(bench.world.mission.effectsAt(3, 2).empty());
  EXPECT_EQ(bench.messages(), std::vector<std::string>{bench.said(user, "Extiguish", "green")});

  // A cell with neither fire nor a burning unit: only the message.
  ItemBench plain(kOpenBoard);
  plain.pick(4, 3);
  EXPECT_EQ(plain.fire(item(100), *plain.world.mover), 1);
  EXPECT_EQ(plain.messages(),
            std::vector<std::string>{plain.said(*plain.world.mover, "Extiguish", "green")});
}

TEST(ItemSkills, FirstAidHealsSeriouslyAndTreatsItsStatuses) {
  struct KitRow {
    int offset;
    double heal;
    bool treatsPoison;
  };
  for (const KitRow& row :
       std::vector<KitRow>{{700, 50, false}, {710, 50, true}, {720, 100, false}}) {
    SCOPED_TRACE(row.offset);
    ItemBench bench({
        ".....",
        ".SH..",
        ".....",
    });
    Character& ally = bench.world.at(3, 2);
    for (Status s : {Status::Bloody, Status::Sleep, Status::Poison}) ally.make(s);
    // Confirms the poison took hold; otherwise the last check of the row could pass for the kit
    // that should cure it without any cure.
    ASSERT_TRUE(ally.is(Status::Poison));
    bench.pick(3, 2);
    EXPECT_EQ(bench.fire(item(row.offset), *bench.world.mover), 1);
    // The heal is an entry in the damage list, to be applied by the later pass, whereas the
    // statuses are treated at once.
    ASSERT_EQ(bench.results.damageList.size(), 1u);
    const DamageEntry& heal = bench.results.damageList[0];
    EXPECT_EQ(heal.target, &ally);
    EXPECT_EQ(heal.heal, row.heal);
    EXPECT_EQ(heal.kind, std::string(C::DAMAGE::KINDS::SERIOUS));
    EXPECT_FALSE(ally.is(Status::Bloody));
    EXPECT_FALSE(ally.is(Status::Sleep));
    EXPECT_EQ(ally.is(Status::Poison), !row.treatsPoison);
  }

  // The smallest kit on the user itself.
  ItemBench self(kOpenBoard);
  // The user's own cell is a valid pick, so the entry must not assume a second unit.
  self.pick(2, 2);
  EXPECT_EQ(self.fire(item(700), *self.world.mover), 1);
  ASSERT_EQ(self.results.damageList.size(), 1u);
  EXPECT_EQ(self.results.damageList[0].target, self.world.mover);
}

TEST(ItemSkills, FlashPowderBlindsAndBlowsAHiddenUnitsCover) {
  ItemBench bench({
      ".....",
      ".SEE.",
      ".....",
  });
  Character& hidden = bench.world.at(3, 2);
  hidden.make(Status::Hide);
  ASSERT_TRUE(hidden.is(Status::Hide));
  bench.pick(3, 2);
  EXPECT_EQ(bench.fire(item(1000), *bench.world.mover), 1);
  EXPECT_TRUE(hidden.is(Status::Blind));
  EXPECT_FALSE(hidden.is(Status::Hide));
  // Only the last line is compared, because the statuses put messages of their own into the log.
  EXPECT_EQ(bench.messages().back(), bench.said(hidden, "Cover Blown", "orange"));

  ItemBench open({
      ".....",
      ".SE..",
      ".....",
  });
  open.pick(3, 2);
  EXPECT_EQ(open.fire(item(1000), *open.world.mover), 1);
  EXPECT_TRUE(open.world.at(3, 2).is(Status::Blind));
  // A unit that was not hidden is blinded all the same, but has no cover to lose.
  EXPECT_EQ(open.count(open.said(open.world.at(3, 2), "Cover Blown", "orange")), 0);
}

TEST(ItemSkills, RemediesShowTheirMessageAsTheTableSays) {
  // Eye drops speak only when they cured the blindness; the nausea medicine always.
  for (const bool blind : {true, false}) {
    SCOPED_TRACE(blind);
    ItemBench bench({
        ".....",
        ".SH..",
        ".....",
    });
    Character& ally = bench.world.at(3, 2);
    if (blind) ally.make(Status::Blind);
    bench.pick(3, 2);
    EXPECT_EQ(bench.fire(item(1800), *bench.world.mover), 1);
    EXPECT_FALSE(ally.is(Status::Blind));
    // The message appears over the user, although the ally is the one treated.
    EXPECT_EQ(bench.count(bench.said(*bench.world.mover, "Eye Drops", "green")), blind ? 1 : 0);
  }
  ItemBench nausea({
      ".....",
      ".SH..",
      ".....",
  });
  Character& ally = nausea.world.at(3, 2);
  ally.make(Status::Dizzy);
  nausea.pick(3, 2);
  EXPECT_EQ(nausea.fire(item(3000), *nausea.world.mover), 1);
  EXPECT_FALSE(ally.is(Status::Dizzy));
  EXPECT_EQ(nausea.count(nausea.said(*nausea.world.mover, "Nausea\nMedicine", "green")), 1);

  ItemBench antidote({
      ".....",
      ".SH..",
      ".....",
  });
  antidote.world.at(3, 2).make(Status::Poison);
  antidote.pick(3, 2);
  EXPECT_EQ(antidote.fire(item(3500), *antidote.world.mover), 1);
  EXPECT_FALSE(antidote.world.at(3, 2).is(Status::Poison));
}

TEST(ItemSkills, SeasonalTreatsActOnTheUser) {
  ItemBench ho(kOpenBoard);
  Character& user = *ho.world.mover;
  // Taken before the treat, as the bonus changes what getAttack() returns. It also serves the
  // chicken's bench below, whose user is built from the same board.
  const double attack = user.getAttack().number();
  EXPECT_EQ(ho.fire(item(10010), user), 1);
  EXPECT_TRUE(ho.world.picker.calls.empty());
  EXPECT_DOUBLE_EQ(user.getAttack().number(), attack * 1.5);
  // The whole log is compared in order: each of the three bonuses is announced by its own "Ho"
  // just before it.
  EXPECT_EQ(ho.messages(),
            (std::vector<std::string>{
                ho.said(user, "Ho", "green"), ho.said(user, "ATTACK\n+50%", "green"),
                ho.said(user, "Ho", "red"), ho.said(user, "DEFENSE\n+50%", "red"),
                ho.said(user, "Ho", "green"), ho.said(user, "SPEED\n+50%", "green")}));

  ItemBench chicken(kOpenBoard);
  Character& eater = *chicken.world.mover;
  EXPECT_EQ(chicken.fire(item(10015), eater), 1);
  ASSERT_EQ(chicken.results.damageList.size(), 1u);
  EXPECT_EQ(chicken.results.damageList[0].heal, 100);
  // This heal has no kind, unlike the first aid kits, whose heals are marked SERIOUS.
  EXPECT_FALSE(chicken.results.damageList[0].kind.has_value());
  EXPECT_DOUBLE_EQ(eater.getAttack().number(), attack * 1.2);
  EXPECT_EQ(chicken.messages(),
            (std::vector<std::string>{chicken.said(eater, "ATTACK\n+20%", "green"),
                                      chicken.said(eater, "X-Mas\nChicken", "green")}));

  ItemBench reef(kOpenBoard);
  EXPECT_EQ(reef.fire(item(10020), *reef.world.mover), 1);
  EXPECT_TRUE(reef.world.mover->is(Status::IronMind));
}

TEST(ItemSkills, TheGrenadeBlastsTheUnitOnItsCell) {
  ItemBench bench({
      ".....",
      ".S.E.",
      ".....",
  });
  bench.pick(4, 2);
  EXPECT_EQ(bench.fire(item(3900), *bench.world.mover, 2), 1);
  // With a unit on the cell the blast is hung on that unit and no carrier is needed. One entry is
  // enough; its explosive flag marks it as a blast.
  ASSERT_EQ(bench.results.damageList.size(), 1u);
  const DamageEntry& blast = bench.results.damageList[0];
  EXPECT_EQ(blast.target, &bench.world.at(4, 2));
  EXPECT_TRUE(blast.explosive);
  EXPECT_EQ(blast.damage, 150);
  EXPECT_EQ(blast.piercing, 0);
  EXPECT_EQ(blast.lethal, 60);
  // Left unset here, while the blast through a carrier sets it to false.
  EXPECT_FALSE(blast.isVisible.has_value());
}

TEST(ItemSkills, TheGrenadeOnAnEmptyCellBlastsThroughAnInvisibleCarrier) {
  ItemBench bench({
      ".....",
      ".S.E.",
      "..E..",
  });
  Character& user = *bench.world.mover;
  // The cell between the user and the enemy is empty, with enemies to its right and below it to
  // catch the blast.
  bench.pick(3, 2);
  EXPECT_EQ(bench.fire(item(3900), user), 1);
  ASSERT_EQ(bench.results.damageList.size(), 1u);
  Character* carrier = bench.results.damageList[0].target;
  ASSERT_NE(carrier, nullptr);
  // Damage needs a unit as its target, so the entry has one placed on the empty cell: 1 HP, and
  // its damage is not to be displayed.
  EXPECT_EQ(carrier->state().charId, 20090);
  EXPECT_EQ(carrier->getCell(), (Cell{3, 2}));
  EXPECT_EQ(carrier->getHp(), 1);
  EXPECT_EQ(bench.results.damageList[0].isVisible, false);

  bench.resolve(user);
  EXPECT_GT(bench.world.at(4, 2).getDamage(), 0);
  EXPECT_GT(bench.world.at(3, 3).getDamage(), 0);
  // The space after the id keeps the prefix exact: without it, carrier 1 would also match lines
  // about unit 12.
  for (const std::string& line : bench.world.presenter.calls) {
    EXPECT_NE(line.rfind("displayDamage " + std::to_string(carrier->getId()) + " ", 0), 0u) << line;
  }
}

TEST(ItemSkills, WithoutACarrierTheGrenadeCompletesEmpty) {
  ItemBench bench(kOpenBoard);
  // Replaces the placement that the bench's constructor installed. The entry must still complete,
  // or the action would hang.
  bench.world.mission.spawn = nullptr;  // a battle that places no carrier
  bench.pick(3, 2);
  EXPECT_EQ(bench.fire(item(3900), *bench.world.mover), 1);
  EXPECT_TRUE(bench.results.damageList.empty());
}

// The centre first, then clockwise from above; the user and its allies are hit like the rest.
TEST(ItemSkills, AnAreaGrenadeHitsEveryUnitAroundTheCell) {
  ItemBench bench({
      ".....",
      ".SHE.",
      "..n..",
  });
  Character& user = *bench.world.mover;
  bench.pick(3, 2);
  EXPECT_EQ(bench.fire(item(3903), user, 3), 1);
  const auto& list = bench.results.damageList;
  ASSERT_EQ(list.size(), 4u);
  // Around (3,2) the walk starts at (3,1) and goes clockwise. The occupied cells come up as (4,2),
  // (3,3) and (2,2), the last being the user.
  EXPECT_EQ(list[0].target, &bench.world.at(3, 2));
  EXPECT_EQ(list[1].target, &bench.world.at(4, 2));
  EXPECT_EQ(list[2].target, &bench.world.at(3, 3));
  EXPECT_EQ(list[3].target, &user);
  for (const DamageEntry& e : list) {
    EXPECT_EQ(e.damage, 200);
    EXPECT_EQ(e.piercing, 50);
    EXPECT_EQ(e.kind, std::string(C::DAMAGE::KINDS::NORMAL));
  }

  ItemBench corner({
      "EEE..",
      "ESE..",
      "EEE..",
  });
  // Of the eight cells around (1,1) only three are on the board, so the centre and those three
  // make four entries, the user at (2,2) among them.
  corner.pick(1, 1);
  EXPECT_EQ(corner.fire(item(3908), *corner.world.mover), 1);
  ASSERT_EQ(corner.results.damageList.size(), 4u);
  EXPECT_EQ(corner.results.damageList[0].kind, std::string(C::DAMAGE::KINDS::ELECTRIC));
  EXPECT_EQ(corner.results.damageList[0].piercing, 33);
}

TEST(ItemSkills, AnAreaGrenadesStatusTakesHoldBeforeTheBlast) {
  ItemBench bench({
      ".....",
      ".SEE.",
      ".....",
  });
  Character& plain = bench.world.at(3, 2);
  Character& resistant = bench.world.at(4, 2);
  // Given before the throw, so the resistance is there when the grenade tries to set its target
  // alight.
  resistant.make(Status::FireResistant, record({{"inherent", true}, {"duration", false}}));
  bench.pick(3, 2);
  EXPECT_EQ(bench.fire(item(3905), *bench.world.mover), 1);
  // The resistant unit is kept from burning but not from the blast: it is one of the three
  // entries, with the centre and the user.
  ASSERT_EQ(bench.results.damageList.size(), 3u);
  EXPECT_EQ(bench.results.damageList[0].kind, std::string(C::DAMAGE::KINDS::FIRE));
  EXPECT_EQ(plain.getDamage(), 0);  // nothing dealt yet
  EXPECT_TRUE(plain.is(Status::Burn));
  EXPECT_TRUE(bench.world.mover->is(Status::Burn));
  EXPECT_FALSE(resistant.is(Status::Burn));

  ItemBench sonic({
      ".....",
      ".SE..",
      ".....",
  });
  // This grenade's status effect works the other way and takes a status off its target.
  sonic.world.at(3, 2).make(Status::SonarVision);
  sonic.pick(3, 2);
  EXPECT_EQ(sonic.fire(item(3907), *sonic.world.mover), 1);
  EXPECT_FALSE(sonic.world.at(3, 2).is(Status::SonarVision));
}

TEST(ItemSkills, SmokeOnACornerCoversAsManyNeighboursAsTheInputAllows) {
  for (const auto& [input, cells] :
       std::vector<std::pair<int, std::size_t>>{{3, 4}, {2, 4}, {1, 3}}) {
    SCOPED_TRACE(input);
    ItemBench bench(kOpenBoard);
    bench.pick(1, 1);
    EXPECT_EQ(bench.fire(item(2500), *bench.world.mover, input), 1);
    const std::vector<Cell> smoke = bench.smokeCells();
    EXPECT_EQ(smoke.size(), cells);
    EXPECT_EQ(smoke.front(), (Cell{1, 1}));
    for (const Cell c : smoke) EXPECT_TRUE(c.x <= 2 && c.y <= 2);
    EXPECT_TRUE(bench.results.damageList.empty());
  }
}

TEST(ItemSkills, OneActionCountAndCellGiveOneSetOfSmokeCells) {
  // The digits show the formula: actions * 100 + column * 10 + row, so 7 actions at (3,2) give 700
  // + 30 + 2 = 732. With no actions only the cell is left.
  EXPECT_EQ(battle::skills::smokeSeed(7, {3, 2}), 732);
  EXPECT_EQ(battle::skills::smokeSeed(5, {9, 5}), 595);
  EXPECT_EQ(battle::skills::smokeSeed(0, {3, 2}), 32);

  // The battle's stream in another state each time: the smoke cells do not follow it.
  auto thrown = [](int actions, int drawsBefore) {
    ItemBench bench(kOpenBoard);
    for (int k = 0; k < drawsBefore; ++k) bench.world.random.rules().uniform();
    bench.world.mover->state().battleStats.totalActions = actions;
    // A copy of the battle's stream just before the throw. If the next number drawn from both is
    // the same, the throw took none from the battle, and adding smoke cannot shift later rolls.
    Random untouched = bench.world.random.rules();
    bench.pick(3, 2);
    EXPECT_EQ(bench.fire(item(2500), *bench.world.mover, 2), 1);
    EXPECT_EQ(bench.world.random.rules().integer(0, 1 << 30), untouched.integer(0, 1 << 30));
    return bench.smokeCells();
  };
  const std::vector<Cell> first = thrown(7, 1);
  EXPECT_EQ(first.size(), 5u);
  // Equal as lists, so the order in which the cells are laid repeats too, even after 99 draws
  // instead of 1.
  EXPECT_EQ(thrown(7, 99), first);

  ItemBench fixed(kOpenBoard);
  // Seed -1 leaves the neighbours unshuffled, clockwise from the cell above; the centre is not
  // part of the list.
  const std::vector<Cell> inOrder =
      battle::skills::getCanCreateBoardEffectPosition(*fixed.world.mover, {3, 2}, -1);
  EXPECT_EQ(inOrder,
            (std::vector<Cell>{{3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {2, 2}, {2, 1}}));
  std::vector<Cell> shuffled =
      battle::skills::getCanCreateBoardEffectPosition(*fixed.world.mover, {3, 2}, 732);
  // Both lists are sorted by column, then row, before they are compared: a seed may change the
  // order but must neither lose nor repeat a cell.
  std::vector<Cell> sortedA = shuffled, sortedB = inOrder;
  auto less = [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  std::sort(sortedA.begin(), sortedA.end(), less);
  std::sort(sortedB.begin(), sortedB.end(), less);
  EXPECT_EQ(sortedA, sortedB);
}

TEST(ItemSkills, TheBlastingSmokeGrenadeDoesNotWaitForItsCarrier) {
  ItemBench bench({
      ".....",
      ".S.E.",
      ".....",
  });
  Character& user = *bench.world.mover;
  bench.pick(3, 2);
  // start() and not fire(), as the point is the state before the display settles: already
  // completed, with no blast queued yet.
  bench.start(item(4000), user, 1);
  EXPECT_EQ(bench.completions, 1);
  EXPECT_TRUE(bench.results.damageList.empty());  // the carrier does not stand yet
  bench.world.settle();
  EXPECT_EQ(bench.completions, 1);
  // The blast joins the same results list after the completion was reported, so the list must
  // still be in use by then and the damage pass must come later.
  ASSERT_EQ(bench.results.damageList.size(), 1u);
  const DamageEntry& blast = bench.results.damageList[0];
  // Not the carrier of grenade 3900, which is 20090, and its damage is not marked as invisible.
  EXPECT_EQ(blast.target->state().charId, 20010);
  EXPECT_TRUE(blast.explosive);
  EXPECT_EQ(blast.damage, 100);
  EXPECT_FALSE(blast.isVisible.has_value());
  EXPECT_EQ(bench.smokeCells().size(), 3u);

  // The action's later damage pass resolves the blast.
  bench.resolve(user);
  EXPECT_GT(bench.world.at(4, 2).getDamage(), 0);

  ItemBench onUnit({
      ".....",
      ".SE..",
      ".....",
  });
  onUnit.pick(3, 2);
  EXPECT_EQ(onUnit.fire(item(4000), *onUnit.world.mover, 3), 1);
  ASSERT_EQ(onUnit.results.damageList.size(), 1u);
  // An occupied cell needs no carrier here either, and input 3 raises the damage from 100 to 200.
  EXPECT_EQ(onUnit.results.damageList[0].target, &onUnit.world.at(3, 2));
  EXPECT_EQ(onUnit.results.damageList[0].damage, 200);
}

TEST(ItemSkills, AGearPassiveTwiceLeavesOneResistanceAndAddsNothing) {
  struct GearCase {
    int offset;
    std::vector<Status> held, cleared, made;
  };
  // Each row gives the statuses the wearer starts with, those the gear must clear and those it
  // must leave behind.
  const std::vector<GearCase> rows{
      {7100, {Status::Cold}, {Status::Cold}, {Status::ColdResistant}},
      {7110,
       {Status::Cold, Status::IceWeak},
       {Status::Cold, Status::IceWeak},
       {Status::ColdResistant, Status::IceResistant}},
      {8500, {Status::Hot}, {Status::Hot}, {Status::HotResistant}},
      {8510,
       {Status::Burn, Status::FireWeak},
       {Status::Burn, Status::FireWeak},
       {Status::HotResistant, Status::FireResistant}},
  };
  for (const GearCase& row : rows) {
    SCOPED_TRACE(row.offset);
    ItemBench bench(kOpenBoard);
    Character& wearer = *bench.world.mover;
    // Made inherent, so the gear is shown to clear even a status that belongs to the unit itself.
    for (Status s : row.held) wearer.make(s, record({{"inherent", true}, {"duration", false}}));
    for (Status s : row.held) ASSERT_TRUE(wearer.is(s));
    EXPECT_EQ(bench.fire(gear(row.offset), wearer), 1);
    // Both take hold in the one run: the weakness went before the resistance was made.
    for (Status s : row.made) EXPECT_TRUE(wearer.is(s));
    const auto before = bench.messages().size();
    // fire() returns the running total, so without this reset the second run would report 2.
    bench.completions = 0;
    EXPECT_EQ(bench.fire(gear(row.offset), wearer), 1);
    for (Status s : row.cleared) EXPECT_FALSE(wearer.is(s));
    for (Status s : row.made) EXPECT_TRUE(wearer.is(s));
    // The second run finds its resistances in place and must stay silent, so the message count
    // taken after the first run still stands.
    EXPECT_EQ(bench.messages().size(), before);
    EXPECT_TRUE(bench.world.picker.calls.empty());
  }
}

}  // namespace
}  // namespace vostrel::testing
