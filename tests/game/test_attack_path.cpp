// The attack as the player makes it in the game as it starts: a hero's turn waits for the
// player's taps with nothing standing in for them; a tap on the enemy, the attack menu's accept
// and a drag over the spheres end in the hero's attack, whose results are the mini-game's
// closing record, and the battle reads that one record in the attack step, the team-sync step,
// the skill-use table and the skill achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/ai/ai_handoff.hpp"
#include "battle/control/attack_resolution.hpp"
#include "battle_display_rig.hpp"
#include "core/defines_progress.hpp"
#include "heroes_against_a_monster.hpp"
#include "hero_turn_fixture.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "overlays/battle/minigame/minigame_play.hpp"
#include "platform/json.hpp"
#include "scenes/mission/hero_ai_stand_in.hpp"

namespace vostrel::app::testing {
namespace {

using battle::Character;
using overlays::FieldPoint;
using overlays::MinigamePlay;
using platform::Json;

// The shipped achievement that counts the skills the heroes' attacks use.
constexpr const char* kSkillUsedAchievement = "1035";
// The heroes first; hero 10 is the fastest and waits first, beside the monster, with its
// supporters bringing spheres of every kind. Its attack skills: slot 1 takes health then speed,
// slot 2 speed then defense, slot 3 defense, health, attack.
const std::vector<int> kHeroes{10, 20, 30, 40};
constexpr int kLearned = 1;
// How far a stroke keeps from what it must not touch: the blades drift while it is made.
constexpr double kSphereClearance = 4;
constexpr double kBladeClearance = 15;
constexpr double kPictureReach = 45;  // from a sphere's centre, past the corners of its picture
constexpr double kGridStep = 10;
constexpr double kFieldWidth = 480, kFieldHeight = 320;

double distanceToSegment(FieldPoint p, FieldPoint a, FieldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  const double t =
      length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
  const FieldPoint nearest{a.x + t * dx, a.y + t * dy};
  return std::sqrt(overlays::squaredDistance(p, nearest));
}

bool hasLine(const std::vector<std::string>& lines, const std::string& words) {
  return std::ranges::any_of(lines, [&](const std::string& line) {
    return line.find(words) != std::string::npos;
  });
}
// A line logged under the tag "ERROR" (the server client's debug lines say "ERROR:\tfalse").
bool hasError(const std::vector<std::string>& lines) {
  return std::ranges::any_of(lines, [](const std::string& line) { return line.starts_with("ERROR "); });
}

class AttackPath : public HeroTurnFixture {
 protected:
  AttackPath() {
    // The first attacks' tutorials, the menu's hints and the mini-game's and counter game's story
    // bits are behind the player: their story bits would cover the menu, the field and the rail.
    seen({"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04",
          "rules:attack:05", "rules:attack:06", "rules:attack:07", "mission:interactions:01",
          "mission:boss:01", "rules:objects:02", "rules:minigame:10", "rules:minigame:20",
          "rules:counter:01", "rules:counter:02", "rules:counter:03", "rules:counter:04",
          "rules:counter:05"});
    // Past the tutorial mission, so that the achievements count.
    rig.game().updateMissionsProgress(C::MISSIONS::TUTORIAL_1, true, false);
  }

  // The hero waiting first, its three attack skills learned, with the monster beside it.
  void toAWaitingHero(const std::vector<int>& heroes = kHeroes) {
    Json state = vostrel::testing::heroesAgainstAMonster(heroes, {.i = 2, .j = 2});
    for (Json& member : state["team"]) member["skillRanks"] = {kLearned, kLearned, kLearned, 0, 0};
    HeroTurnFixture::toAWaitingHero(state);
    const auto enemies = battle->getEnemyCharacters(*hero);
    ASSERT_EQ(enemies.size(), 1u);
    monster = enemies.front();
  }
  // The tap on the monster, the menu's accept, and the field until play starts.
  void toPlay(const std::vector<int>& heroes = kHeroes) {
    toAWaitingHero(heroes);
    tapOn(*monster, kZoomSteps);
    ASSERT_NE(attackMenu(), nullptr);
    ASSERT_TRUE(attackMenu()->handToMinigame(false));
    ASSERT_TRUE(runUntilPlayStarts()) << "the field opens and play starts";
  }
  overlays::AttackMenu* attackMenu() { return dynamic_cast<overlays::AttackMenu*>(menu()); }
  const MinigamePlay& play() { return *minigame()->play(); }

