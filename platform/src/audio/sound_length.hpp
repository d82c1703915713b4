#pragma once
// The play length of one pass of an encoded sound, read from its headers and frames without
// decoding it. The null device times its completions with it. nullopt: not that format, or too
// broken to tell.
#include <optional>
#include <string_view>

namespace platform::audio_detail {

// RIFF WAVE: the data chunk's frames (or the fact chunk's, for compressed formats).
std::optional<double> wavLengthMs(std::string_view bytes);
// Ogg Vorbis or Opus: the last granule position of the first logical stream.
std::optional<double> oggLengthMs(std::string_view bytes);
// MPEG audio layers I-III: frames times samples per frame, less the encoder delay and padding
// that a LAME/Xing info frame records (the decoder drops them too).
std::optional<double> mp3LengthMs(std::string_view bytes);

// Whichever of the three the bytes are.
std::optional<double> soundLengthMs(std::string_view bytes);

}  // namespace platform::audio_detail
