// The status operations: make and its refusals, the per-turn report, update, remove, use and
// wear-out, on real units whose display completes a tick later.
#include <functional>

#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace K = C::DAMAGE::KINDS;

// Each test builds real units in a small world, puts the blocking or supporting statuses on them
// with give, then calls the status operation under study. The operations return before their
// display has finished, so a test checks the return value first, calls world.settle() to run the
// postponed work, and then reads the record, the completions heard and the presenter's calls. New
// turns are simulated by hand: raising totalActions, or the battle wave for objects, gives update
// a new stamp. Skipping that step makes an update complete with no report. Tables drive the
// refusals, wear-out, setup rules and start renderings.
struct RefusalCase {
  const char* name;
  // Runs on the freshly built unit before the make, to put in place the one condition that should
  // refuse it.
  std::function<void(Character&)> arrange;
  Status status;
  std::string reason;  // the log's words after "Fail"
};

// googletest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case is printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UnitStatusRefusals : public StatusTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal has three visible results, checked together: make returns false, the completion still
// runs exactly once but carries no report, and the last log line gives the reason.
TEST_P(UnitStatusRefusals, RefusedMakeStoresNothingAndCompletesOnceWithNothing) {
  const RefusalCase& c = GetParam();
  UnitWorld world({"."});
  Character& u = world.build(organic());
  c.arrange(u);
  const bool held = u.is(c.status);
  // Taken as a copy, so that a refused make which altered the stored record would differ from it.
  // The Dupe row needs this: Sleep is already held with duration 7 and has to keep it.
  const platform::Json before = held ? *u.getData(c.status) : platform::Json();
  Heard heard;
  EXPECT_FALSE(u.make(c.status, heard.done()));
  world.settle();
  EXPECT_EQ(heard.calls, 1);
  ASSERT_EQ(heard.reports.size(), 1u);
  EXPECT_FALSE(heard.reports[0].has_value());
  EXPECT_EQ(u.is(c.status), held);
  if (held) {
    EXPECT_EQ(*u.getData(c.status), before);
  }
  // Stops the test here when nothing was logged, because back() on an empty container is
  // undefined.
  ASSERT_FALSE(makeLog.empty());
  // Fields are separated by tabs. For the Opposite row the line has to begin with the name of
  // Haste, then Fail, opposite and Slow. Just this prefix is compared, so whatever follows it in
  // the log is ignored.
  const std::string expected = std::string(battle::statusName(c.status)) + "\tFail\t" + c.reason;
  EXPECT_EQ(makeLog.back().substr(0, expected.size()), expected) << makeLog.back();
}

// The MustBeObject row arranges nothing, since a plain organic unit already fails SelfRepair's
// requirement. The other rows each set up a single obstacle, so the logged reason can be traced to
// it.
const RefusalCase kRefusals[] = {
    {"KnockedOut", [](Character& u) { u.dealDamage(1000, 1, K::NORMAL); }, Status::Sleep, "KO"},
    {"Illusion", [](Character& u) { give(u, Status::Illusion); }, Status::Human, "Illusion"},
    {"Dupe", [](Character& u) { give(u, Status::Sleep, {{"duration", 7}}); }, Status::Sleep,
     "Dupe"},
    {"MustBeObject", [](Character&) {}, Status::SelfRepair, "mustBe\tObject"},
    {"MustBeOrganic", [](Character& u) { give(u, Status::Inorganic); }, Status::Poison,
     "mustBe\tOrganic"},
    {"MustNotBe", [](Character& u) { give(u, Status::IronMind, {{"uses", 2}}); }, Status::Sleep,
     "mustNotBe\tIronMind"},
    {"Opposite", [](Character& u) { give(u, Status::Slow); }, Status::Haste, "opposite\tSlow"},
    {"DamageKindResisted", [](Character& u) { give(u, Status::FireResistant); }, Status::Bomb,
     "damageResistant\tfire"},
    {"UndeadCannotBeCursed", [](Character& u) { give(u, Status::Undead); }, Status::Curse,
     "mustNotBe\tUndead"},
};

