#include <array>
#include <cstdint>

#include "audio/bytes.hpp"
#include "audio/sound_length.hpp"

namespace platform::audio_detail {
namespace {

enum Version { V25 = 0, VReserved = 1, V2 = 2, V1 = 3 };
enum Layer { LReserved = 0, L3 = 1, L2 = 2, L1 = 3 };

// kbit/s by [V1 layer I, II, III, then V2/V2.5 layer I, II/III][index].
constexpr std::array<std::array<std::uint32_t, 15>, 5> kBitrates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
constexpr std::array<std::uint32_t, 3> kRatesV1{44100, 48000, 32000};

struct Frame {
  std::uint32_t rate = 0;
  std::uint32_t samples = 0;  // per frame
  std::size_t size = 0;       // bytes, header included
  std::size_t sideInfo = 0;   // layer III side information after the header
};

std::optional<Frame> frameAt(std::string_view b, std::size_t pos) {
  if (pos + 4 > b.size()) return std::nullopt;
  const std::uint32_t h = be32(b, pos);
  if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
  const auto version = static_cast<Version>((h >> 19) & 3);
  const auto layer = static_cast<Layer>((h >> 17) & 3);
  const std::uint32_t bitrateIndex = (h >> 12) & 15;
  const std::uint32_t rateIndex = (h >> 10) & 3;
  const std::uint32_t padding = (h >> 9) & 1;
  const bool mono = ((h >> 6) & 3) == 3;
  // Free-format bitrate (index 0) has no frame size in its header: not worth supporting.
  if (version == VReserved || layer == LReserved || bitrateIndex == 0 || bitrateIndex == 15 ||
      rateIndex == 3)
    return std::nullopt;

  const std::size_t row = version == V1 ? 3 - static_cast<std::size_t>(layer)
                                        : (layer == L1 ? 3 : 4);
  const std::uint32_t bitrate = kBitrates[row][bitrateIndex] * 1000;
  Frame f;
  f.rate = kRatesV1[rateIndex] >> (version == V1 ? 0 : version == V2 ? 1 : 2);
  if (layer == L1) {
    f.samples = 384;
    f.size = (12 * bitrate / f.rate + padding) * 4;
  } else {
    f.samples = (layer == L3 && version != V1) ? 576 : 1152;
    f.size = f.samples / 8 * bitrate / f.rate + padding;
  }
  if (layer == L3) f.sideInfo = version == V1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  return f;
}

// Encoder delay and padding, in samples, when the frame is a Xing/Info frame with a LAME tag.
// The info frame itself decodes to nothing. nullopt when the frame is audio.
std::optional<std::uint32_t> infoFrameTrim(std::string_view b, std::size_t pos, const Frame& f) {
  const std::size_t tag = pos + 4 + f.sideInfo;
  if (f.sideInfo == 0 || tag + 8 > b.size() || tag + 8 > pos + f.size) return std::nullopt;
  const std::string_view id = b.substr(tag, 4);
  if (id != "Xing" && id != "Info") return std::nullopt;
  const std::uint32_t flags = be32(b, tag + 4);
  std::size_t lame = tag + 8;
  if (flags & 1) lame += 4;    // frame count
  if (flags & 2) lame += 4;    // byte count
  if (flags & 4) lame += 100;  // seek table
  if (flags & 8) lame += 4;    // quality
  if (lame + 24 > b.size() || lame + 24 > pos + f.size) return 0u;
  const std::string_view encoder = b.substr(lame, 4);
  if (encoder != "LAME" && encoder != "Lavf" && encoder != "Lavc") return 0u;
  const std::uint32_t delay = byteAt(b, lame + 21) << 4 | byteAt(b, lame + 22) >> 4;
  const std::uint32_t pad = (byteAt(b, lame + 22) & 0xF) << 8 | byteAt(b, lame + 23);
  return delay + pad;
}

std::size_t afterId3(std::string_view b) {
  if (b.size() < 10 || b.substr(0, 3) != "ID3") return 0;
  const std::size_t size = (byteAt(b, 6) & 0x7F) << 21 | (byteAt(b, 7) & 0x7F) << 14 |
                           (byteAt(b, 8) & 0x7F) << 7 | (byteAt(b, 9) & 0x7F);
  const bool footer = byteAt(b, 5) & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

}  // namespace

std::optional<double> mp3LengthMs(std::string_view b) {
  std::size_t end = b.size();
  if (end >= 128 && b.substr(end - 128, 3) == "TAG") end -= 128;  // ID3v1 at the end
  const std::string_view audio = b.substr(0, end);

  std::size_t pos = afterId3(audio);
  // The first frame must be followed by another (or the end): random bytes pass the header
  // test once easily, twice in a row rarely.
  std::optional<Frame> first;
  for (; pos < audio.size(); ++pos) {
    first = frameAt(audio, pos);
    if (!first) continue;
    const std::size_t next = pos + first->size;
    if (next >= audio.size() || frameAt(audio, next)) break;
    first.reset();
  }
  if (!first) return std::nullopt;

  std::uint64_t samples = 0;
  std::uint64_t trim = 0;
  if (const auto info = infoFrameTrim(audio, pos, *first)) {
    trim = *info;
    pos += first->size;
  }
  while (const auto frame = frameAt(audio, pos)) {
    if (frame->rate != first->rate) break;
    samples += frame->samples;
    pos += frame->size;
  }
  if (samples == 0) return std::nullopt;
  samples = samples > trim ? samples - trim : 0;
  return static_cast<double>(samples) * 1000.0 / first->rate;
}

}  // namespace platform::audio_detail
