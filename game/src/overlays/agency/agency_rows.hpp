#pragma once
// The H.Q.'s four section rows as plain facts: what each shows, whether it is dimmed, and what
// a tap does (open the section, or explain the lock). Read from the agency record, the agency
// rank and whether the Shed is open; the overlay draws them.
#include <optional>
#include <string>
#include <vector>

#include "model/agency.hpp"

namespace vostrel::overlays {

inline constexpr const char* kAgencyAlliesName = "agencyAllies";
inline constexpr const char* kAgencyTrainerName = "agencyTrainer";
inline constexpr const char* kAgencyShedName = "agencyShed";
inline constexpr const char* kAgencyLoungeName = "agencyLounge";

inline constexpr const char* kShedVerminAlert =
    "There are Vermin in the Shed that need to be erradicated first!";
inline constexpr const char* kLoungeLockAlert =
    "You need an Agency rank of %(rank) or higher before the Lounge is available";

struct AgencyRowFacts {
  AgencyRecord agency{};
  int agencyRank = 0;
  bool shedOpen = false;  // the Shed's opening mission is cleared (or a developer's switch)
};

struct AgencyRow {
  std::string title;                       // looked up
  std::string subtitle;                    // looked up
  std::string rankText;                    // looked up and filled
  std::string icon;                        // of the class "icons"
  bool dimmed = false;                     // the label and the right-hand part at half opacity
  std::string opens;                       // the section's overlay, when the tap opens it
  std::optional<std::string> lockAlert{};  // looked up and filled; the tap shows it instead
};

// Slots 1 to 4: the Command Center, the Training Room, The Shed, the Agent Lounge.
std::vector<AgencyRow> agencyRows(const AgencyRowFacts& facts);

}  // namespace vostrel::overlays