// The row's name becomes part of the test's name, so googletest requires it to be unique in the
// table and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Reasons, UnitStatusRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& tc) { return std::string(tc.param.name); });

// One use goes 1 to 0 on refusing Charm, and Fear is then refused with none left. Running out of
// uses therefore neither removes IronMind nor stops it blocking.
TEST_F(StatusTest, UnitStatusMustNotBeSpendsAUseOfTheBlockerWhichStays) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  give(u, Status::IronMind, {{"uses", 1}});
  EXPECT_FALSE(u.make(Status::Charm));
  EXPECT_EQ((*u.getData(Status::IronMind))["uses"], 0.0);
  EXPECT_FALSE(u.make(Status::Fear));
  EXPECT_TRUE(u.is(Status::IronMind)) << "no uses left, still there";
  EXPECT_TRUE(u.make(Status::Intoxicate)) << "IronMind does not block Intoxicate";
  world.settle();
}

TEST_F(StatusTest, UnitStatusOppositeBreaksBothAndCompletesAfterTheOppositeHasGone) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  give(u, Status::AcidResistant);
  bool resistantGoneFirst = false;
  int calls = 0;
  // The refusal is returned at once, but the completion waits for AcidResistant to be removed. The
  // flag needs both facts inside the callback: the opposite is already gone and no change is
  // reported.
  EXPECT_FALSE(u.make(Status::AcidWeak, [&](const std::optional<StatusChange>& r) {
    ++calls;
    resistantGoneFirst = !u.is(Status::AcidResistant) && !r;
  }));
  EXPECT_TRUE(u.is(Status::AcidResistant)) << "goes once the text has shown";
  world.settle();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(resistantGoneFirst);
  EXPECT_FALSE(u.is(Status::AcidWeak));
  EXPECT_TRUE(contains(world.presenter.calls, "displayMessage 1 BREAK\nAcid\nResistant grey"));
}

TEST_F(StatusTest, UnitStatusCanMakeLeavesTheDamageKindToMake) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  give(u, Status::FireResistant);
  // canMake says yes although the make on the next line is refused: resistance to the damage kind
  // is checked in make alone. Callers cannot treat a true canMake as a promise.
  EXPECT_TRUE(u.canMake(Status::Bomb));
  EXPECT_FALSE(u.make(Status::Bomb));
  // The damageKind option replaces the status's own fire kind, so FireResistant no longer applies
  // and the same status is accepted.
  EXPECT_TRUE(u.make(Status::Bomb, {{"damageKind", K::NORMAL}})) << "a kind without affinities";
  give(u, Status::Slow);
  // Opposites and duplicates, unlike the damage kind, are already refused by canMake.
  EXPECT_FALSE(u.canMake(Status::Haste));
  EXPECT_FALSE(u.canMake(Status::Bomb)) << "Dupe";
  world.settle();
}

TEST_F(StatusTest, UnitStatusRecordKeepsGivenFalseApartFromAbsent) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  // The two makes differ in whether duration is given: false has to be stored as false, while
  // leaving it out stores the default, 3 for Sleep.
  ASSERT_TRUE(u.make(Status::Hold, {{"duration", false}, {"sourceId", 9}}));
  ASSERT_TRUE(u.make(Status::Sleep, {{"defenseFactor", 0.9}}));
  world.settle();
  EXPECT_EQ((*u.getData(Status::Hold))["duration"], false);
  EXPECT_EQ((*u.getData(Status::Sleep))["duration"], 3) << "absent: the default";
  EXPECT_EQ((*u.getData(Status::Sleep))["defenseFactor"], 0.9);
  // Five passes are more than a count such as Sleep's 3 would last, so Hold surviving them shows
  // that false is not treated as a number of turns.
  for (int turn = 0; turn < 5; ++turn) u.wearOutStatuses();
  world.settle();
  EXPECT_TRUE(u.is(Status::Hold)) << "duration false never wears out";
}