  // A stroke over spheres of these kinds in this order that touches no other sphere and no
  // blade: the points from the first sphere's centre to the last's, going round what lies
  // between through one point where it must. Empty when the field has none such.
  std::vector<platform::Point> strokeOver(const std::vector<int>& kinds) {
    std::vector<std::size_t> route;
    std::vector<platform::Point> points;
    return extend(kinds, route, points) ? points : std::vector<platform::Point>{};
  }
  bool extend(const std::vector<int>& kinds, std::vector<std::size_t>& route,
              std::vector<platform::Point>& points) {
    if (route.size() == kinds.size()) return true;
    const auto& spheres = play().spheres();
    for (std::size_t next = 0; next < spheres.size(); ++next) {
      if (spheres[next].spec.id != kinds[route.size()] || std::ranges::count(route, next) > 0) continue;
      const std::size_t kept = points.size();
      if (!route.empty() && !reach(spheres[route.back()].at, route, next, points)) continue;
      route.push_back(next);
      points.push_back({spheres[next].at.x, spheres[next].at.y});
      if (extend(kinds, route, points)) return true;
      route.pop_back();
      points.resize(kept);
    }
    return false;
  }
  // The points after `from` that reach sphere `to` touching nothing else: none straight, or the
  // shortest way round through one point of a grid over the field.
  bool reach(FieldPoint from, const std::vector<std::size_t>& route, std::size_t to,
             std::vector<platform::Point>& points) {
    const FieldPoint at = play().spheres()[to].at;
    if (clearStroke(from, at, route, to)) return true;
    std::optional<FieldPoint> best;
    const auto length = [&](FieldPoint via) {
      return std::sqrt(overlays::squaredDistance(from, via)) + std::sqrt(overlays::squaredDistance(via, at));
    };
    for (double x = kGridStep; x < kFieldWidth; x += kGridStep) {
      for (double y = kGridStep; y < kFieldHeight; y += kGridStep) {
        const FieldPoint via{x, y};
        if (!clearOfPictures(via, to) || !clearStroke(from, via, route, to) ||
            !clearStroke(via, at, route, to)) {
          continue;
        }
        if (!best || length(via) < length(*best)) best = via;
      }
    }
    if (best) points.push_back({best->x, best->y});
    return best.has_value();
  }
  // Whether the stroke from `a` to `b` touches no sphere but those of the route and `to`, and
  // no blade.
  bool clearStroke(FieldPoint a, FieldPoint b, const std::vector<std::size_t>& route,
                   std::size_t to) {
    const overlays::FieldBlades& blades = play().blades();
    for (std::size_t k = 0; k < blades.size(); ++k) {
      if (distanceToSegment(blades.place(k), a, b) < blades.radius(k) + kBladeClearance) return false;
    }
    return clearOfSpheres(a, b, route, to);
  }
  bool clearOfSpheres(FieldPoint a, FieldPoint b, const std::vector<std::size_t>& route,
                      std::size_t to) {
    const auto& spheres = play().spheres();
    for (std::size_t k = 0; k < spheres.size(); ++k) {
      if (k == to || std::ranges::count(route, k) > 0) continue;
      if (distanceToSegment(spheres[k].at, a, b) < overlays::kSphereRadius + kSphereClearance) {
        return false;
      }
    }
    return true;
  }
  // A finger resting there lands on no sphere's picture but `to`'s.
  bool clearOfPictures(FieldPoint at, std::size_t to) {
    const auto& spheres = play().spheres();
    for (std::size_t k = 0; k < spheres.size(); ++k) {
      if (k != to && overlays::squaredDistance(spheres[k].at, at) < kPictureReach * kPictureReach) {
        return false;
      }
    }
    return true;
  }

  // The record the field holds until it closes, taken at its last frame on the screen.
  Json closingRecord() {
    Json record;
    for (double ran = 0; ran < kClosingLimitMs && minigame() && minigame()->play();
         ran += ScreenRig::kStepMs) {
      if (!minigame()->play()->playing()) record = minigame()->play()->record();
      rig.run(ScreenRig::kStepMs);
    }
    return record;
  }
  // The hero's entry in the play log, once its action has gone through every step.
  std::optional<Json> finishedAction() {
    const Json* committedEntry = committed();
    if (!committedEntry) return std::nullopt;
    Json entry = *committedEntry;  // the log grows as the battle goes on
    rig.runBattleUntil([this] { return closedActions() > closedBefore; });
    return entry;
  }
  std::ptrdiff_t closedActions() { return std::ranges::count(battle->steps(), std::string("closeAction")); }

