// The SDL_mixer device. Effects are Mix_Chunks on mixer channels (voice n is mixer channel n);
// streams play on SDL_mixer's one music voice, which stands in for whichever channel holds it.
//
// SDL_mixer reports ends on its audio thread, and also synchronously inside a halt or a play
// that replaces a sound. Each start gets a serial; the hooks queue (voice, serial) and advance()
// keeps only ends whose serial is still the voice's current one, so an end queued for a play
// that was halted or replaced meanwhile is dropped.
//
// SDL_mixer has no pitch: an effect at another pitch plays a resampled copy of its chunk, made
// on its first play and kept with the sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <span>

#include "platform/files.hpp"
#include "audio/device.hpp"
#include "audio/mixer_session.hpp"
#include "audio/resample.hpp"
#include "audio/sound_length.hpp"
#include "c_ptr.hpp"

namespace platform::audio_detail {
namespace {

struct MixerAsset final : Asset {
  std::shared_ptr<MixerSession> session;  // declared first: outlives the data below
  CPtr<Mix_Chunk, Mix_FreeChunk> chunk;
  CPtr<Mix_Music, Mix_FreeMusic> music;
  // The chunk at other pitches, by pitch step: the copies' samples, and chunks over them
  // (declared last, so freed first). Filled on the loop thread as plays ask for them.
  mutable std::optional<PitchedCopies> copies;
  mutable std::map<int, CPtr<Mix_Chunk, Mix_FreeChunk>> pitched;
};

// What the hooks touch: shared with SDL_mixer's audio thread.
class EndQueue {
 public:
  explicit EndQueue(int voices) : serials_(static_cast<std::size_t>(voices) + 1) {}

  int musicIndex() const { return static_cast<int>(serials_.size()) - 1; }
  std::atomic<std::uint64_t>& serial(int index) { return serials_[index]; }

  void push(int index) {
    if (index < 0 || index > musicIndex()) return;
    const std::uint64_t s = serials_[index].load();
    if (s == 0) return;  // a halt of ours
    std::lock_guard lock(mutex_);
    ends_.push_back({index, s});
  }

  // The ends still current, each consumed once.
  void take(std::vector<int>& indexes) {
    std::vector<End> ends;
    {
      std::lock_guard lock(mutex_);
      ends.swap(ends_);
    }
    for (const End& e : ends) {
      std::uint64_t expected = e.serial;
      if (serials_[e.index].compare_exchange_strong(expected, 0)) indexes.push_back(e.index);
    }
  }

