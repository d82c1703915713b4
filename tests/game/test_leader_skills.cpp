// The twelve V-Skills on drawn boards: their shared spec, the buffs' turns on the user and the
// others, the damage entries they write, who counts as the user's ally, and the rules-stream
// draws of Airing of Grievances and Party Surprise.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/skills/leader_skills.hpp"
#include "battle/skills/skills.hpp"
#include "core/random.hpp"
#include "unit_fixture.hpp"
#include "util/util_tables.hpp"

namespace vostrel::testing {
namespace {

namespace skills = battle::skills;
using battle::Status;
namespace F = C::EFFECTS::FILTER;
namespace H = C::CHARACTERS::HEROES;

// A skill's id is the leader base plus the hero's number, plus an offset for a further skill of
// the same hero: ASTRID alone is Grand Finale and ASTRID + 3 is Power Ballad.
constexpr int kKeepCool = C::SKILLS::LEADER + H::ADAM;
constexpr int kPowerBallad = C::SKILLS::LEADER + H::ASTRID + 3;
constexpr int kShadowShift = C::SKILLS::LEADER + H::FUMA;
constexpr int kFreeEnergy = C::SKILLS::LEADER + H::NIKITA;
constexpr int kPartySurprise = C::SKILLS::LEADER + H::NIKITA + 2;
constexpr int kPsychicStatic = C::SKILLS::LEADER + H::GOICCI;
constexpr int kGrievances = C::SKILLS::LEADER + H::GOICCI + 2;
constexpr int kGrandFinale = C::SKILLS::LEADER + H::ASTRID;
constexpr int kEyeOfProvidence = C::SKILLS::LEADER + H::ALICE;
constexpr int kHolyGift = C::SKILLS::LEADER + H::LAZARUS;
constexpr int kCuteDance = C::SKILLS::LEADER + H::KUKU;
constexpr int kCombinatorial = C::SKILLS::LEADER + H::REI;

// Stands in for the view and writes down the order of its calls. It keeps a reference to the
// caller's list, which must outlive it.
class RecordingLeaderView : public skills::LeaderSkillView {
 public:
  explicit RecordingLeaderView(std::vector<std::string>& calls) : calls_(calls) {}
  void zoomOut(Completion done) override {
    calls_.push_back("zoomOut");
    // Completes at once. Without this call the skill's course would never get past the zoom.
    done();
  }
  void startTVPostEffect() override { calls_.push_back("startTVPostEffect"); }
  void endTVPostEffect() override { calls_.push_back("endTVPostEffect"); }

 private:
  std::vector<std::string>& calls_;
};

// The user 'S' (id 1 on every board below, as it is drawn first), the table, one call.
struct LeaderBench {
  explicit LeaderBench(const std::vector<std::string>& rows, std::uint32_t seed = 7)
      : world(rows, seed) {}

  // Runs a skill's apply() directly on the given list, without the pipeline's choice of targets or
  // resolving of damage. It returns how often the skill completed, so that a test can demand
  // exactly one.
  int fire(int id, std::vector<Character*> list) {
    platform::Json record = table.at(id).spec;
    // The id is added to a copy of the spec, and the table's entry stays as it was.
    record["id"] = id;
    battle::Effect effect = battle::Effect::fromRecord(record);
    Character& user = *world.mover;
    // The results belong to the bench, so entries from several calls on one bench pile up in the
    // same list.
    battle::SkillCall call{user, &user, std::move(list), effect, results};
    int completions = 0;
    table.at(id).apply(call, [&completions] { ++completions; });
    // Must run before the return, because the completion callback refers to the local counter.
    world.settle();
    return completions;
  }
  std::vector<Character*> all() const { return world.mission.units; }
  // Every unit but the neutral objects: what NOT_OBJECT leaves.
  std::vector<Character*> notObjects() const {
    std::vector<Character*> out;
    for (Character* u : world.mission.units) {
      if (!u->isNeutral()) out.push_back(u);
    }
    return out;
  }
  std::vector<Character*> enemies() const {
    std::vector<Character*> out;
    for (Character* u : world.mission.units) {
      if (u->isEnemy()) out.push_back(u);
    }
    return out;
  }
  // Looks for a whole recorded line, so the unit's id, the words and the colour must all match.
  bool shown(const std::string& line) const {
    const auto& calls = world.presenter.calls;
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }
  // Gives the first entry for the unit, or null. The pointer leads into the results list, so use
  // it before firing again.
  const battle::DamageEntry* entryFor(const Character& unit) const {
    for (const auto& e : results.damageList) {
      if (e.target == &unit) return &e;
    }
    return nullptr;
  }

