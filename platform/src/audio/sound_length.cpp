/*
 * Picks the parser by the first four bytes; what is neither RIFF nor OggS is tried as MP3.
 */
#include "audio/sound_length.hpp"

namespace platform::audio_detail {

std::optional<double> soundLengthMs(std::string_view bytes) {
  if (bytes.starts_with("RIFF")) return wavLengthMs(bytes);
  if (bytes.starts_with("OggS")) return oggLengthMs(bytes);
  return mp3LengthMs(bytes);
}

}  // namespace platform::audio_detail
