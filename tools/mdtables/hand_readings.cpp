/*
 * Keeps the hand-worded block fields in a constant table; the span handed out views static
 * storage, so it stays valid for the whole run.
 */
#include "hand_readings.hpp"

#include <array>

namespace mdtables::blocks {
namespace {

constexpr std::array kReadings{
    HandReading{"beta.155", "effects", "HOLE x6, TRIGGER x6, TRIGGER x3, WALL x14, weak WALL x4",
                "\"HOLE x6, each with a TRIGGER on the same cell\" counts a tile on each of the "
                "six holes, which no item of the list names by itself"},
};

}  // namespace

std::span<const HandReading> handReadings() { return kReadings; }

}  // namespace mdtables::blocks