// Making a status already uses up the report for the current stamp. An update under the same stamp
// still runs its completion, so a caller waiting on it is not left hanging, but the report is
// empty.
TEST_F(StatusTest, UnitStatusReportsOncePerTurnStamp) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  Heard made, same, next, again;
  ASSERT_TRUE(u.make(Status::Poison, made.done()));
  world.settle();
  ASSERT_TRUE(made.reported());
  EXPECT_EQ(made.reports[0]->damageRatio, 0.2);
  EXPECT_EQ(made.reports[0]->dKind, std::string(K::ORGANIC));
  EXPECT_FALSE(made.reports[0]->damage.has_value());
  u.update(Status::Poison, same.done());
  world.settle();
  EXPECT_EQ(same.calls, 1);
  EXPECT_FALSE(same.reported()) << "made in this same action";
  // This is what starts a new turn for an ordinary unit. Without it the next update would be
  // passed over like the one before.
  u.state().battleStats.totalActions += 1;
  u.update(Status::Poison, next.done());
  // Asked for before the previous update has settled and under the same stamp: the first call
  // takes the report, and this one completes with nothing.
  u.update(Status::Poison, again.done());
  world.settle();
  EXPECT_TRUE(next.reported());
  EXPECT_EQ(again.calls, 1);
  EXPECT_FALSE(again.reported());
}

// Burn can be made again while held, where Sleep would be refused as a dupe. Each make reports,
// even within one turn stamp.
TEST_F(StatusTest, UnitStatusARepeatingStatusReportsAtEachMakeWithItsDefaultsBack) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  Heard first, second;
  ASSERT_TRUE(u.make(Status::Burn, first.done()));
  world.settle();
  // Lowered from 2 to 1 so that the final check can tell a rewritten default from a record that
  // was merely left alone.
  u.state().statusEffects.find(Status::Burn)->at("duration") = 1;
  ASSERT_TRUE(u.make(Status::Burn, second.done()));
  world.settle();
  EXPECT_TRUE(first.reported());
  EXPECT_TRUE(second.reported());
  EXPECT_EQ(second.reports[0]->damage, 100);
  EXPECT_EQ((*u.getData(Status::Burn))["duration"], 2);
}

// For a unit with the Object status the turn stamp is the battle wave, so any number of actions
// within one wave yields no further report.
TEST_F(StatusTest, UnitStatusObjectsStampByWave) {
  UnitWorld world({"."});
  Character& crate = world.build(token(kObjectId));
  give(crate, Status::Object);
  Heard made, sameWave, nextWave;
  ASSERT_TRUE(crate.make(Status::SelfRepair, made.done()));
  world.settle();
  EXPECT_EQ(made.reports[0]->healing, 25);
  EXPECT_EQ(made.reports[0]->hKind, std::string(K::SERIOUS));
  crate.state().battleStats.totalActions += 3;
  crate.update(Status::SelfRepair, sameWave.done());
  // The wave changes between two updates that have not settled. That sameWave stays without a
  // report shows the stamp is compared when update is called, not when its display ends.
  world.mission.battleWave += 1;
  crate.update(Status::SelfRepair, nextWave.done());
  world.settle();
  EXPECT_FALSE(sameWave.reported());
  EXPECT_TRUE(nextWave.reported());
}

