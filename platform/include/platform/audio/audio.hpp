#pragma once
// Audio: sound effects loaded whole, streamed music, and the bookkeeping of their channels.
// Whoever makes it owns it; it is not a global.
//
// Two back ends share every bit of the bookkeeping: SDL_mixer, the real device, and the null
// device for headless runs and tests, which plays nothing yet ends each play after the sound's
// length on the loop clock. Asking for SDL_mixer where no device opens falls back to the null
// device with a WARN.
//
// Channels: a sound or a stream plays on one channel, the first free one unless the play names
// its channel. Only one stream sounds at a time (SDL_mixer has one music voice): starting a
// stream stops any other that plays. A play that cannot start (empty handle, no free channel)
// returns Channel{} and never completes, so callers that wait for a completion check the
// channel first. Calls naming Channel{} do nothing; in particular stop(Channel{}) stops nothing
// (use stopAll()).
//
// Time: update(nowMs) is called once a frame with loop time, at the start of the frame, so a
// play made during a frame counts from that frame's time. Fades follow it; completions are
// delivered from it, never from inside play() or stop(). A completion that happens inside a
// completion listener is delivered at the next update.
//
// Volume: what a channel sounds at is its own volume x master, and x the music volume for a
// stream. All volumes are 0 to 1; fades are linear and reach their value at their end time.
#include <filesystem>
#include <memory>

#include "platform/audio/play_options.hpp"
#include "platform/audio/sound.hpp"

namespace platform {

enum class AudioBackend { Null, SdlMixer };

struct AudioOptions {
  AudioBackend backend = AudioBackend::Null;
  int channels = 32;
};

class Audio {
 public:
  explicit Audio(AudioOptions options = {});
  // Stops everything without completions; pending completions are dropped.
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  AudioBackend backend() const;
  int channelCount() const;

  // Loads once per path while a handle to it lives. A file that is missing or cannot be
  // decoded logs one WARN and gives an empty handle.
  SoundHandle loadSound(const std::filesystem::path& path);
  StreamHandle loadStream(const std::filesystem::path& path);

  Channel play(const SoundHandle& sound, PlayOptions options = {});
  Channel play(const StreamHandle& stream, PlayOptions options = {});

  // Whether the channel held a play; its completion (false) follows at the next update.
  bool stop(Channel channel);
  void stopAll();
  // Pauses what plays now, fades and all; plays started later are not paused.
  void pauseAll();
  void resumeAll();

  // Playing or paused.
  bool isActive(Channel channel) const;
  bool isPaused(Channel channel) const;
  Channel findFreeChannel() const;
  int activeCount() const;

  void setMasterVolume(double volume);
  double masterVolume() const;
  void setMusicVolume(double volume);
  double musicVolume() const;
  void fadeMusicVolume(double to, double durationMs);

  // Each returns false, doing nothing, for a channel that holds no play. Setting a channel's
  // volume ends its fade; a new fade replaces the one running.
  bool setChannelVolume(Channel channel, double volume);
  bool fadeChannelVolume(Channel channel, double to, double durationMs);
  // Fades to silence, then stops: the completion says false.
  bool fadeOut(Channel channel, double durationMs);
  // The channel's own volume; 0 for an idle channel.
  double channelVolume(Channel channel) const;
  // What the device was told to play the channel at (all factors applied).
  double outputVolume(Channel channel) const;
  // Its pan, pitch and pass length as the device plays them; the defaults for an idle channel.
  Voicing voicing(Channel channel) const;

  void update(double nowMs);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
