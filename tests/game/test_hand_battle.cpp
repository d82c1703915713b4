// Three small battles whose every number is worked out by hand from the rules of the stat
// formula, the wounds, the damage formula, the attack's counter-game result, the area grenades
// and the statuses: a plain attack and a countered one, a fire grenade over three monsters, and
// a burn that wears out. Every turn is scripted and every counter-game answer given, so the
// seed draws only the boost kind a hit adds to its target's combo (which no scripted
// mini-game reads) and the order gauges' random parts r (0 to 50 each), which these speeds
// make moot: from 900 + r after its first step, a hero of speed 100 acts at steps 7, 22, 37, 52 ...
// and a monster of speed 50 at step 13, then every 30 steps (29 once when r is 50), so the
// turns go hero, monster, hero, hero, monster, hero, hero, monster ... whatever r is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/defines_battle.hpp"
#include "hand_battle_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr int kHero = 1;
constexpr int kFirstMonster = 1000000;  // placed tokens take serial ids in list order
constexpr int kMonsterCharId = 10010;
constexpr int kAttackKind = C::BOOSTS::KINDS::ATTACK;
constexpr std::uint32_t kSeed = 7;
constexpr double kWoundTolerance = 1e-9;  // a fifth of light wounds leaves binary fractions

Json cellList(std::initializer_list<std::pair<int, int>> cells) {
  Json out = Json::array();
  for (const auto& [i, j] : cells) out.push_back(Json::array({i, j}));
  return out;
}

Json placedMonster(int i, int j, int danger, Json statusEffects = Json::object()) {
  return Json{{"charId", kMonsterCharId},
              {"i", i},
              {"j", j},
              {"danger", danger},
              {"statusEffects", std::move(statusEffects)}};
}

Json answer(const Json& blockRatio, int counterRatio) {
  return Json{{"blockRatio", blockRatio}, {"counterRatio", counterRatio}};
}

::testing::AssertionResult playedClean(const HandBattleRun& run) {
  if (!run.loaded) return ::testing::AssertionFailure() << "the battle did not set up";
  if (!run.errors.empty()) return ::testing::AssertionFailure() << "ERROR " << run.errors.front();
  if (!run.unscripted.empty()) return ::testing::AssertionFailure() << run.unscripted.front();
  if (run.scriptLeft || run.picksLeft || run.answersLeft) {
    return ::testing::AssertionFailure()
           << run.scriptLeft << " turns, " << run.picksLeft << " picks and " << run.answersLeft
           << " answers left unused";
  }
  return ::testing::AssertionSuccess();
}

struct Wounds {
  int hp;
  double red, black;
};

void expectWounds(const TurnNote& note, int unit, const Wounds& want) {
  SCOPED_TRACE("unit " + std::to_string(unit));
  ASSERT_TRUE(note.units.contains(unit));
  const UnitNote& u = note.units.at(unit);
  EXPECT_EQ(u.hp, want.hp);
  EXPECT_NEAR(u.red, want.red, kWoundTolerance);
  EXPECT_NEAR(u.black, want.black, kWoundTolerance);
}

// The numbers the damage resolution showed, in order ("damage <unit> <wounds>").
std::vector<std::string> shownNumbers(const HandBattleRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.cues) {
    if (line.starts_with("damage ") || line.starts_with("heal ")) out.push_back(line);
  }
  return out;
}

// ---- a plain attack, then a countered one

// The hero: health 200, attack 40, defence 10, speed 100, template danger 1. Its token names
// no danger, so the danger rule gives ceil((1 + mission danger 2) / 2) = 2 and the maximum HP
// is ceil(200 x (1 + 2) x 0.25) = 150. Lethal 60 and piercing 0 are the stat defaults.
// The monster: health 100, attack 30, defence 20, speed 50; its token gives danger 3, so its
// maximum HP is ceil(100 x 4 x 0.25) = 100. They stand side by side, at (4, 3) and (5, 3).
HandBattle attackAndCounter() {
  HandBattle b;
  b.seed = kSeed;
  b.characters =
      Json::array({heroRow(10, 200, 40, 10, 100, 1), monsterRow(kMonsterCharId, 100, 30, 20, 50)});
  b.state = handMissionState(Json::array({heroToken(kHero, 10)}), cellList({{4, 3}}),
                             Json::array({placedMonster(5, 3, 3)}));
  // Each attack's mini-game wins 10 attack points and nothing else.
  b.turns = {attackTurn(kHero, kFirstMonster, {{kAttackKind, 10}}), skipTurn(kFirstMonster),
             attackTurn(kHero, kFirstMonster, {{kAttackKind, 10}})};
  b.counterGames = {answer(0, 0), answer("counter", 70)};
  b.turnsNoted = 5;  // hero, monster, hero, hero, monster
  return b;
}