// Requirements are checked again at update, not just at make. When they no longer hold, the status
// is removed and the completion runs once with no report.
TEST_F(StatusTest, UnitStatusUpdateEndsAStatusWhoseRequirementsBroke) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  ASSERT_TRUE(u.make(Status::Regenerate));
  world.settle();
  // Curse arrives after Regenerate is in place, so it is the update that has to notice the
  // conflict.
  give(u, Status::Curse);
  // A new stamp is needed, or the missing report could be explained by the turn having been
  // counted already.
  u.state().battleStats.totalActions += 1;
  Heard cursed;
  u.update(Status::Regenerate, cursed.done());
  world.settle();
  EXPECT_EQ(cursed.calls, 1);
  EXPECT_FALSE(cursed.reported());
  EXPECT_FALSE(u.is(Status::Regenerate));

  ASSERT_TRUE(u.make(Status::Zombie));
  give(u, Status::Object);
  world.mission.battleWave += 1;  // an object's stamp is the wave
  Heard object;
  u.update(Status::Zombie, object.done());
  world.settle();
  EXPECT_FALSE(object.reported());
  EXPECT_FALSE(u.is(Status::Zombie)) << "organic no more";
}

// One row of the wear-out table. The duration is kept as Json because false, a number and not
// given are three different inputs to make.
struct WearCase {
  const char* name;
  platform::Json duration;  // null: not given
  bool ownAction;           // made during the unit's own action
  int passesKept;           // end-of-turn passes it survives; -1 for never worn out
};

void PrintTo(const WearCase& c, std::ostream* os) { *os << c.name; }

class UnitStatusWearOut : public StatusTest, public ::testing::WithParamInterface<WearCase> {};

TEST_P(UnitStatusWearOut, EndsAtTheEndOfTheRightTurn) {
  const WearCase& c = GetParam();
  UnitWorld world({"."});
  Character& u = world.build(organic());
  platform::Json options = platform::Json::object();
  // A null is left out rather than passed on, so that make sees a missing key and not a key with a
  // null value.
  if (!c.duration.is_null()) options["duration"] = c.duration;
  // Raised before the make, so the status is stamped with an action the unit itself has taken.
  if (c.ownAction) u.state().battleStats.totalActions += 1;
  ASSERT_TRUE(u.make(Status::Focused, options));
  world.settle();
  // Another unit's action gives it before the unit's own next turn; either way the unit's own
  // end-of-turn pass is the next thing that counts it.
  int kept = 0;
  // The cap of 6 has to stay above the longest finite duration in the table, now 3. A status still
  // held after six passes is taken as never ending.
  for (; kept < 6 && u.is(Status::Focused); ++kept) u.wearOutStatuses();
  world.settle();
  // The loop also counts the pass that ended the status, hence the minus one. With duration 3 the
  // third pass removes it, kept is 3 and it survived 2.
  const int survived = u.is(Status::Focused) ? -1 : kept - 1;
  EXPECT_EQ(survived, c.passesKept);
}

