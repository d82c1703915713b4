#pragma once
// The mission blocks of a markdown text: one bullet per mission file ("- **`beta/12`** …")
// under the headings titled "Missions <first> to <last>", read into a record the tests hold
// each shipped mission file against:
//
//   objective {type, waves}, danger, teamSize (absent: the default), leader and guest (hero
//   ids), startArea (a C.START value) or startCells (how many cells the list holds),
//   weatherSpec (the fields it sets; {} for the live weather), effects (a list of {effectsKind,
//   subKind, isWeak, count}), placed and each of waves and cycle (charId -> count), triggers
//   (the trigger ids).
//
// Constant members are written as their values, so the record compares with the data as is.
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "problems.hpp"

namespace mdtables::blocks {

// "BOOST (ATTACK) × 2, FIRE x3, weak WALL x2, tiles x2, BOOST ATTACK x3, DEFENSE x1,
// BOOST (HEALTH, SPEED) x1 each" -> effect entries, sorted by kind, subKind and isWeak.
platform::Json readEffects(std::string_view text, Problems& problems, const std::string& where);

// "20010 × 6, 10010 (boss, drop A_RANK), 10700 x4 and 10680 x6" -> {"10010": 1, …}; "none",
// "empty" and "" are no units.
platform::Json readUnits(std::string_view text, Problems& problems, const std::string& where);

// "(2): [10010 x3]; [10020]; cycle (1 entry): [10080 x2]" -> {waves [...], cycle [...]}.
platform::Json readWaves(std::string_view text, Problems& problems, const std::string& where);

// "1: `victory`. 2, 3 and 4: `once`; …", "1 to 8, each …", "none", or "the same … as
// `beta/120`" (the ids of that block, read before) -> the sorted trigger ids.
platform::Json readTriggerIds(std::string_view text, const platform::Json& blocksSoFar,
                              Problems& problems, const std::string& where);

// The line after the block's "--": objective, team, leader, guest, danger and weather.
platform::Json readHeader(std::string_view text, Problems& problems, const std::string& where);

// Every block, keyed by sid ("beta.12").
platform::Json readBlocks(std::string_view markdown, Problems& problems);

}  // namespace mdtables::blocks