TEST(HandBattle, APlainAttackLandsInFullAndACounterHitsTheAttackerBack) {
  const HandBattleRun run = playHandBattle(attackAndCounter());
  ASSERT_TRUE(playedClean(run));
  const int m = kFirstMonster;
  ASSERT_EQ(run.notes.size(), 5u);
  std::vector<int> actors;
  for (const TurnNote& note : run.notes) actors.push_back(note.actor);
  EXPECT_EQ(actors, (std::vector<int>{kHero, m, kHero, kHero, m})) << "steps 7, 13, 22, 37, 43";

  // Before anything: no wounds.
  expectWounds(run.notes[0], kHero, {150, 0, 0});
  expectWounds(run.notes[0], m, {100, 0, 0});

  // Action 1, the hero attacks; the counter-game answers 0, a clean hit.
  // A = attack 40 + the mini-game's 10 = 50; no cover, so F = (100 - 0 / 2) / 100 = 1.
  // The entry {damage 50, dampening 1}, resolved by the hero against the monster:
  //   defence = floor(20 x (1 - 0 / 100)) = 20;
  //   raw = 50 / 2 + (50 - 20) / 4 = 25 + 7.5 = 32.5; dampened = ceil(32.5 x 1) = 33;
  //   total = ceil((33 + 0) x 1) = 33;
  //   serious = ceil(33 x 0.6) = ceil(19.8) = 20, light = floor(33 x 0.4) = floor(13.2) = 13;
  //   hit points 100 - 33 = 67.
  // The heal bonus (0 points) still gives its entry: the hero heals 0.
  const TurnNote& afterHit = *run.turnOf(m, 0);
  expectWounds(afterHit, m, {67, 13, 20});
  expectWounds(afterHit, kHero, {150, 0, 0});

  // Action 2, the monster skips. Its turn began by clearing the combo of that hit, so its
  // defence is 20 again (ComboStun had made it ceil(20 x 0.95) = 19).
  EXPECT_FALSE(afterHit.units.at(m).has("ComboStun"));
  expectWounds(*run.turnOf(kHero, 1), m, {67, 13, 20});

  // Action 3, the hero attacks again and the monster counters with a tug of war of 70.
  // The counter entry hits the attacker: damage = ceil(30 x 70 / 100) = 21, dampening F = 1.
  // The hero still resolves it, so its own piercing 0, lethal 60, bonus 0, multiplier 1 apply:
  //   defence = floor(10 x 1) = 10; raw = 21 / 2 + (21 - 10) / 4 = 10.5 + 2.75 = 13.25;
  //   dampened = ceil(13.25) = 14; total 14;
  //   serious = ceil(14 x 0.6) = ceil(8.4) = 9, light = floor(14 x 0.4) = floor(5.6) = 5;
  //   hit points 150 - 14 = 136. The monster takes nothing and no heal entry follows.
  const TurnNote& afterCounter = *run.turnOf(kHero, 2);
  expectWounds(afterCounter, kHero, {136, 5, 9});
  expectWounds(afterCounter, m, {67, 13, 20});
  expectWounds(*run.turnOf(m, 1), kHero, {136, 5, 9});

  EXPECT_EQ(shownNumbers(run), (std::vector<std::string>{
                                   "damage " + std::to_string(m) + " 33",
                                   "heal 1 0",
                                   "damage 1 14",
                               }));
  EXPECT_NE(std::ranges::find(run.cues, "message " + std::to_string(m) + " counter"),
            run.cues.end());
}

// ---- a fire grenade over three monsters

// The thrower stands at (3, 3) with the fire grenade (input 1: range 2, damage 100, kind
// FIRE, piercing 33, Burn on each unit of the area). It throws at (5, 3), two cells off, so the
// 3x3 area is columns 4 to 6, rows 2 to 4, and holds the three monsters but not the thrower.
// Monsters: health 400 at danger 3, so ceil(400 x 4 x 0.25) = 400 HP each.
//   centre (5, 3), id 1000000: defence 40;
//   above  (5, 2), id 1000001: defence 110;
//   below  (5, 4), id 1000002: defence 70, FireWeak.
// The area lists the centre, then the neighbours clockwise from the cell above: centre,
// above, ..., below, so the entries come in that order.
constexpr int kGrenadeItem = 3905;
constexpr int kCentre = kFirstMonster, kAbove = kFirstMonster + 1, kBelow = kFirstMonster + 2;