// Durations 0 and 1 both end at the first pass, whoever's action made the status. A duration of 3
// lasts through two passes and goes at the third.
const WearCase kWearCases[] = {
    {"FalseNeverEnds", false, false, -1},
    {"AbsentNeverEnds", nullptr, true, -1},
    {"ZeroOwnAction", 0, true, 0},
    {"ZeroOtherAction", 0, false, 0},
    {"OneOwnActionEndsWithThatTurn", 1, true, 0},
    {"OneOtherActionLastsThroughTheNextTurn", 1, false, 0},
    {"Three", 3, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Durations, UnitStatusWearOut, ::testing::ValuesIn(kWearCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(StatusTest, UnitStatusAKnockedOutUnitsStatusesDoNotWearOut) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  ASSERT_TRUE(u.make(Status::Stun));
  // Enough damage to knock the unit out, as in the KnockedOut refusal row. The status is made
  // before this, since a knocked-out unit refuses new ones.
  u.dealDamage(1000, 1, K::NORMAL);
  u.wearOutStatuses();
  world.settle();
  EXPECT_TRUE(u.is(Status::Stun));
}

// Burn lasts 2, one more on a fire-weak unit, but 1 in rain with or without the weakness. Psychic
// weakness lengthens Hate from 1 to 2 and halves its defence factor from 0.8 to 0.4. Inherent Hate
// and Hallucinate skip their adjustment, while inherent Fear still gets 2.
TEST_F(StatusTest, UnitStatusSetupRules) {
  struct Row {
    const char* name;
    std::vector<Status> has;
    int weather;
    Status status;
    bool inherent;
    double duration;
    // Left empty where the row makes no claim about the factor; the check is then skipped, not
    // turned into a check for absence.
    std::optional<double> defenseFactor;
  };
  const Row rows[] = {
      {"BurnPlain", {}, 0, Status::Burn, false, 2, {}},
      {"BurnFireWeakDry", {Status::FireWeak}, 0, Status::Burn, false, 3, {}},
      {"BurnFireWeakRain", {Status::FireWeak}, C::ENVIRONMENT::RAIN, Status::Burn, false, 1, {}},
      {"BurnRain", {}, C::ENVIRONMENT::RAIN, Status::Burn, false, 1, {}},
      {"HatePsychicWeak", {Status::PsychicWeak}, 0, Status::Hate, false, 2, 0.4},
      {"HatePsychicWeakInherent", {Status::PsychicWeak}, 0, Status::Hate, true, 1, 0.8},
      {"HallucinatePsychicWeak", {Status::PsychicWeak}, 0, Status::Hallucinate, false, 2, {}},
      {"HallucinateInherent", {Status::PsychicWeak}, 0, Status::Hallucinate, true, 1, {}},
      {"FearPsychicWeakEvenInherent", {Status::PsychicWeak}, 0, Status::Fear, true, 2, {}},
      {"ConfusePlain", {}, 0, Status::Confuse, false, 1, {}},
  };
  for (const Row& r : rows) {
    // All rows share one test, so this puts the row's name into any failure message.
    SCOPED_TRACE(r.name);
    UnitWorld world({"."});
    // Weather and weaknesses have to be in place before the make, because the duration is worked
    // out from them then.
    world.mission.battleWeather.weather = r.weather;
    Character& u = world.build(organic());
    for (Status s : r.has) give(u, s);
    ASSERT_TRUE(u.make(r.status, r.inherent ? platform::Json{{"inherent", true}}
                                            : platform::Json::object()));
    world.settle();
    const auto& rec = *u.getData(r.status);
    EXPECT_EQ(rec["duration"], r.duration);
    if (r.defenseFactor) {
      EXPECT_DOUBLE_EQ(rec["defenseFactor"].get<double>(), *r.defenseFactor);
    }
  }
}

// A unit without the matching weakness still gets a report, but with neither ratio nor kind.
// ExtremesWeak counts for Cold just as IceWeak does, and IceWeak does nothing for Hot.
TEST_F(StatusTest, UnitStatusColdAndHotHurtOnlyWeakUnits) {
  struct Row {
    Status status;
    std::optional<Status> weakness;
    std::optional<double> ratio;
    std::optional<std::string> kind;
  };
  const Row rows[] = {
      {Status::Cold, std::nullopt, std::nullopt, std::nullopt},
      {Status::Cold, Status::IceWeak, 0.1, std::string(K::ICE)},
      {Status::Cold, Status::ExtremesWeak, 0.1, std::string(K::ICE)},
      {Status::Hot, Status::IceWeak, std::nullopt, std::nullopt},
      {Status::Hot, Status::FireWeak, 0.1, std::string(K::FIRE)},
  };
  for (const Row& r : rows) {
    UnitWorld world({"."});
    Character& u = world.build(organic());
    if (r.weakness) give(u, *r.weakness);
    Heard heard;
    ASSERT_TRUE(u.make(r.status, heard.done()));
    world.settle();
    ASSERT_TRUE(heard.reported());
    // Both sides are optional, so an empty value in the row requires the report's field to be
    // empty too.
    EXPECT_EQ(heard.reports[0]->damageRatio, r.ratio);
    EXPECT_EQ(heard.reports[0]->dKind, r.kind);
  }
}

TEST_F(StatusTest, UnitStatusIntoxicateMakesAnOrganicWeakUnitDizzyBeforeItCompletes) {
  UnitWorld world({"."});
  Character& weak = world.build(organic());
  Character& plain = world.build(organic());
  give(weak, Status::OrganicWeak);
  bool dizzyWhenDone = false;
  // Dizzy is looked up inside the callback, since a check after settle could not tell whether it
  // came before or after the completion.
  ASSERT_TRUE(weak.make(Status::Intoxicate, [&](const std::optional<StatusChange>&) {
    dizzyWhenDone = weak.is(Status::Dizzy);
  }));
  ASSERT_TRUE(plain.make(Status::Intoxicate));
  EXPECT_FALSE(weak.is(Status::Dizzy)) << "after the text";
  world.settle();
  EXPECT_TRUE(dizzyWhenDone);
  EXPECT_EQ((*weak.getData(Status::Dizzy))["duration"], 1);
  EXPECT_FALSE(plain.is(Status::Dizzy));
  Character& inherent = world.build(organic());
  give(inherent, Status::OrganicWeak);
  // The weakness is the same as before, but an inherent Intoxicate skips the step that adds Dizzy.
  ASSERT_TRUE(inherent.make(Status::Intoxicate, {{"inherent", true}}));
  world.settle();
  EXPECT_FALSE(inherent.is(Status::Dizzy));
}

// Each turn is an update, which shows the turns left, followed by an end-of-turn pass, which takes
// one off. The shown counts are 3, 2, 1; the third pass removes Delay, and its end makes
// ExtraDamage, which does its harm at the following update.
TEST_F(StatusTest, UnitStatusDelayCountsDownThenItsExtraDamageHitsAtTheNextPass) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  ASSERT_TRUE(u.make(Status::Delay));
  world.settle();
  std::vector<std::string> counted;
  for (int turn = 1; turn <= 3; ++turn) {
    u.state().battleStats.totalActions += 1;
    // Cleared just before the update, so that texts from the make or from the previous wear-out
    // pass do not get into the counted list.
    world.presenter.calls.clear();
    u.update(Status::Delay);
    world.settle();
    for (const auto& call : world.presenter.calls) counted.push_back(call);
    // Checked after the update and before the pass, so even on turn 3 the damage status must not
    // exist yet.
    EXPECT_FALSE(u.is(Status::ExtraDamage)) << turn;
    u.wearOutStatuses();
    world.settle();
  }
  EXPECT_EQ(counted, (std::vector<std::string>{"displayMessage 1 3 yellowDark",
                                               "displayMessage 1 2 yellowDark",
                                               "displayMessage 1 1 yellowDark"}));
  EXPECT_FALSE(u.is(Status::Delay));
  ASSERT_TRUE(u.is(Status::ExtraDamage));
  EXPECT_EQ((*u.getData(Status::ExtraDamage))["damageRatio"], 0.5);
  // ExtraDamage was made under the current stamp, so its update reports nothing until the count
  // moves on.
  u.state().battleStats.totalActions += 1;
  Heard hit;
  u.update(Status::ExtraDamage, hit.done());
  world.settle();
  ASSERT_TRUE(hit.reported());
  // The ratio of 0.5 is applied to 100 hit points, giving 50.
  EXPECT_EQ(hit.reports[0]->damage, 50);
  EXPECT_EQ(hit.reports[0]->dKind, std::string(K::NORMAL));
  u.wearOutStatuses();
  world.settle();
  EXPECT_FALSE(u.is(Status::ExtraDamage));
}

TEST_F(StatusTest, UnitStatusDelayEndCompletesAfterItsLastMake) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  // The effects are a list of objects with one status name each, mapped to that status's options.
  // The lower-case name is accepted as well.
  platform::Json effects = platform::Json::array();
  effects.push_back({{"sleep", {{"duration", 2}}}});
  effects.push_back({{"Burn", platform::Json::object()}});
  ASSERT_TRUE(u.make(Status::Delay, {{"effects", effects}}));
  world.settle();
  bool bothWhenDone = false;
  // Removing Delay runs its end, which makes the listed statuses. The completion has to wait for
  // the last of them, so both are checked from inside it.
  u.remove(Status::Delay, [&] { bothWhenDone = u.is(Status::Sleep) && u.is(Status::Burn); });
  world.settle();
  EXPECT_TRUE(bothWhenDone);
  // The listed option reached the make: 2 is stored rather than Sleep's default of 3.
  EXPECT_EQ((*u.getData(Status::Sleep))["duration"], 2);
}

