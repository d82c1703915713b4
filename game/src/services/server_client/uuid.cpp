#include "services/server_client/uuid.hpp"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/crypto.hpp"
#include "platform/log.hpp"

namespace vostrel::pelkora {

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
    if (value < limit) return static_cast<long>(static_cast<std::uint64_t>(lo) + value % span);
  }
}

namespace {

// "%0*X": at least `digits` upper-case digits, more when the value needs them.
std::string hexText(std::uint64_t value, int digits) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*llX", digits, static_cast<unsigned long long>(value));
  if (static_cast<int>(std::strlen(buffer)) > digits) platform::print("pelkora", "too many bits");
  return buffer;
}

}  // namespace

std::string getUUID(const RangeDraw& draw, std::int64_t unixSeconds) {
  const auto bits = [&draw](long lo, long hi) { return static_cast<std::uint64_t>(draw(lo, hi)); };
  std::string text = hexText(static_cast<std::uint64_t>(unixSeconds), 8);
  text += '-' + hexText(bits(0, 0xFFFF), 4);
  text += '-' + hexText((bits(0, 0xFFFF) & ~std::uint64_t{0xF}) | 0x4, 4);
  const std::uint64_t high = (bits(0, 0xFF) & ~std::uint64_t{0x3}) | 0x1;
  text += '-' + hexText(high, 2) + hexText(bits(0, 0xFF), 2);
  text += '-' + hexText(128 + bits(0, 127), 2);
  for (int i = 1; i < 6; ++i) text += hexText(bits(0, 0xFF), 2);
  return text;
}

}  // namespace vostrel::pelkora