  // The order of these members matters, as they are built from top to bottom: the view binds to
  // viewCalls, and the table is made with the world's presenter and the view.
  UnitWorld world;
  std::vector<std::string> viewCalls;
  RecordingLeaderView view{viewCalls};
  skills::SkillTable table = skills::leaderSkills({world.presenter, &view});
  battle::ActionResults results;
};

// The unit's modifiers of that name.
std::vector<platform::Json> modifiers(const Character& unit, const std::string& name) {
  std::vector<platform::Json> out;
  // Named modifiers share the Delta status, so the name tells them apart. The same name may be
  // held more than once, hence a list.
  unit.state().statusEffects.forEach([&](battle::StatusKey key, const platform::Json& record) {
    if (key.status == Status::Delta && record.value("name", "") == name) out.push_back(record);
  });
  return out;
}

// Gives -1 both when the unit lacks the status and when the status has no duration, so -1 alone
// doesn't prove that it is absent.
int durationOf(const Character& unit, Status status) {
  const auto* data = unit.getData(status);
  return data ? data->value("duration", -1) : -1;
}

// The ratio is the share of hit points left, not the share lost: 0.29 on a maximum of 100 sets 71
// red damage. It replaces earlier red damage and doesn't add to it.
void hurtTo(Character& unit, double ratio) {
  unit.state().hp.red = unit.getHpMax().number() * (1 - ratio);
}

TEST(VSkills, TwelveEntriesSharingTheWholeBoardSpecEachRegisteredOnce) {
  LeaderBench bench({"S"});
  const std::map<int, int> filters{{kPsychicStatic, F::ENEMY},
                                   {kGrievances, F::NOT_OBJECT},
                                   {kKeepCool, F::ALLY},
                                   {kGrandFinale, F::ENEMY},
                                   {kPowerBallad, F::ALLY},
                                   {kShadowShift, F::ALLY},
                                   {kEyeOfProvidence, F::NOT_OBJECT},
                                   {kFreeEnergy, F::ALLY},
                                   {kPartySurprise, F::NOT_OBJECT},
                                   {kHolyGift, F::NOT_OBJECT},
                                   {kCuteDance, F::ENEMY},
                                   {kCombinatorial, F::ENEMY}};
  // Equal sizes together with the contains() check on each id prove that the table holds these
  // twelve and no others.
  ASSERT_EQ(bench.table.size(), filters.size());
  for (const auto& [id, filter] : filters) {
    ASSERT_TRUE(bench.table.contains(id)) << id;
    const platform::Json& spec = bench.table.at(id).spec;
    EXPECT_EQ(spec["filter"], filter) << id;
    EXPECT_EQ(spec["target"], C::EFFECTS::TARGET::ALL) << id;
    EXPECT_EQ(spec["reach"], C::EFFECTS::REACH::ANY) << id;
    EXPECT_EQ(spec["isStaged"], true) << id;
    EXPECT_FALSE(spec.contains("range")) << id;
    EXPECT_EQ(spec["conditions"]["self"], C::EFFECTS::CONDITIONS::NONE) << id;
    EXPECT_EQ(spec["conditions"]["other"], C::EFFECTS::CONDITIONS::NONE) << id;
  }
  // Works on a copy because the call is expected to throw partway. Adding the buffs to a table
  // that already has them must be refused, not overwrite the entries.
  skills::SkillTable again = bench.table;
  EXPECT_THROW(skills::addLeaderBuffs(again, {bench.world.presenter}), util::DuplicateKey);

  // The registry's own family slot holds them.
  const skills::SkillFamilies shipped = skills::Skills::shippedFamilies({bench.world.presenter});
  std::set<int> ids;
  for (const auto& [id, entry] : shipped.leader) ids.insert(id);
  EXPECT_EQ(ids, std::set<int>(skills::kLeaderSkillIds.begin(), skills::kLeaderSkillIds.end()));
}

TEST(VSkills, TheCourseZoomsOutNamesTheSkillLiftsTheStageAndCompletesOnce) {
  LeaderBench bench({"SH.E"});
  Character& user = *bench.world.mover;
  Character& hero = bench.world.at(2, 1);
  // The hero is listed twice to show that repeated targets are dropped, and the user stands
  // between the two mentions.
  EXPECT_EQ(bench.fire(kKeepCool, {&hero, &user, &hero}), 1);
  EXPECT_EQ(bench.viewCalls, std::vector<std::string>{"zoomOut"});
  const auto& calls = bench.world.presenter.calls;
  // Only the first six calls are compared; what follows depends on the targets and their messages.
  const std::vector<std::string> opening(calls.begin(), calls.begin() + 6);
  EXPECT_EQ(opening, (std::vector<std::string>{
                         "playSound playAdamLeader", "displayBanner 1 KEEP\nCOOL yellowDark",
                         "closeStage 1", "screenFlash 100 white", "screenFlash 100 yellowDark",
                         "renderPowerUp 2 yellowDark"}));
  EXPECT_EQ(calls.back(), "pause 2000");
  // A unit named twice is treated once.
  EXPECT_EQ(modifiers(hero, "Keep Cool").size(), 1u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "renderPowerUp 2 yellowDark"), 1);

