#pragma once
// The back end under Audio: voices that play assets. Audio keeps all the bookkeeping and tells
// the device only what to sound; the device reports the plays that ended by themselves.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

namespace platform::audio_detail {

// Loaded data. Devices derive their own; a channel playing an asset holds a reference to it.
struct Asset {
  virtual ~Asset() = default;
  std::string path;
  double lengthMs = 0;  // one pass; 0 when unknown
  bool stream = false;
};

struct Loaded {
  std::shared_ptr<Asset> asset;  // null on failure
  std::string error;
};

struct VoiceStart {
  int loops = 0;  // extra passes; negative: without end
  double volume = 1;
  double pan = 0;    // within -1..1
  double pitch = 1;  // as asked: the device quantises it (resample.hpp); effects only
};

class Device {
 public:
  virtual ~Device() = default;

  virtual AudioBackend backend() const = 0;
  virtual Loaded loadSound(const std::filesystem::path& path) = 0;
  virtual Loaded loadStream(const std::filesystem::path& path) = 0;

  // Voices are channel numbers less one. Audio never starts a voice that sounds, nor a second
  // stream while one sounds.
  virtual bool start(int voice, const Asset& asset, const VoiceStart& settings) = 0;
  virtual void halt(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void setVolume(int voice, double volume) = 0;
  virtual double volume(int voice) const = 0;
  // What the voice's last start plays at.
  virtual Voicing voicing(int voice) const = 0;

  // Moves the device on by dtMs of loop time (the real device keeps its own time) and appends
  // the voices whose play ended by itself since the last call. Halted voices never appear.
  virtual void advance(double dtMs, std::vector<int>& ended) = 0;
};

std::unique_ptr<Device> makeNullDevice(int voices);
// Null, with the reason in `error`, when SDL cannot open an audio device.
std::unique_ptr<Device> makeMixerDevice(int voices, std::string& error);

}  // namespace platform::audio_detail