// The wait goes down at update, once per stamp. With a wait of 1, the update in the same action
// changes nothing, and the one after the count moves makes shouldEscape true.
TEST_F(StatusTest, UnitStatusEscapeCountsItsWaitAtEachUpdate) {
  UnitWorld world({"."});
  Character& decoy = world.build(organic());
  ASSERT_TRUE(decoy.make(Status::Escape, {{"wait", 1}}));
  world.settle();
  EXPECT_FALSE(decoy.shouldEscape());
  decoy.update(Status::Escape);
  EXPECT_FALSE(decoy.shouldEscape()) << "same stamp: not counted";
  decoy.state().battleStats.totalActions += 1;
  decoy.update(Status::Escape);
  world.settle();
  EXPECT_TRUE(decoy.shouldEscape());
  Character& berserk = world.build(organic());
  // Berserk refuses both ways of leaving the field.
  give(berserk, Status::Berserk);
  EXPECT_FALSE(berserk.make(Status::Retire));
  EXPECT_FALSE(berserk.make(Status::Escape));
  world.settle();
}

// Removing a held status completes after its end text. Removing one that is not held has nothing
// to show and completes before remove returns, which is why the last check needs no settle.
TEST_F(StatusTest, UnitStatusRemoveRunsTheEndAndCompletesOnce) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  ASSERT_TRUE(u.make(Status::Sleep));
  world.settle();
  world.presenter.calls.clear();
  Heard removed, absent;
  u.remove(Status::Sleep, removed.plain());
  EXPECT_EQ(removed.calls, 0) << "after the end text";
  world.settle();
  EXPECT_EQ(removed.calls, 1);
  EXPECT_EQ(world.presenter.calls, (std::vector<std::string>{"displayMessage 1 Awake green"}));
  u.remove(Status::Sleep, absent.plain());
  EXPECT_EQ(absent.calls, 1);
}

