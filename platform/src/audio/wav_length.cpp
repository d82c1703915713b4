/*
 * Walks the RIFF chunks and collects the format fields, the fact chunk's frame count and the data
 * size. The length is worked out only after the walk, so the chunks may come in different orders.
 * Without a usable format and a data chunk there is no answer.
 */
#include <algorithm>
#include <cstdint>

#include "audio/bytes.hpp"
#include "audio/sound_length.hpp"

namespace platform::audio_detail {
namespace {
constexpr std::uint32_t kFormatPcm = 1;
constexpr std::uint32_t kFormatFloat = 3;
constexpr std::uint32_t kFormatExtensible = 0xFFFE;
}  // namespace

std::optional<double> wavLengthMs(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  std::uint32_t format = 0, rate = 0, blockAlign = 0;
  bool haveFormat = false;
  std::optional<std::uint64_t> dataBytes, factFrames;
  std::uint64_t pos = 12;
  while (pos + 8 <= b.size()) {
    const std::string_view id = b.substr(pos, 4);
    const std::uint64_t size = le32(b, pos + 4);
    const std::uint64_t body = pos + 8;
    const std::uint64_t available = b.size() - body;
    if (id == "fmt " && size >= 16 && available >= 16) {
      format = le16(b, body);
      rate = le32(b, body + 4);
      blockAlign = le16(b, body + 12);
      haveFormat = true;
    } else if (id == "fact" && size >= 4 && available >= 4) {
      factFrames = le32(b, body);
    } else if (id == "data") {
      // Writers that stream leave the size open (0 or all ones): the rest of the file is data.
      dataBytes = (size == 0 || size > available) ? available : size;
    }
    // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26. The 64-bit
    // position cannot wrap on a huge size; it just ends the loop.
    pos = body + size + (size & 1);
  }
  if (!haveFormat || !dataBytes || rate == 0 || blockAlign == 0) return std::nullopt;
  const bool plain = format == kFormatPcm || format == kFormatFloat || format == kFormatExtensible;
  // 176400 bytes in blocks of 4 are 44100 frames, 1000 ms at 44100 Hz.
  const std::uint64_t frames = (plain || !factFrames) ? *dataBytes / blockAlign : *factFrames;
  return static_cast<double>(frames) * 1000.0 / rate;
}

}  // namespace platform::audio_detail