  // With no targets the banner still shows and the skill completes, but it doesn't close the stage
  // or write damage entries.
  LeaderBench empty({"S"});
  EXPECT_EQ(empty.fire(kGrandFinale, {}), 1);
  EXPECT_TRUE(empty.shown("displayBanner 1 GRAND\nFINALE white"));
  EXPECT_FALSE(empty.shown("closeStage 1"));
  EXPECT_TRUE(empty.results.damageList.empty());
}

TEST(VSkills, BuffsLastFourTurnsOnTheUserAndThreeOnTheOthers) {
  // One expected effect of one skill. Either the modifier's name or the status is set, and the
  // status decides which check runs.
  struct Buff {
    int id;
    const char* modifier;  // or the status below
    std::optional<Status> status;
    platform::Json fields;
    std::vector<std::string> messages;  // on the other hero, id 2
  };
  // Eye of Providence has two rows because it gives two statuses, each checked on a run of its
  // own.
  const Buff buffs[] = {
      {kKeepCool,
       "Keep Cool",
       {},
       {{"attackFactor", 1.3}, {"piercing", 20}},
       {"renderPowerUp 2 yellowDark", "displayMessage 2 ATTACK\n+30% yellowDark",
        "displayMessage 2 PIERCE\n+20 yellowDark"}},
      {kPowerBallad,
       "Power Ballad",
       {},
       {{"attackFactor", 1.2}, {"piercing", 20}},
       {"renderPowerUp 2 pink", "displayMessage 2 ATTACK\n+20% yellowDark"}},
      {kShadowShift,
       "Shadow Shift",
       {},
       {{"movement", 1}, {"defenseFactor", 1.3}},
       {"renderPowerUp 2 cyan", "displayMessage 2 DEFENSE\n+30% cyan",
        "displayMessage 2 MOVE\n+1 cyan"}},
      {kFreeEnergy, "", Status::Haste, platform::Json::object(), {}},
      {kEyeOfProvidence,
       "",
       Status::NightVision,
       platform::Json::object(),
       {"displayMessage 2 REVEAL! purple"}},
      {kEyeOfProvidence, "", Status::SonarVision, platform::Json::object(), {}},
  };
  for (const Buff& buff : buffs) {
    // A new bench for each row keeps the turns and recorded calls of one skill out of the next.
    LeaderBench bench({"SH"});
    Character& user = *bench.world.mover;
    Character& hero = bench.world.at(2, 1);
    ASSERT_EQ(bench.fire(buff.id, {&user, &hero}), 1) << buff.id;
    for (const auto& [unit, turns] : {std::pair{&user, 4}, std::pair{&hero, 3}}) {
      // Statuses have no named modifier record, so the checks further down don't apply to them.
      if (buff.status) {
        EXPECT_EQ(durationOf(*unit, *buff.status), turns) << buff.id;
        continue;
      }
      const auto held = modifiers(*unit, buff.modifier);
      ASSERT_EQ(held.size(), 1u) << buff.modifier;
      EXPECT_EQ(held[0]["duration"], turns) << buff.modifier;
      for (const auto& item : buff.fields.items()) {
        EXPECT_EQ(held[0][item.key()], item.value()) << buff.modifier << " " << item.key();
      }
      // The summary of temporary effects must show the same number of turns under the modifier's
      // name.
      EXPECT_EQ(unit->getStatusEffectsInfo().temp.at(buff.modifier), turns) << buff.modifier;
    }
    const auto& calls = bench.world.presenter.calls;
    auto from = calls.begin();
    for (const std::string& line : buff.messages) {  // in this order
      // Each search starts where the last one ended, so the lines must come in this order, though
      // others may lie between them. A missing line leaves the position at the end, and the
      // following lines then fail as well.
      from = std::find(from, calls.end(), line);
      EXPECT_NE(from, calls.end()) << line;
    }
  }
}

TEST(VSkills, PowerBalladHealsAThirdOfTheMaximum) {
  LeaderBench bench({"SH"});
  Character& hero = bench.world.at(2, 1);
  ASSERT_EQ(bench.fire(kPowerBallad, {bench.world.mover, &hero}), 1);
  const battle::DamageEntry* heal = bench.entryFor(hero);
  ASSERT_NE(heal, nullptr);
  // The share is exactly 0.3: a maximum of 100 gives 30. The entry is written even though this
  // hero isn't hurt, and it is checked before anything is resolved.
  EXPECT_DOUBLE_EQ(*heal->heal, 0.3 * hero.getHpMax().number());
}

TEST(VSkills, ASecondUseStacksModifiersAndRefusesLiveStatuses) {
  LeaderBench bench({"SH"});
  Character& user = *bench.world.mover;
  Character& hero = bench.world.at(2, 1);
  ASSERT_EQ(bench.fire(kKeepCool, {&user, &hero}), 1);
  ASSERT_EQ(bench.fire(kKeepCool, {&user, &hero}), 1);
  EXPECT_EQ(modifiers(user, "Keep Cool").size(), 2u);
  EXPECT_EQ(modifiers(hero, "Keep Cool").size(), 2u);
  // Two modifiers multiply instead of adding: 1.3 times 1.3 is 1.69, not 1.6.
  EXPECT_NEAR(user.getStat("attack").factor, 1.3 * 1.3, 1e-9);

  ASSERT_EQ(bench.fire(kFreeEnergy, {&user, &hero}), 1);
  // Only the user loses a turn, from 4 to 3. If the second use renewed the status, the user would
  // be back at 4. The hero reads 3 either way, so the user's check is the telling one.
  user.wearOutStatuses();  // a turn spent: 3 left
  ASSERT_EQ(bench.fire(kFreeEnergy, {&user, &hero}), 1);
  EXPECT_EQ(durationOf(user, Status::Haste), 3);
  EXPECT_EQ(durationOf(hero, Status::Haste), 3);
}

TEST(VSkills, GrandFinaleFinishesTheUnitsBelowThirtyPercent) {
  LeaderBench bench({"SEE"});
  Character& weak = bench.world.at(2, 1);
  Character& atThirty = bench.world.at(3, 1);
  // The two enemies sit on either side of the limit. At 29 percent the unit is finished, while at
  // exactly 30 percent it gets the weaker blast.
  hurtTo(weak, 0.29);
  hurtTo(atThirty, 0.30);
  ASSERT_EQ(bench.fire(kGrandFinale, {&weak, &atThirty}), 1);
  const battle::DamageEntry* finale = bench.entryFor(weak);
  ASSERT_NE(finale, nullptr);
  EXPECT_EQ(finale->damage, 999);
  EXPECT_EQ(finale->piercing, 100);
  EXPECT_EQ(finale->lethal, 100);
  // The two kinds of entry exclude each other: the finale has a fixed damage and no ratio, the
  // blast a ratio and no fixed damage.
  EXPECT_FALSE(finale->damageRatio);
  const battle::DamageEntry* blast = bench.entryFor(atThirty);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->damageRatio, 0.25);
  EXPECT_EQ(blast->lethal, 0);
  EXPECT_FALSE(blast->damage);
  EXPECT_TRUE(bench.shown("displayMessage 2 FINALE! white"));
  EXPECT_TRUE(bench.shown("playSheet 2 33 white"));
  EXPECT_TRUE(bench.shown("displayMessage 3 BLAST! white"));
  EXPECT_TRUE(bench.shown("playSheet 3 18 white"));
  EXPECT_EQ(bench.world.presenter.calls.back(), "pause 1000");
}

