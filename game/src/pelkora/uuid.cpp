#include "uuid.hpp"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "platform/crypto.hpp"

namespace vostrel {

long secureDraw(long lo, long hi) {
  if (hi < lo) throw std::invalid_argument("secureDraw: empty range");
  const auto span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
  // Rejection keeps the draw uniform: values past the last whole multiple of span are redrawn.
  const std::uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
  while (true) {
    const std::string bytes = platform::secureRandomBytes(sizeof(std::uint64_t));
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    if (span == 0) return static_cast<long>(value);  // the whole range of long
    if (value < limit)
      return static_cast<long>(static_cast<std::uint64_t>(lo) + value % span);
  }
}

std::string getUUID(const RangeDraw& draw, std::int64_t unixSeconds) {
  std::string text;
  text.reserve(36);
  // The low `digits` hexadecimal digits of value, upper case.
  const auto hex = [&text](std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
      text += "0123456789ABCDEF"[(value >> shift) & 0xF];
  };
  const auto bits = [&draw](long lo, long hi) { return static_cast<std::uint64_t>(draw(lo, hi)); };
  hex(static_cast<std::uint64_t>(unixSeconds), 8);
  text += '-';
  hex(bits(0, 0xFFFF), 4);
  text += '-';
  hex(bits(0, 0xFFF), 3);
  text += "4-";
  hex((bits(0, 0x3F) << 2) | 0x1, 2);  // ends in the bits 01
  hex(bits(0, 0xFF), 2);
  text += '-';
  hex(bits(128, 255), 2);
  for (int i = 1; i < 6; ++i) hex(bits(0, 255), 2);
  return text;
}

std::string getUUID() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return getUUID(secureDraw, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace vostrel