 private:
  struct End {
    int index;
    std::uint64_t serial;
  };
  std::vector<std::atomic<std::uint64_t>> serials_;  // per mixer channel, then the music
  std::mutex mutex_;
  std::vector<End> ends_;
};

// SDL_mixer's hooks take no user data, and SDL_mixer is one per process: one device at a time.
std::atomic<EndQueue*> gEnds{nullptr};

void onChannelFinished(int channel) {
  if (EndQueue* q = gEnds.load()) q->push(channel);
}

void onMusicFinished() {
  if (EndQueue* q = gEnds.load()) q->push(q->musicIndex());
}

int level(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

Uint8 gain(double g) { return static_cast<Uint8>(std::lround(std::clamp(g, 0.0, 1.0) * 255)); }

class MixerDevice final : public Device {
 public:
  MixerDevice(std::shared_ptr<MixerSession> session, int voices)
      : session_(std::move(session)), ends_(voices), voicings_(static_cast<std::size_t>(voices)) {
    Mix_AllocateChannels(voices);
    gEnds.store(&ends_);
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
  }

  ~MixerDevice() override {
    // Unhooking takes SDL_mixer's lock, so no hook runs once these return.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    gEnds.store(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }

  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  AudioBackend backend() const override { return AudioBackend::SdlMixer; }

  Loaded loadSound(const std::filesystem::path& path) override {
    if (!std::filesystem::exists(path)) return {nullptr, "no such file"};
    auto asset = makeAsset(path, false);
    asset->chunk.reset(Mix_LoadWAV(path.c_str()));
    if (!asset->chunk) return {nullptr, Mix_GetError()};
    asset->lengthMs = asset->chunk->alen * 1000.0 / session_->bytesPerSecond();
    return {std::move(asset), {}};
  }

  Loaded loadStream(const std::filesystem::path& path) override {
    if (!std::filesystem::exists(path)) return {nullptr, "no such file"};
    auto asset = makeAsset(path, true);
    asset->music.reset(Mix_LoadMUS(path.c_str()));
    if (!asset->music) return {nullptr, Mix_GetError()};
    const double seconds = Mix_MusicDuration(asset->music.get());
    asset->lengthMs = seconds > 0 ? seconds * 1000 : headerLengthMs(path);
    return {std::move(asset), {}};
  }

  bool start(int voice, const Asset& asset, const VoiceStart& s) override {
    const auto& a = static_cast<const MixerAsset&>(asset);
    const int loops = s.loops < 0 ? -1 : s.loops;
    if (a.stream) {
      haltMusic();
      Mix_VolumeMusic(level(s.volume));
      ends_.serial(ends_.musicIndex()) = ++lastSerial_;
      // Mix_PlayMusic counts passes, not repeats.
      if (Mix_PlayMusic(a.music.get(), loops < 0 ? -1 : loops + 1) != 0) {
        ends_.serial(ends_.musicIndex()) = 0;
        return false;
      }
      musicVoice_ = voice;
      voicings_[voice] = {0, 1, a.lengthMs};
      return true;
    }
    halt(voice);
    const Pitched take = atPitch(a, pitchSteps(s.pitch));
    Mix_Volume(voice, level(s.volume));
    Mix_SetPanning(voice, gain(1 - s.pan), gain(1 + s.pan));
    ends_.serial(voice) = ++lastSerial_;
    if (Mix_PlayChannel(voice, take.chunk, loops) < 0) {
      ends_.serial(voice) = 0;
      return false;
    }
    voicings_[voice] = {s.pan, take.pitch, take.chunk->alen * 1000.0 / session_->bytesPerSecond()};
    return true;
  }

  void halt(int voice) override {
    if (voice == musicVoice_) {
      haltMusic();
      return;
    }
    ends_.serial(voice) = 0;
    Mix_HaltChannel(voice);
  }

  void pause(int voice) override {
    if (voice == musicVoice_) Mix_PauseMusic();
    else Mix_Pause(voice);
  }

  void resume(int voice) override {
    if (voice == musicVoice_) Mix_ResumeMusic();
    else Mix_Resume(voice);
  }

  void setVolume(int voice, double volume) override {
    if (voice == musicVoice_) Mix_VolumeMusic(level(volume));
    else Mix_Volume(voice, level(volume));
  }

  double volume(int voice) const override {
    const int v = voice == musicVoice_ ? Mix_VolumeMusic(-1) : Mix_Volume(voice, -1);
    return static_cast<double>(v) / MIX_MAX_VOLUME;
  }

  Voicing voicing(int voice) const override { return voicings_[voice]; }

  void advance(double, std::vector<int>& ended) override {
    indexes_.clear();
    ends_.take(indexes_);
    for (int index : indexes_) {
      if (index != ends_.musicIndex()) {
        ended.push_back(index);
      } else if (musicVoice_ >= 0) {
        ended.push_back(musicVoice_);
        musicVoice_ = -1;
      }
    }
  }

 private:
  struct Pitched {
    Mix_Chunk* chunk;
    double pitch;
  };

  // The sound's chunk at that pitch step, resampled on the step's first play. Only 16-bit
  // output is resampled (the session asks for it); other output plays the sound as it is.
  Pitched atPitch(const MixerAsset& a, int steps) const {
    if (steps == kPitchStepsPerUnit || !session_->sixteenBit()) return {a.chunk.get(), 1};
    auto& chunk = a.pitched[steps];
    if (!chunk) {
      if (!a.copies) {
        const std::span<const std::int16_t> samples(
            reinterpret_cast<const std::int16_t*>(a.chunk->abuf), a.chunk->alen / 2);
        a.copies.emplace(samples, session_->channels());
      }
      const std::vector<std::int16_t>& copy = a.copies->at(steps);
      // SDL_mixer only reads a chunk it did not allocate.
      chunk.reset(Mix_QuickLoad_RAW(const_cast<Uint8*>(reinterpret_cast<const Uint8*>(copy.data())),
                                    static_cast<Uint32>(copy.size() * sizeof(std::int16_t))));
      if (!chunk) return {a.chunk.get(), 1};
    }
    return {chunk.get(), pitchOfSteps(steps)};
  }

  std::shared_ptr<MixerAsset> makeAsset(const std::filesystem::path& path, bool stream) {
    auto asset = std::make_shared<MixerAsset>();
    asset->session = session_;
    asset->path = path.string();
    asset->stream = stream;
    return asset;
  }

  void haltMusic() {
    ends_.serial(ends_.musicIndex()) = 0;
    musicVoice_ = -1;
    Mix_HaltMusic();
  }

  // Formats whose duration SDL_mixer cannot tell: read the headers once.
  static double headerLengthMs(const std::filesystem::path& path) {
    const auto bytes = readFile(path);
    return bytes ? soundLengthMs(*bytes).value_or(0) : 0;
  }

  std::shared_ptr<MixerSession> session_;
  EndQueue ends_;
  std::uint64_t lastSerial_ = 0;
  int musicVoice_ = -1;  // the channel whose stream the music voice plays
  std::vector<int> indexes_;
  std::vector<Voicing> voicings_;  // by voice: what its last start plays at
};

}  // namespace

std::unique_ptr<Device> makeMixerDevice(int voices, std::string& error) {
  if (gEnds.load()) {
    error = "another SDL_mixer audio device is open";
    return nullptr;
  }
  auto session = MixerSession::open(error);
  if (!session) return nullptr;
  return std::make_unique<MixerDevice>(std::move(session), voices);
}

}  // namespace platform::audio_detail
