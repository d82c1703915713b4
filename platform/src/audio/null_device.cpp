// The null device: silent, but each play lasts as long as its sound would at its pitch, counted
// in loop time, so headless runs and tests see completions when a player would hear the end.
// Lengths come from the files' headers; files it cannot time are refused as the real device
// would refuse files it cannot decode.
#include <iterator>
#include <limits>

#include "platform/files.hpp"
#include "audio/device.hpp"
#include "audio/resample.hpp"
#include "audio/sound_length.hpp"

namespace platform::audio_detail {
namespace {

// Stepped frame times (k * 1000 / 30) carry rounding: 250 ms of frames is 250 ms.
constexpr double kEpsilonMs = 1e-6;

class NullDevice final : public Device {
 public:
  explicit NullDevice(int voices) : voices_(static_cast<std::size_t>(voices)) {}

  AudioBackend backend() const override { return AudioBackend::Null; }
  Loaded loadSound(const std::filesystem::path& path) override { return load(path, false); }
  Loaded loadStream(const std::filesystem::path& path) override { return load(path, true); }

  bool start(int voice, const Asset& asset, const VoiceStart& settings) override {
    Voice& v = voices_[voice];
    v = Voice{};
    v.playing = true;
    v.volume = settings.volume;
    // What the mixer would play: effects panned and resampled, the music voice as it is.
    if (!asset.stream) {
      v.voicing.pan = settings.pan;
      v.voicing.pitch = quantisedPitch(settings.pitch);
    }
    v.voicing.passMs = resampledLengthMs(asset.lengthMs, v.voicing.pitch);
    v.remainingMs = settings.loops < 0 ? std::numeric_limits<double>::infinity()
                                       : v.voicing.passMs * (settings.loops + 1);
    return true;
  }
  void halt(int voice) override { voices_[voice].playing = false; }
  void pause(int voice) override { voices_[voice].paused = true; }
  void resume(int voice) override { voices_[voice].paused = false; }
  void setVolume(int voice, double volume) override { voices_[voice].volume = volume; }
  double volume(int voice) const override { return voices_[voice].volume; }
  Voicing voicing(int voice) const override { return voices_[voice].voicing; }

  void advance(double dtMs, std::vector<int>& ended) override {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      Voice& v = voices_[i];
      if (!v.playing || v.paused) continue;
      v.remainingMs -= dtMs;
      if (v.remainingMs <= kEpsilonMs) {
        v.playing = false;
        ended.push_back(static_cast<int>(i));
      }
    }
  }

 private:
  struct Voice {
    bool playing = false;
    bool paused = false;
    double remainingMs = 0;
    double volume = 0;
    Voicing voicing;
  };

  static Loaded load(const std::filesystem::path& path, bool stream) {
    const auto bytes = readFile(path);
    if (!bytes) return {nullptr, "no such file"};
    const auto length = soundLengthMs(*bytes);
    if (!length) return {nullptr, "not a WAV, Ogg or MP3 sound"};
    auto asset = std::make_shared<Asset>();
    asset->path = path.string();
    asset->lengthMs = *length;
    asset->stream = stream;
    return {std::move(asset), {}};
  }

  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<Device> makeNullDevice(int voices) { return std::make_unique<NullDevice>(voices); }

}  // namespace platform::audio_detail
