/*
 * Puts integers together byte by byte with shifts, so the result depends on neither the machine's
 * byte order nor alignment.
 */
#pragma once
// Little- and big-endian reads from a byte string. Callers check the bounds first.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::audio_detail {

// Goes through unsigned char because a signed char holding 0xFF would widen to 0xFFFFFFFF.
inline std::uint32_t byteAt(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]);
}

inline std::uint32_t le16(std::string_view b, std::size_t at) {
  return byteAt(b, at) | byteAt(b, at + 1) << 8;
}

inline std::uint32_t le32(std::string_view b, std::size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}

// Both halves are widened first, since shifting a 32-bit value by 32 is undefined.
inline std::uint64_t le64(std::string_view b, std::size_t at) {
  return std::uint64_t{le32(b, at)} | std::uint64_t{le32(b, at + 4)} << 32;
}

inline std::uint32_t be32(std::string_view b, std::size_t at) {
  return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 |
         byteAt(b, at + 3);
}

}  // namespace platform::audio_detail
