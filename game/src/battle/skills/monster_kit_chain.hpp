#pragma once
// A star or a snowball that hops along a chain of foes: the chain grown through zones of
// control from the target and cut to a number of links, put on stage, and the one icon's hops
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
  std::string icon;        // the icon popped over the acting unit and sent along the chain
  int turnMs = 0;          // one full turn of the spinning icon
  std::string cue;         // played at the pop and at the arrivals
  bool cueOnLast = true;   // false: the last arrival plays nothing
};

// Pops the one icon over the unit `fromId`, then hops it from link to link, the n-th hop
// starting 500 ms after the one before; 500 ms after the last hop starts, it fades out over
// 250 ms and is removed, and `gone` runs. Returns at once: the hops run on.
void hopAlongChain(UnitPresenter& presenter, int fromId, const std::vector<Character*>& chain,
                   const ChainHop& hop, Completion gone = {});
// The same from the acting monster.
void hopAlongChain(const MonsterRun& run, const std::vector<Character*>& chain,
                   const ChainHop& hop, Completion gone = {});

}  // namespace vostrel::battle::skills::monster