TEST(VSkills, CombinatorialExplosionDoublesFromTheWeakestUp) {
  LeaderBench bench({"SEEEE"});
  Character& strong = bench.world.at(2, 1);
  Character& weakest = bench.world.at(3, 1);
  Character& tiedFirst = bench.world.at(4, 1);  // id 4: before id 5 at the same hit points
  Character& tiedSecond = bench.world.at(5, 1);
  // By share of hit points left, the order should be 0.2, then the two at 0.5 by id, then 0.9.
  hurtTo(strong, 0.9);
  hurtTo(weakest, 0.2);
  hurtTo(tiedFirst, 0.5);
  hurtTo(tiedSecond, 0.5);
  // The list is given out of order, so the sorting must come from the skill and not from the
  // caller.
  ASSERT_EQ(bench.fire(kCombinatorial, {&tiedSecond, &strong, &tiedFirst, &weakest}), 1);
  struct Blow {
    Character* unit;
    int power;  // 2 to the power of it
  };
  // The powers start at 2, which makes the blows 4, 8, 16 and 32 from the weakest to the
  // strongest.
  const Blow expected[] = {{&weakest, 2}, {&tiedFirst, 3}, {&tiedSecond, 4}, {&strong, 5}};
  for (const Blow& blow : expected) {
    const battle::DamageEntry* e = bench.entryFor(*blow.unit);
    ASSERT_NE(e, nullptr) << blow.power;
    EXPECT_EQ(e->damage, 1 << blow.power);
    EXPECT_EQ(e->piercing, 100);
    EXPECT_EQ(e->lethal, 0);
    EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(blow.unit->getId()) + " 2^" +
                            std::to_string(blow.power) + " red"));
  }
  // The charge loops while the name shows; the stage stays dark for the pipeline to close.
  EXPECT_TRUE(bench.shown("playLoop playReiLeaderMax #1"));
  // The stop must name the same sound handle that the loop was started with.
  EXPECT_TRUE(bench.shown("stopSound #1"));
  EXPECT_TRUE(bench.shown("playSound playReiLeaderExplode"));
  // Unlike Keep Cool, this skill doesn't close the stage itself.
  EXPECT_FALSE(bench.shown("closeStage 1"));
  EXPECT_FALSE(bench.shown("pause 0"));
}

