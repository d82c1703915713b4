#pragma once
// The client's identifiers (the account uuid, the challenge's cnonce, the per-install storage
// key, the analytics session): 36 characters, five groups of upper-case hexadecimal digits
// (8-4-4-4-12) joined by "-":
//   1. the device's Unix time in seconds;
//   2. a draw from 0 to 65535;
//   3. a draw from 0 to 65535 with its lowest four bits replaced by 0100 (ends in "4");
//   4. a byte drawn from 0 to 255 with its lowest two bits replaced by 01, then a drawn byte;
//   5. 128 plus a draw from 0 to 127, then five drawn bytes.
// The server knows a device by one of these, so the default draws come from the system's
// secure random source, never from a generator seeded with the clock.
#include <cstdint>
#include <functional>
#include <string>

namespace vostrel::pelkora {

// A whole number from lo to hi, both included.
using RangeDraw = std::function<long(long lo, long hi)>;

// Draws from the system's secure random source.
long secureDraw(long lo, long hi);

// The draws are taken in the order of the groups, ten in all; `unixSeconds` is the device's
// time (SyncClock::deviceSeconds, not the synchronised time). A time that needs more than
// eight digits is written whole (and logged): the text is then longer than 36 characters.
std::string getUUID(const RangeDraw& draw, std::int64_t unixSeconds);

}  // namespace vostrel::pelkora
