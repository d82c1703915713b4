/*
 * Encodes mono samples in memory, as MP3 through LAME or as WAVE by writing the header and samples
 * byte by byte. The MP3 path depends on LAME's order of calls: settings, init, encode, flush, and
 * only then the tag frame, which overwrites the start of the output.
 */
#include "encode.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sndgen {
namespace {

// Enough for short placeholders; the game never hears them as music.
constexpr int kBitRateKbps = 48;
constexpr int kQuality = 5;  // LAME's scale: 0 best and slowest, 9 worst

// Lets unique_ptr close the encoder on every return path.
struct LameDeleter {
  void operator()(lame_global_flags* lame) const { lame_close(lame); }
};

// RIFF numbers are little-endian; shifting gives the low byte first on any host, so 1 becomes 01
// 00.
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::optional<std::string> encodeMp3(std::span<const std::int16_t> samples, int sampleRate) {
  const std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) return std::nullopt;
  lame_set_in_samplerate(lame.get(), sampleRate);
  // Set equal to the input rate so that LAME does not pick another rate and resample.
  lame_set_out_samplerate(lame.get(), sampleRate);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), kBitRateKbps);
  lame_set_quality(lame.get(), kQuality);
  // Despite its name, the tag is also written for constant bit rate.
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) return std::nullopt;

  // LAME's own bound for the worst case: 1.25 x samples + 7200 bytes.
  std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
  std::vector<std::int16_t> pcm(samples.begin(), samples.end());
  const int written = lame_encode_buffer(lame.get(), pcm.data(), nullptr,
                                         static_cast<int>(pcm.size()), buffer.data(),
                                         static_cast<int>(buffer.size()));
  if (written < 0) return std::nullopt;
  // The bytes are copied out here because the flush below reuses the same buffer.
  std::string out(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
  const int flushed =
      lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (flushed < 0) return std::nullopt;
  out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));

  // LAME leaves an empty first frame for the tag, which it can fill only now.
  std::vector<unsigned char> tag(out.size());
  // LAME returns the size it needs when the buffer is too small, so a larger result means that
  // nothing was written. The copy replaces bytes in place and leaves the length unchanged.
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  if (tagSize > tag.size()) return std::nullopt;
  std::copy_n(tag.begin(), tagSize, out.begin());
  return out;
}

std::string encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
  constexpr std::uint16_t kPcm = 1;
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBits = 16;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
  std::string out = "RIFF";
  // Counts everything after the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's head.
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, kPcm);
  put16(out, kChannels);
  put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: 22050 x 1 x 16 / 8 = 44100.
  put32(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBits / 8);
  put16(out, kChannels * kBits / 8);
  put16(out, kBits);
  out += "data";
  put32(out, dataBytes);
  // The cast keeps the two's complement bits, so -2 is written as FE FF.
  for (const std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace sndgen
