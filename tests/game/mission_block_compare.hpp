#pragma once
// Holding a mission file against its block, the record of what the mission must hold
// (tests/data/mission_blocks.json): objective, danger, team size, leader, guest, start,
// weather, effect tokens by kind, sub-kind and weakness, the placed units and each wave and
// cycle entry as counts of charIds, and the trigger ids.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::testing {

// A JSON file of the test data, decoded; a file that is missing or does not decode fails the
// test and reads as null.
platform::Json readTestJson(const std::filesystem::path& file);

// The blocks of every beta mission, keyed by sid ("beta.12").
const platform::Json& missionBlocks();

// The mission file in the block's form.
platform::Json blockOfFile(const platform::Json& file);

// Every difference between the block and the file, in words ("wave 2: 10010: 3 in the block,
// 2 in the file"); empty when the file holds what the block gives.
std::vector<std::string> compareBlock(const platform::Json& block, const platform::Json& file);

}  // namespace vostrel::testing