HandBattle fireGrenade() {
  HandBattle b;
  b.seed = kSeed;
  const Json grenade{{"id", kGrenadeItem},
                     {"name", "Fire Grenade"},
                     {"activeAbility", {{"id", C::SKILLS::ITEM + kGrenadeItem}, {"input", 1}}}};
  Json thrower = heroRow(10, 200, 40, 10, 100, 1);
  thrower["items"] = Json::array({{{"id", kGrenadeItem}, {"fields", grenade}}});
  b.characters = Json::array({thrower});
  b.itemTemplates = Json{{std::to_string(kGrenadeItem), grenade}};
  // Each monster its own character id, so each has its own defence.
  const int charIds[] = {kMonsterCharId, kMonsterCharId + 10, kMonsterCharId + 20};
  const double defences[] = {40, 110, 70};
  Json placed = Json::array();
  const std::pair<int, int> cells[] = {{5, 3}, {5, 2}, {5, 4}};
  for (int n = 0; n < 3; ++n) {
    b.characters.push_back(monsterRow(charIds[n], 400, 30, defences[n], 50));
    Json token = placedMonster(cells[n].first, cells[n].second, 3);
    token["charId"] = charIds[n];
    placed.push_back(std::move(token));
  }
  placed[2]["statusEffects"] = Json{{"FireWeak", {{"inherent", true}, {"duration", false}}}};
  b.state = handMissionState(Json::array({heroToken(kHero, 10)}), cellList({{3, 3}}), placed);
  b.turns = {itemTurn(kHero, kGrenadeItem)};
  b.picks = {Cell{5, 3}};
  b.alerts = 1;      // "Select target", shown before the pick
  b.turnsNoted = 2;  // the throw, then the first monster's turn
  return b;
}

TEST(HandBattle, TheFireGrenadePiercesAThirdOfEachDefenceAndSetsTheAreaBurning) {
  const HandBattleRun run = playHandBattle(fireGrenade());
  ASSERT_TRUE(playedClean(run));
  ASSERT_EQ(run.notes.size(), 2u);
  const TurnNote& before = run.notes[0];
  const TurnNote& after = run.notes[1];
  EXPECT_EQ(before.actor, kHero);
  for (const int m : {kCentre, kAbove, kBelow}) expectWounds(before, m, {400, 0, 0});
  EXPECT_EQ(after.units.at(kCentre).cell, (Cell{5, 3}));
  EXPECT_EQ(after.units.at(kAbove).cell, (Cell{5, 2}));
  EXPECT_EQ(after.units.at(kBelow).cell, (Cell{5, 4}));

  // Each entry: damage 100, kind FIRE, piercing 33, resolved by the thrower (lethal 60, bonus
  // 0, multiplier 1, no dampening). Piercing 33 leaves 67 % of the defence; raw damage is
  // base / 2 + (base - defence) / 4.
  // Centre, defence 40: floor(40 x 0.67) = floor(26.8) = 26; raw 50 + 74 / 4 = 68.5;
  //   total ceil(68.5) = 69; serious ceil(41.4) = 42, light floor(27.6) = 27; 400 - 69 = 331.
  //   (Piercing 30 would leave floor(28) = 28, raw 68, total 68.)
  expectWounds(after, kCentre, {331, 27, 42});
  // Above, defence 110: floor(110 x 0.67) = floor(73.7) = 73; raw 50 + 27 / 4 = 56.75;
  //   total 57; serious ceil(34.2) = 35, light floor(22.8) = 22; 400 - 57 = 343.
  //   (Piercing 30: defence 77, raw 55.75, total 56.)
  expectWounds(after, kAbove, {343, 22, 35});
  // Below, defence 70 and FireWeak: the base is 100 x 1.25 = 125; defence floor(70 x 0.67) =
  //   floor(46.9) = 46; raw 62.5 + 79 / 4 = 82.25; total 83; the hit counts the weakness
  //   again: 83 x 1.25 = 103.75; serious ceil(62.25) = 63, light floor(41.5) = 41; wounds 104;
  //   400 - 104 = 296. (Piercing 30: defence 49, raw 81.5, total 82, 102.5, wounds 103.)
  expectWounds(after, kBelow, {296, 41, 63});
  EXPECT_EQ(shownNumbers(run), (std::vector<std::string>{
                                   "damage " + std::to_string(kCentre) + " 69",
                                   "damage " + std::to_string(kAbove) + " 57",
                                   "damage " + std::to_string(kBelow) + " 104",
                               }));
  // Burn, made on each before the blast: its defaults, 2 turns and 100 fire damage a turn;
  // the FireWeak one burns a turn longer, 3. None has had a turn since, so none has ticked.
  for (const int m : {kCentre, kAbove, kBelow}) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(after.units.at(m).has("Burn"));
    EXPECT_EQ(after.units.at(m).turnsOf("Burn"), m == kBelow ? 3 : 2);
    EXPECT_EQ(after.units.at(m).statuses.at("Burn").value("damage", 0.0), 100);
  }
  // The thrower, outside the area, is neither hit nor burning.
  expectWounds(after, kHero, {150, 0, 0});
  EXPECT_FALSE(after.units.at(kHero).has("Burn"));
}

