#pragma once
// The constant groups of the player's progress: agency ranks, challenges, timed events, levels,
// the missions whose clearing opens features, and the stores' purchase error codes. The data
// names these members only; the values are ours and fit the shipped tables (levels 1 to 100,
// 100 agency ranks).
#include <string_view>

namespace vostrel::C {

namespace AGENCY {
// The highest section rank: a raise from rank r costs agencyRank[r + 1], which the shipped
// table holds up to rank 100.
inline constexpr int MAX = 100;
// Agency ranks (trainer + shed + allies, from 3 at the start) at which sections open.
namespace LOCKS {
inline constexpr int ALLIES = 5;
inline constexpr int LOUNGE = 10;
}  // namespace LOCKS
}  // namespace AGENCY

namespace CHALLENGE::TYPES {
inline constexpr int DAILY = 1;
inline constexpr int WEEKLY = 2;
}  // namespace CHALLENGE::TYPES

namespace EVENTS::KINDS {
inline constexpr int GUEST = 1;
}  // namespace EVENTS::KINDS

namespace LEVELS {
inline constexpr int MAX = 100;  // the level tables cover 1 to 100
}  // namespace LEVELS

// Mission ids ("sid"s of the mission catalogue) whose clearing the game tests; the OPEN_ ones
// unlock a feature. The first tutorial is the mission the intro scene starts.
namespace MISSIONS {
inline constexpr std::string_view TUTORIAL_1 = "story.main.1-1";
inline constexpr std::string_view OPEN_SHED = "story.main.1-3";
inline constexpr std::string_view OPEN_SHOP = "story.main.1-4";
inline constexpr std::string_view OPEN_EARNING = "story.main.1-5";
inline constexpr std::string_view OPEN_RADAR = "story.main.2-1";
inline constexpr std::string_view ASTRID_1 = "story.arcs.astrid.1";
inline constexpr std::string_view GOICCI_1 = "story.arcs.goicci.1";
inline constexpr std::string_view ADAM_2_1 = "story.arcs.adam.2-1";
}  // namespace MISSIONS

// The error types the store libraries report for a purchase the player cancelled: the Google
// billing helper's "user cancelled" response, and the Amazon store's failed-request status,
// which is all it reports for a cancel.
namespace PURCHASE {
namespace GOOGLE_ERROR {
inline constexpr std::string_view CANCELLED = "-1005";
}  // namespace GOOGLE_ERROR
namespace KINDLE_ERROR {
inline constexpr std::string_view CANCELLED = "FAILED";
}  // namespace KINDLE_ERROR
}  // namespace PURCHASE

}  // namespace vostrel::C
