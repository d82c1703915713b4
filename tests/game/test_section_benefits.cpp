// What each agency section shows of its rank: the rank box's text, "RANK: MAX" at the top, and
// the benefit lines of its drawer, filled from the section's rank (and The Shed's storage).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/agency.hpp"
#include "overlays/agency/section_benefits.hpp"

namespace vostrel::overlays {
namespace {

// Sets the rank of the named section and leaves the others at their defaults; an unknown name such
// as "nowhere" changes nothing. The string_view makes == compare the characters, where two char
// pointers would compare addresses.
AgencyRecord ranked(const char* section, int rank) {
  AgencyRecord agency;
  if (std::string_view(section) == "allies") agency.allies = rank;
  if (std::string_view(section) == "garage") agency.garage = rank;
  if (std::string_view(section) == "lounge") agency.lounge = rank;
  if (std::string_view(section) == "radar") agency.radar = rank;
  if (std::string_view(section) == "shed") agency.shed = rank;
  if (std::string_view(section) == "trainer") agency.trainer = rank;
  return agency;
}

// In the lounge cases the sync is half the rank, rounded down: 3 gives 1% and 100 gives 50%. Peps
// last an hour plus ten minutes for each rank above the first, so rank 100 gives 60 + 990 minutes,
// or 17:30:00. The trainer's bonus is one less than its rank.
TEST(SectionRankUpBenefits, EachSectionsLinesFollowItsRank) {
  struct Case {
    const char* section;
    int rank;
    std::optional<std::string> first;
    std::optional<std::string> second;
  };
  const Case cases[] = {
      {"allies", 1, "Can maintain 1 Alliances", std::nullopt},
      {"allies", 4, "Can maintain 4 Alliances", std::nullopt},
      {"garage", 1, "Crafting costs discounted by 0%",
       "Crafting certain items require a minimum Workshop Rank"},
      {"garage", 4, "Crafting costs discounted by 2%",
       "Crafting certain items require a minimum Workshop Rank"},
      {"lounge", 1, "Team Sync starts at 0%", "Peps last 1:00:00"},
      {"lounge", 2, "Team Sync starts at 1%", "Peps last 1:10:00"},
      {"lounge", 3, "Team Sync starts at 1%", "Peps last 1:20:00"},
      {"lounge", 100, "Team Sync starts at 50%", "Peps last 17:30:00"},
      {"radar", 1, "Agency Income up by +1%", "Radar V-Wave frequency 10 vHz"},
      {"radar", 13, "Agency Income up by +13%", "Radar V-Wave frequency 130 vHz"},
      {"trainer", 1, "XP bonus +0%", std::nullopt},
      {"trainer", 7, "XP bonus +6%", std::nullopt},
      {"nowhere", 3, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const SectionBenefitLines lines = sectionBenefits(c.section, ranked(c.section, c.rank));
    // Comparing optionals keeps a missing line apart from an empty one: std::nullopt matches only
    // a line that is not there.
    EXPECT_EQ(lines.first, c.first) << c.section << " " << c.rank;
    EXPECT_EQ(lines.second, c.second) << c.section << " " << c.rank;
  }
}

TEST(SectionRankUpBenefits, TheShedsLineShowsItsStorageInThePlayersUnits) {
  struct Case {
    int rank;
    double used;
    bool metric;
    const char* line;
  };
  // `used` is in square feet, and the metric line shows a tenth of it: 53 becomes 5.3 m². Each
  // number is padded to five characters, hence the uneven gaps. The last case is a full shed, with
  // 120 used of rank 3's 12.0 m².
  for (const Case& c : {Case{1, 53, true, "Current Storage Area   5.3 /  10.0 m²"},
                        Case{1, 53, false, "Current Storage Area  53.0 / 100.0 ft²"},
                        Case{3, 120, true, "Current Storage Area  12.0 /  12.0 m²"}}) {
    const SectionBenefitLines lines =
        sectionBenefits("shed", ranked("shed", c.rank), {.used = c.used, .metric = c.metric});
    EXPECT_EQ(lines.first, c.line);
    EXPECT_EQ(lines.second, std::nullopt);
  }
}

TEST(SectionRankUpBenefits, TheRankTextNamesTheSectionsRankBelowTheTop) {
  // Taken from the model, so the cases stay at the edge if the top rank changes.
  const int top = Agency::maxAgencySectionRank();
  struct Case {
    const char* section;
    int rank;
    std::string text;
  };
  // Both sides of the edge: one below the top still shows its number, while the top and a rank
  // beyond it read "MAX".
  for (const Case& c : {Case{"lounge", 1, "RANK: 1"}, Case{"shed", top - 1, "RANK: " + std::to_string(top - 1)},
                        Case{"allies", top, "RANK: MAX"}, Case{"trainer", top + 1, "RANK: MAX"}}) {
    EXPECT_EQ(sectionRankText(c.section, ranked(c.section, c.rank), top), c.text) << c.section;
  }
}

}  // namespace
}  // namespace vostrel::overlays
