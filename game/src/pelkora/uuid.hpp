#pragma once
// The client's UUID: 36 characters, five groups of upper-case hexadecimal digits (8-4-4-4-12)
// joined by "-":
//   1. the current time in seconds;
//   2. 16 random bits;
//   3. 12 random bits, then the digit 4;
//   4. 16 random bits whose first byte ends in the bits 01;
//   5. six random bytes, the first of them 128 to 255.
// The identity the server knows a device by is one of these, so the default draws come from
// the system's secure random source, never from a generator seeded with the clock.
#include <cstdint>
#include <functional>
#include <string>

namespace vostrel {

// A whole number from lo to hi, both included.
using RangeDraw = std::function<long(long lo, long hi)>;

// Draws from the system's secure random source.
long secureDraw(long lo, long hi);

std::string getUUID(const RangeDraw& draw, std::int64_t unixSeconds);
// With secure draws and the current time.
std::string getUUID();

}  // namespace vostrel
