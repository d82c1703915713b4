#pragma once
// The figures a roster row shows, as texts: the character record's values with their item
// bonuses, never below 0, in the row's fixed-width lines. Two pages take turns on the row; the
// earnings breakdown shows only the first, with the level and the day's earnings.
#include <string>
#include <vector>

#include "data/character_record.hpp"

namespace vostrel::overlays {

struct RosterFigures {
  std::vector<std::string> firstPage;   // looked up and filled, in reading order
  std::vector<std::string> secondPage;  // empty in the earnings breakdown
  std::string freeSkillPoints;          // small type on the first page; empty in earnings
  bool skillPointsToSpend = false;      // the free points reach 1 + the skill level
};

// "Level:" and the level ("%2d", three spaces before it below the top, " (Max)" at the top).
std::string rosterLevelLine(int level);
// A figure as shown: value + bonus, never below 0.
double shownFigure(double value, double bonus);

RosterFigures rosterFigures(const CharacterRecord& hero);
// dailyCash: the hero's earnings in a day, as calculateCharacterEarnings gives them.
RosterFigures earningsFigures(const CharacterRecord& hero, double dailyCash);

}  // namespace vostrel::overlays
