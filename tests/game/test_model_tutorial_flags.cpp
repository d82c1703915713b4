// The tutorial flags: first reads, changes and the unsent set, the one-time explanations with
// their analytics event and achievement, and how the server's flags and the unsent ones meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tutorial_flags.hpp"
#include "services/analytics.hpp"

namespace vostrel {
namespace {

using platform::Json;

// Keeps each unlocked name in call order, so a test can tell one unlock from two, not merely that
// an unlock took place.
class RecordingRule : public TutorialAchievementRule {
 public:
  void unlockTutorialAchievement(const std::string& name) override { unlocked.push_back(name); }
  std::vector<std::string> unlocked;
};

class TutorialFlagsTest : public ::testing::Test {
 protected:
  // The rule goes in by address, so it has to live as long as flags may call it. Members are
  // destroyed in reverse order of declaration, so flags goes before rule.
  TutorialFlagsTest() { flags.setAchievementRule(&rule); }

  // Stands ahead of flags because members are built in declaration order and flags takes this one
  // in its initializer.
  dorvex::RecordingAnalytics analytics;
  RecordingRule rule;
  TutorialFlags flags{analytics};
};

struct ReadCase {
  const char* name;
  Json stored;  // null: never read
  bool fallback;
  bool read;
  Json storedAfter;
};

// A first read stores its fallback as the flag's value, not as a change to send.
TEST_F(TutorialFlagsTest, AFirstReadStoresItsFallbackAndSendsNothing) {
  const std::vector<ReadCase> cases = {
      {"unset, no fallback given", nullptr, true, true, true},
      {"unset, fallback false", nullptr, false, false, false},
      {"set true", true, false, true, true},
      {"set false", false, true, false, false},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own object, since a first read leaves a value behind that would decide
    // the next row.
    TutorialFlags fresh{analytics};
    // A null row skips the load altogether, so the flag is absent rather than present with a null
    // value.
    if (!c.stored.is_null()) fresh.replaceFrom({{"menu:mail:01", c.stored}});
    EXPECT_EQ(fresh.getTutorial("menu:mail:01", c.fallback), c.read);
    EXPECT_EQ(fresh.flags().at("menu:mail:01"), c.storedAfter);
    // Neither way of getting a value here, loading it or falling back on a first read, leaves
    // something to send.
    EXPECT_EQ(fresh.unsent(), Json::object());
  }
}

TEST_F(TutorialFlagsTest, AChangedValueBecomesAnUnsentChangeAndTheSameValueDoesNot) {
  flags.replaceFrom({{"rules:attack:01", true}});
  // The loaded value is already true, so this write is no change and the unsent set stays empty.
  flags.setTutorial("rules:attack:01", true);
  EXPECT_EQ(flags.unsent(), Json::object());
  // This flag has no value yet, so even false counts as a change and is listed as unsent.
  flags.setTutorial("rules:attack:02", false);
  flags.setTutorial("rules:attack:03", true);
  EXPECT_EQ(flags.unsent(), (Json{{"rules:attack:02", false}, {"rules:attack:03", true}}));
  // A stored false still asks for the explanation; a stored true ends it.
  EXPECT_TRUE(flags.needsTutorial("rules:attack:02"));
  EXPECT_FALSE(flags.needsTutorial("rules:attack:03"));
}

TEST_F(TutorialFlagsTest, AnExplanationShowsOnceLogsOnceAndUnlocksOnce) {
  EXPECT_TRUE(flags.needsTutorial("agency:rankup:03")) << "a name never seen";
  // Asking whether the explanation is needed must not mark it as seen, or the first doOnceTutorial
  // below would return false.
  EXPECT_FALSE(flags.isSet("agency:rankup:03"));
  EXPECT_TRUE(flags.doOnceTutorial("agency:rankup:03"));
  // Repeated calls return false, and the single-entry lists below show that they neither log nor
  // unlock again.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(flags.doOnceTutorial("agency:rankup:03"));
  EXPECT_TRUE(flags.isSet("agency:rankup:03"));
  EXPECT_EQ(analytics.names(), (std::vector<std::string>{"design:tutorial:agency:rankup:03"}));
  EXPECT_EQ(rule.unlocked, (std::vector<std::string>{"agency:rankup:03"}));
  EXPECT_EQ(flags.unsent(), (Json{{"agency:rankup:03", true}}));
}

TEST_F(TutorialFlagsTest, AFlagTheServerHasSeenIsNotExplainedAgain) {
  // The true comes from the server's set here, not from an earlier explanation, and doOnceTutorial
  // must treat both alike.
  flags.replaceFrom({{"menu:story:02", true}});
  EXPECT_FALSE(flags.doOnceTutorial("menu:story:02"));
  EXPECT_TRUE(analytics.names().empty());
  EXPECT_TRUE(rule.unlocked.empty());
}

// A flag set while a sync was under way is not in that sync's reply: the reply's flags must
// not make it read as unseen, or its explanation would show twice.
TEST_F(TutorialFlagsTest, TheServersFlagsLeaveAnUnsentFlagAsItIs) {
  flags.replaceFrom({{"intro:done", true}});
  EXPECT_TRUE(flags.doOnceTutorial("mission:hud:01"));
  // Turns a value the server holds as true into an unsent false, so the next reply contradicts it.
  flags.setTutorial("intro:done", false);
  // This reply leaves out one unsent flag, disagrees with another and brings a new one: the first
  // two keep their local values and the third is taken in.
  flags.replaceFrom({{"intro:done", true}, {"menu:shop:01", true}});
  EXPECT_FALSE(flags.doOnceTutorial("mission:hud:01"));
  EXPECT_EQ(flags.flags(),
            (Json{{"intro:done", false}, {"menu:shop:01", true}, {"mission:hud:01", true}}))
      << "the unsent values win";
  // Anything but a record counts as an empty set of server flags. The shop flag, known only from
  // the last reply, goes, while the two unsent flags stay.
  flags.replaceFrom("not a map");
  EXPECT_EQ(flags.flags(), (Json{{"intro:done", false}, {"mission:hud:01", true}}));
}

struct CommitCase {
  const char* name;
  Json record;
  Json after;
};

TEST_F(TutorialFlagsTest, CommittingWritesTheUnsentFlagsIntoARecordWithStats) {
  const std::vector<CommitCase> cases = {
      {"stats with flags",
       {{"stats", {{"tutorial", {{"intro:done", true}, {"menu:mail:01", false}}}}}},
       {{"stats", {{"tutorial", {{"intro:done", true}, {"menu:mail:01", true}}}}}}},
      {"stats without flags",
       {{"stats", {{"nextRouletteTime", 5}}}},
       {{"stats", {{"nextRouletteTime", 5}, {"tutorial", {{"menu:mail:01", true}}}}}}},
      {"no stats", {{"credits", {{"cash", 1}}}}, {{"credits", {{"cash", 1}}}}},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialFlags fresh{analytics};
    // Writing to an empty object makes this flag the one unsent change that commitInto has to
    // write.
    fresh.setTutorial("menu:mail:01", true);
    // commitInto edits the record in place, so it gets a copy and the table row stays as it was.
    Json record = c.record;
    fresh.commitInto(record);
    // Comparing whole records also shows what must be left alone: other flags, other stats, and a
    // record without stats, which gains none.
    EXPECT_EQ(record, c.after);
  }
}

}  // namespace
}  // namespace vostrel
