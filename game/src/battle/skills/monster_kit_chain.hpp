#pragma once
// A star or a snowball that hops along a chain of foes: the chain grown through zones of
// control from the target and cut to a number of links, put on stage, and the icon's flights
// from link to link.
#include <cstddef>
#include <string>
#include <vector>

#include "battle/skills/monster_skill_kit.hpp"

namespace vostrel::battle::skills::monster {

// The start unit, then the units `searchZocCharacter` chains to it, cut to the first `links`.
std::vector<Character*> chainFrom(const Character& source, Character& start, std::size_t links);

// The chain on stage with the acting unit; `next` once it is.
void stageChain(const MonsterRun& run, const std::vector<Character*>& chain, Completion next);

struct ChainHop {
  std::string icon;        // the icon popped over the acting unit and flown
  int turnMs = 0;          // one full turn of the spinning icon
  std::string cue;         // played at the pop and at the arrivals
  bool cueOnLast = true;   // false: the last arrival plays nothing
  double flightTurnDegrees = 360;  // how far the icon turns on each flight
};

// Pops the icon over the acting unit, then flies it to each link in turn, the n-th flight
// starting 500 ms after the one before; after the last one the icon goes and `gone` runs.
void hopAlongChain(const MonsterRun& run, const std::vector<Character*>& chain,
                   const ChainHop& hop, Completion gone = {});

}  // namespace vostrel::battle::skills::monster