  // What the battle counts before the attack.
  void countBefore() {
    closedBefore = closedActions();
    uses = hero->state().battleStats.skillUseTable;
    skillsCounted = rig.game().getAchievementCount(kSkillUsedAchievement);
    gauge = battle->teamSyncBar().getTeamSync();
    linesBefore = rig.log.lines.size();
  }
  // The skill-use table's counts that changed since countBefore, by pattern.
  std::map<int, int> usesAdded() {
    std::map<int, int> added;
    for (const auto& [pattern, count] : hero->state().battleStats.skillUseTable) {
      const int was = uses.contains(pattern) ? uses.at(pattern) : 0;
      if (count != was) added[pattern] = count - was;
    }
    return added;
  }
  std::vector<std::string> linesSince() {
    return {rig.log.lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), rig.log.lines.end()};
  }

  overlays::CounterGameOverlay* counterGame() {
    return dynamic_cast<overlays::CounterGameOverlay*>(rig.root.scenes().overlay());
  }
  // Runs the battle until the counter game's crossing has started.
  overlays::CounterGameOverlay* runUntilCounterArmed() {
    rig.runBattleUntil([this] {
      const overlays::CounterGameOverlay* shown = counterGame();
      return shown && shown->play() && shown->play()->armed();
    });
    return counterGame();
  }

