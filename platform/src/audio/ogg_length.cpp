/*
 * Walks the pages from the front, takes the rate from the first page's packet and remembers the
 * last granule position on that page's stream. The length is that position, less the Opus
 * pre-skip, divided by the rate. Pages of other streams are stepped over, and a cut-off final page
 * ends the walk without losing what came before it.
 */
#include <cstdint>

#include "audio/bytes.hpp"
#include "audio/sound_length.hpp"

namespace platform::audio_detail {
namespace {
constexpr std::size_t kPageHeader = 27;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};  // a page where no packet ends
constexpr double kOpusRate = 48000;                       // Opus granules always count 48 kHz
}  // namespace

std::optional<double> oggLengthMs(std::string_view b) {
  bool haveHeader = false;
  std::uint32_t serial = 0;
  double rate = 0;
  std::uint64_t preSkip = 0;
  std::optional<std::uint64_t> lastGranule;
  std::size_t pos = 0;
  while (pos + kPageHeader <= b.size()) {
    if (b.substr(pos, 4) != "OggS" || b[pos + 4] != 0) return std::nullopt;
    const std::uint64_t granule = le64(b, pos + 6);
    const std::uint32_t pageSerial = le32(b, pos + 14);
    const std::size_t segments = byteAt(b, pos + 26);
    const std::size_t body = pos + kPageHeader + segments;
    if (body > b.size()) break;
    std::size_t bodySize = 0;
    // The segment table holds one byte per lacing value, and the body is their sum: 255, 255 and
    // 10 make 520 bytes.
    for (std::size_t i = 0; i < segments; ++i) bodySize += byteAt(b, pos + kPageHeader + i);
    if (body + bodySize > b.size()) break;  // truncated: time what arrived
    const std::string_view packet = b.substr(body, bodySize);
    if (!haveHeader) {
      if (packet.size() >= 16 && packet.starts_with("\x01vorbis")) {
        rate = le32(packet, 12);
      } else if (packet.size() >= 19 && packet.starts_with("OpusHead")) {
        rate = kOpusRate;
        preSkip = le16(packet, 10);
      } else {
        return std::nullopt;
      }
      haveHeader = true;
      serial = pageSerial;
    } else if (pageSerial == serial && granule != kNoGranule) {
      lastGranule = granule;
    }
    pos = body + bodySize;
  }
  if (!haveHeader || rate <= 0 || !lastGranule) return std::nullopt;
  // An Opus granule of 48312 with a pre-skip of 312 leaves 48000 samples, 1000 ms.
  const std::uint64_t samples = *lastGranule > preSkip ? *lastGranule - preSkip : 0;
  return static_cast<double>(samples) * 1000.0 / rate;
}

}  // namespace platform::audio_detail