// An inherent make shows nothing and therefore completes inside the call itself, with no settle.
// The status is still displayed at its next update.
TEST_F(StatusTest, UnitStatusInherentSkipsTheStartButNotTheUpdate) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  Heard made;
  ASSERT_TRUE(u.make(Status::IronMind, {{"inherent", true}, {"duration", false}}, made.done()));
  EXPECT_EQ(made.calls, 1) << "nothing to show: done at once";
  EXPECT_TRUE(world.presenter.calls.empty());
  u.state().battleStats.totalActions += 1;
  u.update(Status::IronMind);
  world.settle();
  EXPECT_TRUE(contains(world.presenter.calls, "displayMessage 1 Iron Mind green"));
}

// The whole list of calls is compared, so an extra, missing or reordered cue fails the row. Blind
// loses its defence text when the unit also has SonarVision and IgnoreObstacles, and Fear gains a
// second text on a psychic-weak unit.
TEST_F(StatusTest, UnitStatusStartRenderingsShowTheirCues) {
  struct Row {
    Status status;
    std::vector<Status> has;
    std::vector<std::string> calls;
  };
  // Looked up rather than written out, so the Fear row follows the colour that the damage kind is
  // given.
  const std::string psychic(C::DAMAGE::COLORS(K::PSYCHIC));
  const Row rows[] = {
      {Status::Prone, {}, {"displayIcon 1 notmove red", "displayMessage 1 Prone red",
                          "displayMessage 1 DEFENSE\n-20% red"}},
      {Status::Blind, {}, {"displayIcon 1 boost-blind-white purpleDark",
                          "displayMessage 1 Blind purpleDark",
                          "displayMessage 1 DEFENSE\n-25% red"}},
      {Status::Blind, {Status::SonarVision, Status::IgnoreObstacles},
       {"displayIcon 1 boost-blind-white purpleDark", "displayMessage 1 Blind purpleDark"}},
      {Status::Fear, {Status::PsychicWeak},
       {"displayMessage 1 Fear " + psychic, "displayMessage 1 Psychic Weak " + psychic}},
      {Status::Hide, {}, {"setLook 1 hidden"}},
      {Status::Cold, {}, {"displayMessage 1 Frostbite cyan", "displayMessage 1 SPEED\n-20% cyan"}},
  };
  for (const Row& r : rows) {
    UnitWorld world({"."});
    Character& u = world.build(organic());
    for (Status s : r.has) give(u, s);
    ASSERT_TRUE(u.make(r.status));
    world.settle();
    EXPECT_EQ(world.presenter.calls, r.calls) << battle::statusName(r.status);
  }
}

