#pragma once
// The status panel's texts as values: the four stat lines with their colours, the block's
// name, kind and team lines, its two status sections and its height. `drawMeStatus` and
// `drawStatusBlock` lay these out; the attack menu's fighters use the same block.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/units/character.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

struct StatusLine {
  std::string text;
  std::uint32_t color = 0;
};

enum class PanelStat { Attack, Defense, Speed };

// "Attack:  120" or "Attack:  ???" when the stats are hidden, with " 120%" after it and green
// above the raw value, red below; at the raw value yellow, or pale purple when hidden.
StatusLine statLine(PanelStat stat, bool open, double current, double raw);
// "HP:    %4d/%4d", orange for a weak unit, else yellow; question marks in pale purple hidden.
StatusLine hpLine(bool open, int hp, int hpMax, bool weak);

// The block's height for its section counts; an empty section keeps one line.
double statusBlockHeight(std::size_t inherentCount, std::size_t temporaryCount);
// The unit's name, followed by " [LEADER]" for the mission's leader.
std::string statusNameLine(const std::string& name, bool leader);
// "( Human )", "( Undead )", "( Artificial )" (the first flag that holds), else
// "( Organism )"; "( Illusion )" for an illusion whatever its flags.
std::string statusKindLine(const StatusInfo::Kind& kind, bool illusion);
// "TYPE: " and the template team's name.
std::string statusTypeLine(int team);
// One line per status in order of name ("- Poison (3 x turns)", "- Stunned"), or "- None".
std::vector<std::string> temporaryStatusLines(const std::map<std::string, platform::Json>& temp);
std::vector<std::string> inherentStatusLines(const std::map<std::string, bool>& inherent);

// Whether the panel shows a unit's numbers: the player's side, units analysed to the stats
// degree (no unit reports itself so), and everyone with the developer switch.
bool statsOpen(const Character& unit, bool devViewStats);

}  // namespace vostrel::battle
