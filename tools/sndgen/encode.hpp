#pragma once
// Encodes mono 16-bit samples as the game's sound files: MP3 through LAME (constant bit rate,
// with the LAME tag that records the encoder's delay and padding, so a reader of the frames
// gets the true length), or a plain RIFF WAVE.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sndgen {

inline constexpr int kSampleRate = 22050;

// Nothing when the encoder refuses the input.
std::optional<std::string> encodeMp3(std::span<const std::int16_t> samples, int sampleRate);
std::string encodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace sndgen