TEST_F(StatusTest, UnitStatusTheRecordIsReadAfreshWhenTheRenderingEnds) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  Heard heard;
  ASSERT_TRUE(u.make(Status::Curse, heard.done()));
  // Removed while the start text is still pending. The completion still runs, but it finds no
  // record at that point and so reports nothing.
  u.remove(Status::Curse);
  world.settle();
  EXPECT_EQ(heard.calls, 1);
  EXPECT_FALSE(heard.reported()) << "gone before the text ended";
}

TEST_F(StatusTest, UnitStatusResetGivesTheInnateStatusesBack) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  // Human is also given to the unit below, while Flying comes from this list alone. Its presence
  // after the reset shows that the innate statuses were really made again.
  world.skills.innate[u.getId()] = {Status::Human, Status::Flying};
  ASSERT_TRUE(u.make(Status::Sleep));
  give(u, Status::Human, {{"inherent", true}});
  world.settle();
  Heard reset;
  u.resetStatusEffects(reset.plain());
  world.settle();
  EXPECT_EQ(reset.calls, 1);
  EXPECT_FALSE(u.is(Status::Sleep));
  EXPECT_TRUE(u.is(Status::Human));
  EXPECT_TRUE(u.is(Status::Flying));
  EXPECT_EQ(world.skills.runs, 1);
}

TEST_F(StatusTest, UnitStatusSpecStatusesAreMadeInCatalogueOrderAfterDrawing) {
  UnitWorld world({"."});
  // Names sort Illusion before Sleep; the catalogue makes Sleep first, so both hold.
  Character& copy = world.build(token(kMonsterId, [](TokenSpec& s) {
    // Illusion refuses later statuses, so making these in name order would lose Sleep. Sleeep
    // matches no status, and the entries around it are still made.
    s.statusEffects = {{"Illusion", platform::Json::object()},
                       {"Sleep", {{"duration", 1}}},
                       {"Escape", {{"wait", 1}}},
                       {"Flying", {{"duration", false}}},
                       {"Sleeep", platform::Json::object()}};
  }));
  // Building the unit does not apply the statuses of its spec; makeSpecStatuses has to be called
  // for that.
  EXPECT_FALSE(copy.is(Status::Sleep)) << "made when drawn";
  Heard drawn;
  copy.makeSpecStatuses(drawn.plain());
  world.settle();
  EXPECT_EQ(drawn.calls, 1);
  for (Status s : {Status::Sleep, Status::Escape, Status::Flying, Status::Illusion}) {
    EXPECT_TRUE(copy.is(s)) << battle::statusName(s);
  }
  EXPECT_EQ((*copy.getData(Status::Sleep))["duration"], 1);
}

}  // namespace
}  // namespace vostrel::testing