  static constexpr int kZoomSteps = 60;
  // A tap anywhere on the counter game counts; and a hero slower than the shipped monster.
  static constexpr platform::Point kAnywhere{240, 60};
  static constexpr int kSlowHero = 4;  // the camera zooms on the target before the menu opens
  static constexpr double kClosingLimitMs = 20000;
  static constexpr int kMissPattern = 2;
  static constexpr double kWaitMs = 5000;
  static constexpr double kTapEveryMs = 60;  // the player taps as fast as a thumb goes
  Character* monster = nullptr;
  std::ptrdiff_t closedBefore = 0;
  std::map<int, int> uses;
  std::int64_t skillsCounted = 0;
  double gauge = 0;
  std::size_t linesBefore = 0;
};

TEST_F(AttackPath, AHerosTurnWaitsForThePlayerWithNoStandIn) {
  toAWaitingHero();
  bool standInShown = false;
  for (double ran = 0; ran < kWaitMs; ran += ScreenRig::kStepMs) {
    standInShown = standInShown || vostrel::testing::BattleDisplayRig::showsText(
                                       rig.runtime.stage(), scenes::kStandInBubble);
    rig.run(ScreenRig::kStepMs);
  }
  EXPECT_FALSE(standInShown) << "no \"" << scenes::kStandInBubble << "\" bubble";
  EXPECT_EQ(battle->waitingHero(), hero) << "the turn still waits";
  EXPECT_EQ(battle->turnState().playLog.size(), logged) << "nothing was played for the player";
  EXPECT_FALSE(hasLine(rig.log.lines, "has no command menu: its AI chooses"));
}

// The hero's attack plays the counter game in the attack mode with the reach the battle weighed;
// one tap closes it and the attack lands with its record.
TEST_F(AttackPath, AHerosAttackPlaysTheCounterGameInTheAttackMode) {
  toPlay();
  countBefore();
  minigame()->play()->touchSphere(0);
  rig.run(play().maxTime() + ScreenRig::kStepMs);

  overlays::CounterGameOverlay* attack = runUntilCounterArmed();
  ASSERT_NE(attack, nullptr) << "the hero's attack opens the counter game";
  EXPECT_EQ(attack->mode(), overlays::CounterMode::Attack);
  EXPECT_TRUE(attack->attacker().isHero());
  const int steppedK = attack->play()->factor();
  rig.tap(kAnywhere.x, kAnywhere.y);
  const std::optional<Json> entry = finishedAction();
  ASSERT_TRUE(entry);
  EXPECT_EQ(steppedK, overlays::stepFactor(entry->value("attackK", -1)))
      << "the overlay plays the reach the battle weighed";
  EXPECT_TRUE(hasLine(linesSince(), "shieldBreak touch!"));
  EXPECT_EQ(counterGame(), nullptr);
  EXPECT_FALSE(hasError(linesSince())) << ::testing::PrintToString(linesSince());
}

// A monster faster than the hero beside it attacks first: the counter game opens in the defence
// mode, one tap closes it, and the attack lands.
TEST_F(AttackPath, AMonstersAttackOnAHeroPlaysTheCounterGameInTheDefenceMode) {
  linesBefore = rig.log.lines.size();
  ASSERT_TRUE(rig.openBattle(vostrel::testing::heroesAgainstAMonster({kSlowHero}, {.i = 2, .j = 2})));
  battle = rig.battle();
  overlays::CounterGameOverlay* defence = runUntilCounterArmed();
  ASSERT_NE(defence, nullptr) << ::testing::PrintToString(battle->steps());
  EXPECT_EQ(defence->mode(), overlays::CounterMode::Defence);
  EXPECT_TRUE(defence->defender().isHero());
  EXPECT_FALSE(defence->attacker().isHero());
  rig.tap(kAnywhere.x, kAnywhere.y);
  EXPECT_TRUE(hasLine(linesSince(), "counterGame touch!"));
  ASSERT_TRUE(rig.runBattleUntil([this] { return closedActions() > 0; }))
      << "the monster's attack lands and its action closes";
  EXPECT_EQ(counterGame(), nullptr);
  EXPECT_FALSE(hasError(linesSince())) << ::testing::PrintToString(linesSince());
}

// A perfect block opens the tap duel; the player's taps push the bar into the player's zone and
// the hero strikes back: the monster is the one hurt.
TEST_F(AttackPath, APerfectBlockOpensTheDuelAndTapsTurnItIntoACounterAttack) {
  linesBefore = rig.log.lines.size();
  ASSERT_TRUE(rig.openBattle(vostrel::testing::heroesAgainstAMonster({kSlowHero}, {.i = 2, .j = 2})));
  battle = rig.battle();
  overlays::CounterGameOverlay* defence = runUntilCounterArmed();
  ASSERT_NE(defence, nullptr) << ::testing::PrintToString(battle->steps());
  const std::vector<Character*> heroes = battle->getPlayerCharacters();
  ASSERT_EQ(heroes.size(), 1u);
  const auto enemies = battle->getEnemyCharacters(*heroes.front());
  ASSERT_EQ(enemies.size(), 1u);
  const double monsterDamage = enemies.front()->getDamage();

  defence->play()->markerAt(overlays::kDefenceIconX);
  rig.tap(kAnywhere.x, kAnywhere.y);
  ASSERT_TRUE(defence->duel().started()) << "a tap on the icon is a perfect block";
  for (double ran = 0; ran < kWaitMs && counterGame() && !counterGame()->duel().over();
       ran += kTapEveryMs) {
    rig.tap(kAnywhere.x, kAnywhere.y);
    rig.run(kTapEveryMs);
  }
  ASSERT_NE(counterGame(), nullptr);
  EXPECT_TRUE(counterGame()->duel().play().counter());
  EXPECT_GE(counterGame()->duel().play().counterRatio(), 70);
  ASSERT_TRUE(rig.runBattleUntil([this] { return closedActions() > 0; }))
      << "the monster's attack turns into the hero's counter-attack and its action closes";
  EXPECT_GT(enemies.front()->getDamage(), monsterDamage) << "the counter-attack hits the attacker";
  EXPECT_FALSE(hasError(linesSince())) << ::testing::PrintToString(linesSince());
}

struct Hit {
  const char* name;
  std::vector<int> kinds;  // the spheres taken, in order
  int pattern;             // the skill-use table's key
  std::size_t skills;
};

class AttackPathHit : public AttackPath, public ::testing::WithParamInterface<Hit> {};

// The attack lands with the closing record as its results: its attack points raise the attack
// the counter game is weighed with, its team sync fills the gauge, its skills are counted by
// pattern and for the achievement.
TEST_P(AttackPathHit, TheAttackReadsTheClosingRecord) {
  const Hit& c = GetParam();
  toPlay();
  const std::vector<platform::Point> stroke = strokeOver(c.kinds);
  ASSERT_FALSE(stroke.empty()) << "a clear stroke over the spheres";
  const battle::AttackValues values = battle::attackValues(
      {.attack = hero->getAttack().number(),
       .speed = hero->getSpeed().number(),
       .defense = monster->getDefense().number(),
       .targetSpeed = monster->getSpeed().number(),
       .cover = Character::getCoverBonus(hero->getCombatExtra(monster).bonusRecord())});
  countBefore();
  rig.drag(stroke);
  const Json record = closingRecord();
  ASSERT_TRUE(record.is_object()) << "play ended";
  ASSERT_FALSE(record.value("isMiss", true));
  ASSERT_EQ(record["skillComboUsed"].size(), c.skills);

  const std::optional<Json> entry = finishedAction();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->value("action", ""), "attack");
  const Json& results = entry->value("results", Json());
  for (const auto& [field, value] : record.items()) EXPECT_EQ(results.value(field, Json()), value) << field;

