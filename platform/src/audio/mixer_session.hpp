#pragma once
// One open of SDL's audio device through SDL_mixer. The device and every asset it loaded hold
// the session, so the decoders and the device stay until the last of them is gone, in
// whatever order they go. Opens nest (SDL and SDL_mixer count them).
#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio_detail {

class MixerSession {
  struct Key {};  // only open() makes sessions

 public:
  explicit MixerSession(Key) {}
  // Null, with the reason in `error`, when no audio device opens.
  static std::shared_ptr<MixerSession> open(std::string& error);
  ~MixerSession();
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  // Bytes of one second of the device's output.
  double bytesPerSecond() const { return bytesPerSecond_; }
  // Loaded sounds are converted to the output's format: interleaved frames of this many
  // channels, of 16-bit samples when sixteenBit() (what the session asks for).
  int channels() const { return channels_; }
  bool sixteenBit() const { return sixteenBit_; }

 private:
  double bytesPerSecond_ = 0;
  int channels_ = 0;
  bool sixteenBit_ = false;
};

}  // namespace platform::audio_detail
