#pragma once
// What each agency section shows of its rank: the rank control's text and the one or two lines
// of the benefits drawer, all looked up and filled. Pure: read from the agency record and, for
// The Shed, its storage use and the player's units.
#include <optional>
#include <string>
#include <string_view>

#include "model/agency.hpp"

namespace vostrel::overlays {

inline constexpr const char* kMaxRankText = "RANK: MAX";

struct SectionBenefitLines {
  std::optional<std::string> first;
  std::optional<std::string> second;
};

// The Shed's storage line reads these besides the record.
struct ShedStorage {
  double used = 0;     // size units taken by every item, worn ones too
  bool metric = true;  // a size unit shown as a tenth of a square metre, else a square foot
};

// "RANK: %(lounge)d" and the like, filled with the section's rank; "RANK: MAX" at or above
// maxRank. An unknown section reads its rank as 1.
std::string sectionRankText(std::string_view section, const AgencyRecord& agency, int maxRank);

// The section's benefit lines at its present rank; none for an unknown section.
SectionBenefitLines sectionBenefits(std::string_view section, const AgencyRecord& agency,
                                    const ShedStorage& shed = {});

}  // namespace vostrel::overlays
