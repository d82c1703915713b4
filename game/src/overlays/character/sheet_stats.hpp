#pragma once
// The character sheet's twelve stats as texts: for each, the label with the base value, the
// label with the total (base and bonus, held at the stat's lowest total) and the bonus label.
// The label texts are text keys whose spacing lines the values up in the digital font; the
// bonus formats are not looked up.
#include <string>
#include <vector>

#include "data/character_record.hpp"

namespace vostrel::overlays {

struct SheetStatLine {
  std::string baseText;
  std::string totalText;  // shown in turn with baseText while the bonus is not 0
  std::string bonusText;  // also for a bonus of 0: "+0", "+0.00", "+0%"
  int bonusSign = 0;      // -1, 0 or 1: red, white or green
  bool large = false;     // the first four stand in large type
};

inline constexpr int kSheetStatCount = 12;
inline constexpr int kSheetLargeStats = 4;

// In the sheet's order: attack, defense, health, speed, then move, flow, lethal, pierce,
// accuracy, cover, reach and support.
std::vector<SheetStatLine> sheetStats(const CharacterRecord& hero);

}  // namespace vostrel::overlays
