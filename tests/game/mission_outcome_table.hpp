#pragma once
// The pinned outcomes of the shipped missions under automatic play: for each mission and seed
// how the battle ended (win, loss or turn limit), on which turn and with how many heroes
// standing, and for the boards whose end state matters the units and effects left on them.
// The table lives in tests/data/mission_outcomes.json. VOSTREL_UPDATE_OUTCOMES=1 makes each
// played case write its row anew instead; a row that moves is a question to answer, not a
// file to refresh.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::testing {

struct PlayedMission;

// A played mission as a table row. `withBoard` adds the units (standing on their cell, or
// down) and the board effects left at the end.
platform::Json outcomeRow(const std::string& sid, std::uint32_t seed, const PlayedMission& played,
                          int turnLimit, bool withBoard);

// "win at turn 31 with 3 heroes standing", and the board when the row has one.
std::string describeOutcome(const platform::Json& row);

// Every row of the committed table.
platform::Json pinnedOutcomes();
std::optional<platform::Json> pinnedOutcome(const std::string& sid, std::uint32_t seed);

bool rewritingOutcomes();

// Puts the row into the table in place of the one of the same mission and seed. Cases run in
// processes of their own at the same time, so the file is held locked from read to write.
void recordOutcome(const platform::Json& row);

// With the switch set, records the row; then holds it against the table, failing with the
// mission, the seed, and what its ending was and is.
void expectPinnedOutcome(const platform::Json& row);

}  // namespace vostrel::testing
