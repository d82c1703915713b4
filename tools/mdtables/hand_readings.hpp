#pragma once
// Block fields the reader cannot make sense of as written, each put into words it reads, with
// the reason. They stand in for the block's own text of that field.
#include <span>
#include <string_view>

namespace mdtables::blocks {

struct HandReading {
  std::string_view sid;     // "beta.155"
  std::string_view field;   // "effects", "placed", "waves" or "triggers"
  std::string_view text;    // the field as the reader reads it
  std::string_view reason;  // why the block's own words do not read
};

std::span<const HandReading> handReadings();

}  // namespace mdtables::blocks