TEST(VSkills, HolyGiftHealsTheUsersSideAndBurnsTheEvilAndUndeadHarder) {
  LeaderBench bench({"SHcEEE"});
  Character& user = *bench.world.mover;
  Character& hero = bench.world.at(2, 1);
  Character& civilian = bench.world.at(3, 1);
  Character& plain = bench.world.at(4, 1);
  Character& evil = bench.world.at(5, 1);
  Character& undead = bench.world.at(6, 1);
  // Each of these enemies meets just one of the two conditions, the team or the status, so either
  // alone must be enough for the higher ratio. The plain enemy meets neither.
  evil.state().stats["team"] = C::TEAM::EVIL;
  undead.state().statusEffects.set(Status::Undead, {{"inherent", true}});
  // fire() does no filtering, so the list is cut down here to what the skill's filter would leave.
  ASSERT_EQ(bench.fire(kHolyGift, bench.notObjects()), 1);
  for (Character* friendUnit : {&user, &hero, &civilian}) {
    const battle::DamageEntry* e = bench.entryFor(*friendUnit);
    ASSERT_NE(e, nullptr) << friendUnit->getId();
    // The civilian is healed at the same rate as the hero, so it counts as part of the user's
    // side.
    EXPECT_DOUBLE_EQ(*e->heal, 0.3 * friendUnit->getHpMax().number());
    EXPECT_EQ(e->kind, std::string(C::DAMAGE::KINDS::SERIOUS));
    EXPECT_TRUE(bench.shown("playSheet " + std::to_string(friendUnit->getId()) + " 41 white"));
  }
  // Both special enemies get 0.4 against 0.1 for the plain one, and the entries carry no healing.
  for (const auto& [unit, ratio] :
       {std::pair{&plain, 0.1}, std::pair{&evil, 0.4}, std::pair{&undead, 0.4}}) {
    const battle::DamageEntry* e = bench.entryFor(*unit);
    ASSERT_NE(e, nullptr) << unit->getId();
    EXPECT_EQ(e->damageRatio, ratio) << unit->getId();
    EXPECT_FALSE(e->heal);
  }
}

