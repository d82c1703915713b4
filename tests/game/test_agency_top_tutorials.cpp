// The H.Q.'s tutorials: which may start and which flag each uses up, and on screen the run's
// location step taking the first opening, asked once per Game, and the introduction on a
// later opening.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agency_top_fixture.hpp"
#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "overlays/agency/agency_tutorials.hpp"
#include "overlays/agency/hq_location_check.hpp"

namespace vostrel::testing {
namespace {

using overlays::AgencyTutorial;
using overlays::startAgencyTutorial;
using Lines = std::vector<std::string>;

// Checks which narrations may start and when their flags are spent, first case by case on
// startAgencyTutorial with a flag store in memory, then on screen over several openings. A flag is
// used up only by a narration that starts, so one that was skipped waits for a later opening. The
// location step is apart from this: it is held to once per Game. Each reopening on screen needs
// the H.Q. closed with done() and settled first.
constexpr int kLounge = C::AGENCY::LOCKS::LOUNGE;

// A flag store that answers true once a flag.
struct Flags {
  std::set<std::string> used;
  std::vector<std::string> asked;
  // The returned function keeps a pointer to this object, so the Flags must outlive it. insert()
  // reports true only for a flag not yet in the set.
  overlays::DoOnce doOnce() {
    return [this](const std::string& flag) {
      asked.push_back(flag);
      return used.insert(flag).second;
    };
  }
};

struct TutorialCase {
  const char* name;
  AgencyTutorial tutorial;
  // Facts a case leaves out keep their defaults, which is how the closed Shed is written.
  overlays::AgencyTutorialFacts facts;
  // Whether another narration, or the location step, has already started in the same opening.
  bool started;
  std::optional<Lines> lines;  // none: it does not start
  std::vector<std::string> flagsUsed;
};

// The Shed's rank picks the opening lines of the rank-up: 110 at rank 1, 150 and 160 at rank 2,
// with 130 and 140 closing both. Agency rank 3 is the start, so it counts as no rank-up. The
// introduction is the one that uses up two flags.
const TutorialCase kCases[] = {
    {"lounge at its lock",
     AgencyTutorial::Lounge,
     {.agencyRank = kLounge},
     false,
     Lines{"agencyTop:60", "agencyTop:70"},
     {"agency:top:04"}},
    {"lounge below its lock",
     AgencyTutorial::Lounge,
     {.agencyRank = kLounge - 1},
     false,
     std::nullopt,
     {}},
    {"shed open",
     AgencyTutorial::ShedOpen,
     {.agencyRank = 3, .shedOpen = true},
     false,
     Lines{"agencyTop:80", "agencyTop:90", "agencyTop:100"},
     {"agency:rankup:02"}},
    {"shed still closed", AgencyTutorial::ShedOpen, {.agencyRank = 3}, false, std::nullopt, {}},
    {"shed open but a narration started",
     AgencyTutorial::ShedOpen,
     {.agencyRank = 3, .shedOpen = true},
     true,
     std::nullopt,
     {}},
    {"rank up at shed rank 1",
     AgencyTutorial::RankUp,
     {.agencyRank = 4, .shedRank = 1},
     false,
     Lines{"agencyTop:110", "agencyTop:130", "agencyTop:140"},
     {"agency:rankup:04"}},
    {"rank up at shed rank 2",
     AgencyTutorial::RankUp,
     {.agencyRank = 4, .shedRank = 2},
     false,
     Lines{"agencyTop:150", "agencyTop:160", "agencyTop:130", "agencyTop:140"},
     {"agency:rankup:04"}},
    {"rank up at the starting rank",
     AgencyTutorial::RankUp,
     {.agencyRank = 3, .shedRank = 1},
     false,
     std::nullopt,
     {}},
    {"introduction",
     AgencyTutorial::Introduction,
     {.agencyRank = 3},
     false,
     Lines{"agencyTop:190", "agencyTop:200", "agencyTop:210", "agencyTop:220"},
     {"agency:top:01", "menu:story:01"}},
    {"introduction after the location step",
     AgencyTutorial::Introduction,
     {.agencyRank = 3},
     true,
     std::nullopt,
     {}},
};

class AgencyTopTutorialTable : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(AgencyTopTutorialTable, StartsOnlyWhenAllowedAndUsesItsFlagOnlyThen) {
  const TutorialCase& c = GetParam();
  Flags flags;
  // Both sides are optional, so not starting is told apart from starting with no lines.
  EXPECT_EQ(startAgencyTutorial(c.tutorial, c.facts, c.started, flags.doOnce()), c.lines);
  // Both lists come out of a set and are therefore sorted, so the order in the table does not
  // matter. A case that does not start must leave the store empty.
  EXPECT_EQ(std::vector<std::string>(flags.used.begin(), flags.used.end()), [&] {
    std::set<std::string> sorted(c.flagsUsed.begin(), c.flagsUsed.end());
    return std::vector<std::string>(sorted.begin(), sorted.end());
  }());
  // Run once it does not come again.
  if (c.lines) {
    // Asked with nothing started before it, so only the used flag can hold it back.
    EXPECT_FALSE(startAgencyTutorial(c.tutorial, c.facts, false, flags.doOnce()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AgencyTopTutorialTable, ::testing::ValuesIn(kCases),
                         [](const auto& param) {
                           std::string name = param.param.name;
                           // Names must still differ after this, as GoogleTest does not accept the
                           // same name twice in a suite.
                           for (char& ch : name)
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

class AgencyTopTutorials : public AgencyTopFixture {
 protected:
  // The base fixture's constructor has already run, so this has the last word and the introduction
  // is open again.
  AgencyTopTutorials() { hq.setTutorial("agency:top:01", false); }

  // What the tutorials would tell, as the text table has it.
  static Lines localized(const Lines& keys) {
    Lines out;
    for (const std::string& key : keys) out.push_back(L(key));
    return out;
  }
};

TEST_F(AgencyTopTutorials, TheFirstOpeningWithoutALocationAsksForItAndTheOthersWait) {
  // 2 + 2 + 1 = 5 is above the starting 3 and below the Lounge's lock. With the Shed's mission
  // cleared below, the Shed, the rank-up and the introduction are all ready to be told.
  ranks(2, 2, 1);  // past the starting rank, the Shed at rank 2
  clearShedMission();
  open();
  EXPECT_TRUE(live().locationCheckWanted());
  EXPECT_EQ(tellAway(), Lines{overlays::kVerifyLocationLine});
  EXPECT_TRUE(shows(overlays::kGetLocationQuestion));
  answer(false);  // cancelled: the agency keeps no location
  EXPECT_FALSE(dialogOpen());
  // The location is still empty at the next opening, so it is the spent check that keeps the
  // question away there.
  EXPECT_TRUE(hq.getAgencyLocation().empty());
  for (const char* waiting :
       {"agency:rankup:02", "agency:rankup:04", "agency:top:01", "menu:story:01"}) {
    EXPECT_FALSE(hq.isTutorialDone(waiting)) << waiting << " waits for a later opening";
  }

  // The second opening in the run asks nothing; the narrations come one at a time.
  live().done();
  run(kSettledMs);
  open();
  EXPECT_FALSE(live().locationCheckWanted());
  EXPECT_EQ(tellAway(), localized({"agencyTop:80", "agencyTop:90", "agencyTop:100"}));
  EXPECT_TRUE(hq.isTutorialDone("agency:rankup:02"));
  EXPECT_FALSE(hq.isTutorialDone("agency:rankup:04")) << "skipped once a narration started";
  EXPECT_FALSE(hq.isTutorialDone("agency:top:01"));

  live().done();
  run(kSettledMs);
  open();
  // The Shed's flag is spent, so the rank-up has its turn, with the lines for Shed rank 2.
  EXPECT_EQ(tellAway(),
            localized({"agencyTop:150", "agencyTop:160", "agencyTop:130", "agencyTop:140"}));
  live().done();
  run(kSettledMs);
  open();
  // Only the introduction is left for the fourth opening.
  EXPECT_EQ(tellAway(),
            localized({"agencyTop:190", "agencyTop:200", "agencyTop:210", "agencyTop:220"}));
  EXPECT_TRUE(hq.isTutorialDone("menu:story:01")) << "the home map's H.Q. story is done with it";
}

TEST_F(AgencyTopTutorials, ARebootsNewGameAsksAgainWhileTheLocationIsEmpty) {
  // The call itself spends the check, so the same question on the next line gets the opposite
  // answer.
  EXPECT_TRUE(overlays::needsRadarTutorial(hq));
  EXPECT_FALSE(overlays::needsRadarTutorial(hq)) << "once a run";
  // The check is kept in the Game object, so a second one made from the same parts starts with it
  // unspent.
  Game rebooted{hqUses()};
  EXPECT_TRUE(overlays::needsRadarTutorial(rebooted));
}

TEST_F(AgencyTopTutorials, ALocatedAgencyIsNotAskedAndTheIntroductionRunsAtTheFirstOpening) {
  // Set before opening, so the location step does not start and leaves the introduction free to
  // run.
  locate({{"lat", 35.6}, {"lng", 139.6}, {"city", "Setagaya"}, {"code", "JP"}});
  open();
  EXPECT_FALSE(live().locationCheckWanted());
  EXPECT_EQ(tellAway(),
            localized({"agencyTop:190", "agencyTop:200", "agencyTop:210", "agencyTop:220"}));
  EXPECT_TRUE(hq.topAgencyCheckOncePerSession()) << "the run's check is spent all the same";
}

TEST_F(AgencyTopTutorials, AtTheLoungeLockItsNarrationAndTheLocationStepBothStart) {
  // 8 + 1 + 1 = 10, exactly the Lounge's lock and also above the starting rank, so the rank-up
  // would be due as well.
  ranks(kLounge - 2, 1, 1);
  open();
  // Checked before a line has been told: the flag is spent when the narration starts, not when it
  // ends.
  EXPECT_TRUE(hq.isTutorialDone("agency:top:04"));
  EXPECT_TRUE(live().locationCheckWanted());
  // The location step, started last, is told on top; its question comes before the Lounge's.
  EXPECT_EQ(tellAway(), Lines{overlays::kVerifyLocationLine});
  ASSERT_TRUE(shows(overlays::kGetLocationQuestion));
  answer(false);
  // Told only after the location question is answered, although the Lounge's narration started
  // first.
  EXPECT_EQ(tellAway(), localized({"agencyTop:60", "agencyTop:70"}));
  EXPECT_FALSE(hq.isTutorialDone("agency:rankup:04")) << "skipped once a narration started";
}

}  // namespace
}  // namespace vostrel::testing