  const int points = record["touchResults"].value("1", 0);
  battle::AttackValues raised = values;
  raised.attack += points;
  const int danger = battle::getDangerRating(*monster);
  EXPECT_EQ(entry->value("attackK", 0),
            battle::counterFactors(battle::CounterGame::Attack, raised, danger)->attackK)
      << "the attack points, " << points << ", raise the attack";
  EXPECT_DOUBLE_EQ(battle->teamSyncBar().getTeamSync() - gauge, record.value("teamSync", 0));
  EXPECT_EQ(usesAdded(), (std::map<int, int>{{c.pattern, 1}}));
  EXPECT_EQ(rig.game().getAchievementCount(kSkillUsedAchievement) - skillsCounted,
            static_cast<std::int64_t>(c.skills));
}

INSTANTIATE_TEST_SUITE_P(
    Skills, AttackPathHit,
    ::testing::Values(Hit{"noSkillTwoAttacks", {1, 1}, 1, 0}, Hit{"slotOne", {1, 3, 4}, 3, 1},
                      Hit{"slotTwo", {4, 2}, 8, 1}, Hit{"slotThree", {2, 3, 1}, 13, 1},
                      Hit{"slotOneThenTwo", {1, 3, 4, 2}, 4, 2}),
    [](const ::testing::TestParamInfo<Hit>& shown) { return std::string(shown.param.name); });

enum class Miss { ClockOut, Blade };

class AttackPathMiss : public AttackPath, public ::testing::WithParamInterface<Miss> {};

// A miss lands nothing: the target's combo count is cleared, no counter game is asked, and the
// table counts the miss pattern while no skill is counted.
TEST_P(AttackPathMiss, TheAttackMissesOutright) {
  toPlay();
  monster->addComboCount();
  monster->addComboCount();
  countBefore();
  if (GetParam() == Miss::Blade) {
    const auto& spheres = play().spheres();
    const FieldPoint blade = play().blades().place(0);
    std::optional<std::size_t> from;
    for (std::size_t k = 0; k < spheres.size() && !from; ++k) {
      if (clearOfSpheres(spheres[k].at, blade, {k}, k)) from = k;
    }
    ASSERT_TRUE(from) << "a sphere with a clear stroke into the blade";
    // Through a point half-way: a path's first stretch is never tested against the blades.
    const FieldPoint at = spheres[*from].at;
    rig.drag({{at.x, at.y}, {(at.x + blade.x) / 2, (at.y + blade.y) / 2}, {blade.x, blade.y}});
  }
  const Json record = closingRecord();
  ASSERT_TRUE(record.value("isMiss", false));

  const std::optional<Json> entry = finishedAction();
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->value("results", Json()).value("isMiss", false));
  EXPECT_EQ(monster->comboCount(), 0);
  EXPECT_FALSE(entry->contains("attackK")) << "no counter game is weighed";
  EXPECT_FALSE(hasLine(linesSince(), "missionCountergame"));
  EXPECT_EQ(usesAdded(), (std::map<int, int>{{kMissPattern, 1}}));
  EXPECT_EQ(rig.game().getAchievementCount(kSkillUsedAchievement), skillsCounted);
  EXPECT_DOUBLE_EQ(battle->teamSyncBar().getTeamSync(), gauge);
}

INSTANTIATE_TEST_SUITE_P(Ends, AttackPathMiss, ::testing::Values(Miss::ClockOut, Miss::Blade),
                         [](const ::testing::TestParamInfo<Miss>& shown) {
                           return std::string(shown.param == Miss::Blade ? "bladeAfterASphere"
                                                                        : "clockOutWithNothing");
                         });

}  // namespace
}  // namespace vostrel::app::testing