TEST(VSkills, AConfusedUserHasNoAlliesButItself) {
  LeaderBench holy({"SHE"});
  Character& user = *holy.world.mover;
  Character& hero = holy.world.at(2, 1);
  // Set before firing, since the skill judges sides by the user's state when it runs.
  user.make(Status::Confuse);
  ASSERT_EQ(holy.fire(kHolyGift, holy.notObjects()), 1);
  ASSERT_NE(holy.entryFor(user), nullptr);
  EXPECT_TRUE(holy.entryFor(user)->heal);
  ASSERT_NE(holy.entryFor(hero), nullptr);
  // The hero is now treated like a plain enemy, with the low ratio in place of healing.
  EXPECT_EQ(holy.entryFor(hero)->damageRatio, 0.1);

  LeaderBench eye({"SHE"});
  eye.world.mover->make(Status::Confuse);
  ASSERT_EQ(eye.fire(kEyeOfProvidence, eye.notObjects()), 1);
  // For those not on the user's side the same skill blinds for three turns instead of giving
  // sight. The user still gets its own four turns.
  EXPECT_EQ(durationOf(eye.world.at(2, 1), Status::Blind), 3);
  EXPECT_FALSE(eye.world.at(2, 1).is(Status::NightVision));
  EXPECT_EQ(durationOf(*eye.world.mover, Status::NightVision), 4);

  // Only the user is left on its side: nobody to hate.
  LeaderBench grievances({"SHE"});
  grievances.world.mover->make(Status::Confuse);
  ASSERT_EQ(grievances.fire(kGrievances, grievances.notObjects()), 1);
  EXPECT_FALSE(grievances.world.at(2, 1).is(Status::Hate));
  EXPECT_FALSE(grievances.world.at(3, 1).is(Status::Hate));
}

TEST(VSkills, GrievancesWithoutAnAllyGivesNoHateAndRunsTheRest) {
  LeaderBench bench({"SEE"});
  ASSERT_EQ(bench.fire(kGrievances, bench.notObjects()), 1);
  // The user doesn't count as an ally to be hated here, so with nobody else on its side no draw
  // can give a target.
  for (Character* enemy : bench.enemies()) EXPECT_FALSE(enemy->is(Status::Hate));
  EXPECT_TRUE(bench.shown("playSound playToughLuck"));
  EXPECT_TRUE(bench.shown("displayBanner 1 Airing of\nGrievances purple"));
  EXPECT_TRUE(bench.shown("screenFlash 400 purpleWhite"));
  EXPECT_EQ(bench.world.presenter.calls.back(), "pause 2500");
}