// ---- a burn that wears out

// A monster at (7, 3) burning from the start (its token gives Burn with the defaults: 2 turns,
// 100 fire damage a turn); health 200 at danger 3, so 200 HP; defence 20; speed 50. The hero
// stays far off at (1, 3) and skips. The burn hurts at the monster's own status pass, the
// monster itself resolving the entry: its piercing 0, lethal 60, bonus 0, multiplier 1.
HandBattle burningMonster(int weather) {
  HandBattle b;
  b.seed = kSeed;
  b.characters =
      Json::array({heroRow(10, 200, 40, 10, 100, 1), monsterRow(kMonsterCharId, 200, 30, 20, 50)});
  b.state = handMissionState(Json::array({heroToken(kHero, 10)}), cellList({{1, 3}}),
                             Json::array({placedMonster(7, 3, 3, Json{{"Burn", Json::object()}})}));
  b.state["weatherSpec"]["weather"] = weather;
  b.turnsNoted = 11;  // hero, monster, hero, hero, monster, hero, hero, monster, ..., monster
  return b;
}

TEST(HandBattle, ABurnHurtsOnceAtEachOfItsTurnsAndWearsOutAfterTheSecond) {
  const HandBattleRun run = playHandBattle(burningMonster(C::ENVIRONMENT::CLEAR));
  ASSERT_TRUE(playedClean(run));
  const int m = kFirstMonster;
  for (int n = 0; n < 4; ++n) ASSERT_TRUE(run.turnOf(m, n)) << "monster turn " << n;

  // Its first turn asks with the burn untouched: 2 turns left, no wounds.
  EXPECT_EQ(run.turnOf(m, 0)->units.at(m).turnsOf("Burn"), 2);
  expectWounds(*run.turnOf(m, 0), m, {200, 0, 0});

  // Tick 1, at the status pass of that turn: base 100 (no fire affinity), defence
  //   floor(20 x 1) = 20; raw 50 + 80 / 4 = 70; total 70; serious ceil(42) = 42, light
  //   floor(28) = 28; 200 - 70 = 130. The turn's end counts the burn down: 2 - 1 = 1.
  const UnitNote& second = run.turnOf(m, 1)->units.at(m);
  EXPECT_EQ(second.turnsOf("Burn"), 1);
  expectWounds(*run.turnOf(m, 1), m, {130, 28, 42});
  // The hero's turn between (step 37) changes nothing.
  expectWounds(*run.turnOf(kHero, 2), m, {130, 28, 42});

  // Tick 2: the same hit of 70 (42 serious, 28 light), and a fifth of the old light wounds
  //   turns serious: serious 42 + 0.2 x 28 + 42 = 89.6, light 0.8 x 28 + 28 = 50.4;
  //   hit points floor(200 - 140) = 60. The count reaches 1 - 1 = 0: worn out, removed.
  const UnitNote& third = run.turnOf(m, 2)->units.at(m);
  EXPECT_FALSE(third.has("Burn"));
  expectWounds(*run.turnOf(m, 2), m, {60, 50.4, 89.6});

  // The third turn has no burn left: nothing more.
  expectWounds(*run.turnOf(m, 3), m, {60, 50.4, 89.6});
  EXPECT_EQ(shownNumbers(run), (std::vector<std::string>{"damage " + std::to_string(m) + " 70",
                                                         "damage " + std::to_string(m) + " 70"}));
  EXPECT_EQ(std::ranges::count(run.cues, "message " + std::to_string(m) + " Burn"), 2);
}

TEST(HandBattle, RainCutsTheBurnToOneTurn) {
  // Burn's set-up forces 1 turn in the rain: one tick of 70 (as above), gone at that turn's end.
  const HandBattleRun run = playHandBattle(burningMonster(C::ENVIRONMENT::RAIN));
  ASSERT_TRUE(playedClean(run));
  const int m = kFirstMonster;
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(run.turnOf(m, n)) << "monster turn " << n;
  EXPECT_EQ(run.turnOf(m, 0)->units.at(m).turnsOf("Burn"), 1);
  expectWounds(*run.turnOf(m, 0), m, {200, 0, 0});
  EXPECT_FALSE(run.turnOf(m, 1)->units.at(m).has("Burn"));
  expectWounds(*run.turnOf(m, 1), m, {130, 28, 42});
  expectWounds(*run.turnOf(m, 2), m, {130, 28, 42});
}

}  // namespace
}  // namespace vostrel::testing
