#pragma once
// The colour tables that grade a battle background for night and dusk: sixteen coefficients
// of the colour-polynomial filter each (red k0..k3, green, blue, alpha), a channel x in 0..1
// becoming k0 + k1 x + k2 x² + k3 x³. Units read the night table too: at night a unit's
// image takes the row of the mission's background.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

using Grade = std::array<double, 16>;

inline constexpr int kNightTableRows = 25;  // background ids 1..25

// The night row of a background id; ids the table lacks take row 1.
const Grade& nightRow(int backgroundId);

inline constexpr std::string_view kDuskMorning = "morning";
inline constexpr std::string_view kDuskEvening = "evening";

// The dusk entry for an id (one row serves every id) by its key: "evening", else "morning",
// also for a key naming no entry.
const Grade& duskEntry(int backgroundId, std::string_view key);

// What the back image is graded with: nothing by day without dusk; else the night row,
// averaged coefficient by coefficient with the dusk entry when a dusk key is set (by day as
// well as at night). A dusk key is a text; a dusk given as any other true value is an empty
// key, which names no entry.
std::optional<Grade> backgroundGrade(int backgroundId, bool dark, const std::optional<std::string>& dusk);

}  // namespace vostrel