TEST(VSkills, GrievancesTurnsEachEnemyOnAnAllyDrawnFromTheRulesStream) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    // The civilian and the hero are the allies, with ids 2 and 3. Several seeds are tried so that
    // a lucky draw can't pass for the right one.
    LeaderBench bench({"ScHEEEE"}, seed);
    const std::vector<Character*> allies{&bench.world.at(2, 1), &bench.world.at(3, 1)};
    // A copy taken before the skill runs. Its draws don't move the world's stream, and taken later
    // it would start at the wrong place.
    Random replay = bench.world.random.rules();  // the stream as the skill finds it
    ASSERT_EQ(bench.fire(kGrievances, bench.notObjects()), 1);
    for (Character* enemy : bench.enemies()) {
      // One draw for each enemy in board order, which must match the skill's own order. An index
      // of 1 here means the hero, so the expected source id is 3.
      const auto drawn = anyIndex(replay, allies.size());
      ASSERT_TRUE(drawn);
      const auto* hate = enemy->getData(Status::Hate);
      ASSERT_NE(hate, nullptr) << enemy->getId();
      EXPECT_EQ((*hate)["sourceId"], allies[*drawn]->getId()) << seed;
      EXPECT_EQ((*hate)["hate"], 10000);
      EXPECT_EQ((*hate)["duration"], 3);
    }
    for (Character* ally : allies) EXPECT_FALSE(ally->is(Status::Hate));
    EXPECT_FALSE(bench.world.mover->is(Status::Hate));
  }
}

TEST(VSkills, PartySurpriseRollsADieForEveryTargetTheUsersSideFirst) {
  // Pairs of side and face, to prove at the end that no branch below was left untried.
  std::set<std::pair<bool, long>> facesSeen;
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    LeaderBench bench({"SHcEEE"}, seed);
    std::vector<Character*> list = bench.notObjects();
    // With the enemies listed first, a skill that rolled in list order would give its faces to the
    // wrong units.
    std::reverse(list.begin(), list.end());  // the enemies first in the list
    Random replay = bench.world.random.rules();
    ASSERT_EQ(bench.fire(kPartySurprise, list), 1);
    // Walks the targets as the skill must: the user's side first, then the others, each side in
    // list order.
    for (const bool friends : {true, false}) {
      for (Character* unit : list) {
        if (bench.world.mover->isAlly(*unit) != friends) continue;
        // One roll for each unit. A missing or extra draw in the skill would shift the faces of
        // the units after it.
        const long face = replay.integer(1, 6);
        facesSeen.insert({friends, face});
        // The user's gift lasts one turn longer than that of the others.
        const int turns = unit == bench.world.mover ? 2 : 1;
        const auto gifts = modifiers(*unit, "Party Gift");
        const std::string at = "seed " + std::to_string(seed) + " unit " +
                               std::to_string(unit->getId()) + " face " + std::to_string(face);
        // On the user's side faces 1 and 2 give Haste, 3 and 4 the gift, and 6 Dizzy. Face 5 gives
        // none of these three.
        if (friends) {
          EXPECT_EQ(unit->is(Status::Haste), face <= 2) << at;
          EXPECT_EQ(gifts.size(), face == 3 || face == 4 ? 1u : 0u) << at;
          if (!gifts.empty()) {
            EXPECT_EQ(gifts[0]["duration"], turns) << at;
            EXPECT_EQ(gifts[0]["healthFactor"], 1.25) << at;
          }
          EXPECT_EQ(unit->is(Status::Dizzy), face == 6) << at;
        } else {
          const Status made[] = {Status::Slow, Status::Confuse, Status::Blind,
                                 Status::Burn, Status::Bomb,    Status::Dizzy};
          // Faces count from 1 and the array from 0, so face 3 reads index 2, which is Blind.
          EXPECT_TRUE(unit->is(made[face - 1])) << at;
          if (face == 3) {
            // The check above has already shown that the unit is blind, so -1 means no duration
            // here and not a missing status.
            EXPECT_EQ(durationOf(*unit, Status::Blind), -1) << at;  // no turn limit
          }
          if (face == 5) {
            EXPECT_EQ((*unit->getData(Status::Bomb))["damage"], 100) << at;
            EXPECT_EQ((*unit->getData(Status::Bomb))["damageKind"], "electric") << at;
          }
        }
      }
    }
    EXPECT_EQ(bench.world.presenter.calls.back(), "pause 2500");
  }
  // Two sides with six faces each make 12. The 24 seeds with six units give 144 rolls to reach
  // them all.
  EXPECT_EQ(facesSeen.size(), 12u);  // every face came up on both sides
}

