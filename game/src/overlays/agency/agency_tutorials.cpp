/*
 * Decides whether a tutorial starts and with which lines, and holds no state: the caller passes in
 * the facts, the opening's mark and the once-only store. startAgencyTutorial asks applies first,
 * then spends the flag from flagOf, and takes the words from linesOf only when both agree.
 */
#include "overlays/agency/agency_tutorials.hpp"

#include "core/defines_progress.hpp"

namespace vostrel::overlays {
namespace {

constexpr int kRankUpAfterRank = 3;  // the starting agency rank: one for each counted section
constexpr const char* kLoungeFlag = "agency:top:04";
constexpr const char* kShedOpenFlag = "agency:rankup:02";
constexpr const char* kRankUpFlag = "agency:rankup:04";
constexpr const char* kIntroductionFlag = "agency:top:01";
constexpr const char* kHomeStoryFlag = "menu:story:01";

bool applies(AgencyTutorial tutorial, const AgencyTutorialFacts& facts) {
  switch (tutorial) {
    case AgencyTutorial::Lounge:
      // Reaching the lock is enough here, while RankUp needs a rank beyond its number.
      return facts.agencyRank >= C::AGENCY::LOCKS::LOUNGE;
    case AgencyTutorial::ShedOpen:
      return facts.shedOpen;
    case AgencyTutorial::RankUp:
      return facts.agencyRank > kRankUpAfterRank;
    case AgencyTutorial::Introduction:
      return true;
  }
  // The four cases all return above; a value outside the enum ends here and starts nothing.
  return false;
}

const char* flagOf(AgencyTutorial tutorial) {
  switch (tutorial) {
    case AgencyTutorial::Lounge:
      return kLoungeFlag;
    case AgencyTutorial::ShedOpen:
      return kShedOpenFlag;
    case AgencyTutorial::RankUp:
      return kRankUpFlag;
    case AgencyTutorial::Introduction:
      return kIntroductionFlag;
  }
  return kIntroductionFlag;
}

std::vector<std::string> linesOf(AgencyTutorial tutorial, const AgencyTutorialFacts& facts) {
  switch (tutorial) {
    case AgencyTutorial::Lounge:
      return {"agencyTop:60", "agencyTop:70"};
    case AgencyTutorial::ShedOpen:
      return {"agencyTop:80", "agencyTop:90", "agencyTop:100"};
    case AgencyTutorial::RankUp:
      // A Shed already past rank 1 gets 150 and 160 in place of 110; both versions end with 130
      // and 140.
      if (facts.shedRank > 1)
        return {"agencyTop:150", "agencyTop:160", "agencyTop:130", "agencyTop:140"};
      return {"agencyTop:110", "agencyTop:130", "agencyTop:140"};
    case AgencyTutorial::Introduction:
      return {"agencyTop:190", "agencyTop:200", "agencyTop:210", "agencyTop:220"};
  }
  return {};
}

}  // namespace

// At agency rank 3, for example, RankUp fails in applies and doOnce is not called, so the flag is
// still unused when rank 4 comes.
std::optional<std::vector<std::string>> startAgencyTutorial(AgencyTutorial tutorial,
                                                            const AgencyTutorialFacts& facts,
                                                            bool alreadyStarted,
                                                            const DoOnce& doOnce) {
  // The order matters: a skipped or inapplicable check must not use its flag up.
  if (alreadyStarted || !applies(tutorial, facts) || !doOnce(flagOf(tutorial))) return std::nullopt;
  // The answer is ignored, as the introduction goes ahead even if the home story's flag was
  // already used.
  if (tutorial == AgencyTutorial::Introduction) doOnce(kHomeStoryFlag);
  return linesOf(tutorial, facts);
}

}  // namespace vostrel::overlays