TEST(VSkills, PsychicStaticConfusesUnderTheStaticAndCuteDanceDrawsTheHateOnTheUser) {
  LeaderBench psychic({"SEE"});
  ASSERT_EQ(psychic.fire(kPsychicStatic, psychic.enemies()), 1);
  for (Character* enemy : psychic.enemies()) EXPECT_TRUE(enemy->is(Status::Confuse));
  // The static is taken off once the post effect's end has waited.
  EXPECT_EQ(psychic.viewCalls,
            (std::vector<std::string>{"zoomOut", "startTVPostEffect", "endTVPostEffect"}));
  EXPECT_EQ(psychic.world.presenter.calls.back(), "endPostEffect 2000");
  // The static takes the place of the white flash that Keep Cool opens with.
  EXPECT_FALSE(psychic.shown("screenFlash 100 white"));

  LeaderBench dance({"SHEE"});
  ASSERT_EQ(dance.fire(kCuteDance, dance.enemies()), 1);
  for (Character* enemy : dance.enemies()) {
    const auto* hate = enemy->getData(Status::Hate);
    ASSERT_NE(hate, nullptr);
    // Every enemy must hate the user itself, so there is no draw to replay as there is for
    // Grievances.
    EXPECT_EQ((*hate)["sourceId"], dance.world.mover->getId());
    EXPECT_EQ((*hate)["duration"], 3);
  }
  EXPECT_TRUE(dance.shown("playSound playKukuLeader"));
  EXPECT_EQ(dance.world.presenter.calls.back(), "pause 2000");
}

// Through the unit's pipeline: the spec picks the targets, the entries are resolved after.
TEST(VSkills, ThroughThePipelineHolyGiftMendsSeriousWoundsAndTheExplosionGrowsWithStrength) {
  UnitWorld world({"SHEEn"});
  skills::SkillTable table = skills::leaderSkills({world.presenter});
  // The pipeline looks skills up by id, so the entries are put into the world's test skills before
  // anything is fired.
  for (auto& [key, entry] : table) world.skills.testSkills.entries[key] = entry;
  Character& user = *world.mover;
  Character& hero = world.at(2, 1);
  Character& enemy = world.at(3, 1);
  // Black damage is the serious kind, which the heal's SERIOUS entry is expected to reduce.
  hero.state().hp.black = 20;
  // Unlike the bench's fire(), this goes through applyEffects() with new results each time, so
  // targets are picked and damage is resolved.
  auto fire = [&](int id) {
    battle::ActionResults results;
    results.effectsList.push_back(battle::SkillRef::of(id));
    int done = 0;
    user.applyEffects(&user, results, [&done] { ++done; });
    world.settle();
    return done;
  };
  ASSERT_EQ(fire(kHolyGift), 1);
  EXPECT_LT(hero.getBlackDamage(), 20);
  EXPECT_LT(enemy.getHp(), enemy.getHpMax().whole());
  EXPECT_EQ(world.at(5, 1).getHp(), world.at(5, 1).getHpMax().whole());  // an object: untouched

  const double userBefore = user.getDamage(), heroBefore = hero.getDamage();
  // Clears what Holy Gift did to both enemies, so that only the 10 points set below decide which
  // of them is weaker.
  enemy.state().hp = {};
  Character& other = world.at(4, 1);
  other.state().hp = {};
  other.state().hp.red = 10;  // the weaker of the two: 4 for it, 8 for the other
  ASSERT_EQ(fire(kCombinatorial), 1);
  EXPECT_EQ(user.getDamage(), userBefore);
  EXPECT_EQ(hero.getDamage(), heroBefore);
  // Takes off the 10 points set beforehand, leaving just what the explosion did.
  const double otherTaken = other.getDamage() - 10;
  EXPECT_GT(otherTaken, 0);
  // Only the order is checked, not the amounts of 4 and 8, as resolving an entry may change the
  // final number.
  EXPECT_GT(enemy.getDamage(), otherTaken);
}

}  // namespace
}  // namespace vostrel::testing
