/*
 * Keeps the books on what plays on which channel and drives a Device that makes the sound. A play
 * enters its slot once the device has started it; when it ends or is stopped, its completion is
 * queued rather than called. update does the regular work: it moves the device on, ends the plays
 * that ran out, steps the fades and calls the queued listeners last. Fades and completions
 * therefore stand still unless update is called. Channel numbers start at 1, while slots and
 * device voices count from 0.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/device.hpp"
#include "audio/volume_fade.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace platform {

using audio_detail::Asset;

namespace {

double unit(double volume) { return std::clamp(volume, 0.0, 1.0); }

using AssetCache = std::unordered_map<std::string, std::weak_ptr<const Asset>>;

}  // namespace

// The number of slots is fixed once Audio is constructed, and slot i belongs to device voice i.
// The caches hold weak references, so an asset lives only while a play or someone outside holds
// it.
struct Audio::State {
  struct Play {
    std::shared_ptr<const Asset> asset;
    CompletionListener onComplete;
    double volume = 1;
    audio_detail::VolumeFade fade;
    bool stopWhenFaded = false;
    bool paused = false;
  };

  // Holds all that the call needs, because the slot may have a new play by the time deliver runs.
  struct Completion {
    Channel channel;
    bool completed;
    CompletionListener listener;
  };

  // Declared first, so it goes last: channels and caches hold what it loaded.
  std::unique_ptr<audio_detail::Device> device;
  std::vector<std::optional<Play>> channels;
  AssetCache sounds;
  AssetCache streams;
  double master = 1;
  double music = 1;
  audio_detail::VolumeFade musicFade;
  // Empty until the first update, which therefore moves nothing on.
  std::optional<double> now;  // the last update's time
  std::vector<Completion> pending;
  std::vector<int> ended;  // reused by every update

  // With 8 channels, channel 8 gives index 7 and channel 9 gives nothing.
  std::optional<int> indexOf(Channel channel) const {
    if (!channel.valid() || channel.number > static_cast<int>(channels.size())) return {};
    return channel.number - 1;
  }

  // Looks only at the slot, so a Channel kept from an earlier play reaches whatever plays there
  // now. The pointer is into the slot and must not be used after finish empties it.
  Play* playOn(Channel channel) {
    const auto i = indexOf(channel);
    return i && channels[*i] ? &*channels[*i] : nullptr;
  }
  const Play* playOn(Channel channel) const { return const_cast<State*>(this)->playOn(channel); }

  // With volume 0.5, master 0.8 and music 0.5, an effect sounds at 0.4 and a stream at 0.2.
  double output(const Play& play) const {
    return play.volume * master * (play.asset->stream ? music : 1);
  }
  // The slot must hold a play; callers check that first.
  void push(int i) { device->setVolume(i, output(*channels[i])); }
  void pushAll() {
    for (std::size_t i = 0; i < channels.size(); ++i)
      if (channels[i]) push(static_cast<int>(i));
  }

  // Ends the play on channel i. A play that did not end by itself is halted first.
  void finish(int i, bool completed) {
    // The slot is emptied before the listener can run, so a listener may start a new play on the
    // same channel. The local keeps the asset alive until the device has halted the voice.
    Play play = std::move(*channels[i]);
    channels[i].reset();
    if (!completed) device->halt(i);
    if (play.onComplete) pending.push_back({Channel{i + 1}, completed, std::move(play.onComplete)});
  }

  std::shared_ptr<const Asset> load(const std::filesystem::path& path, bool stream) {
    AssetCache& cache = stream ? streams : sounds;
    // Normalising lets "a/../b.ogg" and "b.ogg" share one entry. The same file loaded as a sound
    // and as a stream gets two assets, one in each cache.
    const std::string key = path.lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end())
      if (auto asset = it->second.lock()) return asset;
    audio_detail::Loaded loaded = stream ? device->loadStream(path) : device->loadSound(path);
    // A failure is not remembered, so the next call tries the file again.
    if (!loaded.asset) {
      print("WARN", stream ? "audio: cannot load stream" : "audio: cannot load sound",
            path.string(), loaded.error);
      return nullptr;
    }
    // Swept only when something new was loaded, which keeps dead paths from piling up without a
    // cost on cache hits.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[key] = loaded.asset;
    return loaded.asset;
  }

  int firstFree() const {
    const auto it = std::find_if(channels.begin(), channels.end(),
                                 [](const auto& play) { return !play.has_value(); });
    return it == channels.end() ? -1 : static_cast<int>(it - channels.begin());
  }

  Channel play(std::shared_ptr<const Asset> asset, PlayOptions options) {
    if (!asset) return {};  // an empty handle: its load already warned
    int i = -1;
    // A named channel is taken even when busy, and its play is ended further down. With none
    // named, only a free channel will do.
    if (options.channel.number != 0) {
      const auto named = indexOf(options.channel);
      if (!named) {
        print("WARN", "audio: no channel", options.channel.number, asset->path);
        return {};
      }
      i = *named;
    } else if ((i = firstFree()) < 0) {
      print("DEBUG", "audio: no free channel", asset->path);
      return {};
    }
    // Only one stream may sound, so a new one ends the old on whichever channel it is. The channel
    // was chosen before this: when all are busy, a stream that names none is refused and the old
    // one plays on.
    if (asset->stream) {
      for (std::size_t j = 0; j < channels.size(); ++j)
        if (channels[j] && channels[j]->asset->stream) finish(static_cast<int>(j), false);
    }
    if (channels[i]) finish(i, false);

    Play play;
    play.asset = std::move(asset);
    play.onComplete = std::move(options.onComplete);
    play.volume = unit(options.volume);
    if (options.fadeInMs > 0) {
      // The target is read before the volume drops to 0: volume 0.8 with a fade-in starts silent
      // and climbs to 0.8.
      play.fade.start(0, play.volume, options.fadeInMs);
      play.volume = 0;
    }
    const audio_detail::VoiceStart start{options.loops, output(play), clampPan(options.pan),
                                         options.pitch};
    // The channel's former play has ended by now, so a failed start leaves the channel empty. The
    // new play's listener is dropped without a call.
    if (!device->start(i, *play.asset, start)) {
      print("WARN", "audio: cannot play", play.asset->path);
      return {};
    }
    channels[i] = std::move(play);
    return Channel{i + 1};
  }

  void step(double dtMs) {
    const bool musicMoved = musicFade.active();
    // Moved before the loop, so the pushes below use the new music volume.
    if (musicMoved) music = musicFade.advance(dtMs);
    for (std::size_t j = 0; j < channels.size(); ++j) {
      if (!channels[j]) continue;
      const int i = static_cast<int>(j);
      Play& play = *channels[j];
      // A paused play's own fade waits for resume, but a paused stream still follows the music
      // fade through the branch below.
      if (play.fade.active() && !play.paused) {
        play.volume = play.fade.advance(dtMs);
        // The fade has just reached its end. finish empties the slot, so play is dangling and push
        // must not run.
        if (!play.fade.active() && play.stopWhenFaded) {
          finish(i, false);
          continue;
        }
        push(i);
      } else if (musicMoved && play.asset->stream) {
        push(i);
      }
    }
  }

  void deliver() {
    // Listeners may stop or start plays, which adds to pending. Swapping keeps the batch steady
    // while it is walked, and the additions wait for the next update.
    std::vector<Completion> batch;
    batch.swap(pending);
    for (Completion& c : batch)
      guarded("audio onComplete", [&c] { c.listener(c.channel, c.completed); });
  }
};

Audio::Audio(AudioOptions options) : state_(std::make_unique<State>()) {
  const int voices = std::max(options.channels, 1);
  if (options.backend == AudioBackend::SdlMixer) {
    std::string error;
    state_->device = audio_detail::makeMixerDevice(voices, error);
    if (!state_->device) print("WARN", "audio: no sound device, playing silently", error);
  }
  // Also the fallback when the mixer fails to open, so the other methods use device without a null
  // check.
  if (!state_->device) state_->device = audio_detail::makeNullDevice(voices);
  state_->channels.resize(static_cast<std::size_t>(voices));
}

// Halts the voices without finish, so listeners of plays still running, and completions still
// queued, are never called.
Audio::~Audio() {
  for (std::size_t i = 0; i < state_->channels.size(); ++i)
    if (state_->channels[i]) state_->device->halt(static_cast<int>(i));
}

AudioBackend Audio::backend() const { return state_->device->backend(); }
int Audio::channelCount() const { return static_cast<int>(state_->channels.size()); }

SoundHandle Audio::loadSound(const std::filesystem::path& path) {
  return SoundHandle(state_->load(path, false));
}

StreamHandle Audio::loadStream(const std::filesystem::path& path) {
  return StreamHandle(state_->load(path, true));
}

Channel Audio::play(const SoundHandle& sound, PlayOptions options) {
  return state_->play(sound.asset_, std::move(options));
}

Channel Audio::play(const StreamHandle& stream, PlayOptions options) {
  return state_->play(stream.asset_, std::move(options));
}

// The listener is not called here: it hears completed = false in the next update.
bool Audio::stop(Channel channel) {
  if (!channel.valid()) {
    // Handed on unchanged, a missing channel would mean "everything", music included.
    print("DEBUG", "audio: stop without a channel stops nothing");
    return false;
  }
  if (!state_->playOn(channel)) return false;
  state_->finish(channel.number - 1, false);
  return true;
}

void Audio::stopAll() {
  for (std::size_t i = 0; i < state_->channels.size(); ++i)
    if (state_->channels[i]) state_->finish(static_cast<int>(i), false);
}

// Touches only the plays present now; one started later sounds at once. A paused play keeps its
// channel and still counts as active.
void Audio::pauseAll() {
  for (std::size_t i = 0; i < state_->channels.size(); ++i) {
    auto& play = state_->channels[i];
    if (!play || play->paused) continue;
    play->paused = true;
    state_->device->pause(static_cast<int>(i));
  }
}

void Audio::resumeAll() {
  for (std::size_t i = 0; i < state_->channels.size(); ++i) {
    auto& play = state_->channels[i];
    if (!play || !play->paused) continue;
    play->paused = false;
    state_->device->resume(static_cast<int>(i));
  }
}

bool Audio::isActive(Channel channel) const { return state_->playOn(channel) != nullptr; }

bool Audio::isPaused(Channel channel) const {
  const State::Play* play = state_->playOn(channel);
  return play && play->paused;
}

// firstFree gives -1 when all are busy, which becomes channel 0, the number that play reads as no
// channel named.
Channel Audio::findFreeChannel() const { return Channel{state_->firstFree() + 1}; }

int Audio::activeCount() const {
  return static_cast<int>(std::count_if(state_->channels.begin(), state_->channels.end(),
                                        [](const auto& play) { return play.has_value(); }));
}

void Audio::setMasterVolume(double volume) {
  state_->master = unit(volume);
  state_->pushAll();
}

double Audio::masterVolume() const { return state_->master; }

void Audio::setMusicVolume(double volume) {
  // Otherwise a fade under way would overwrite the new volume at the next update.
  state_->musicFade.cancel();
  state_->music = unit(volume);
  state_->pushAll();
}

double Audio::musicVolume() const { return state_->music; }

void Audio::fadeMusicVolume(double to, double durationMs) {
  if (durationMs <= 0) return setMusicVolume(to);
  // Starts from the present volume, so replacing a running fade makes no jump.
  state_->musicFade.start(state_->music, unit(to), durationMs);
}

bool Audio::setChannelVolume(Channel channel, double volume) {
  State::Play* play = state_->playOn(channel);
  if (!play) return false;
  play->fade.cancel();
  // Calls off a fadeOut under way, so the play goes on at the new volume.
  play->stopWhenFaded = false;
  play->volume = unit(volume);
  state_->push(channel.number - 1);
  return true;
}

bool Audio::fadeChannelVolume(Channel channel, double to, double durationMs) {
  if (durationMs <= 0) return setChannelVolume(channel, to);
  State::Play* play = state_->playOn(channel);
  if (!play) return false;
  play->fade.start(play->volume, unit(to), durationMs);
  // A fade to 0 here leaves the play running in silence, holding its channel; fadeOut ends it.
  play->stopWhenFaded = false;
  return true;
}

bool Audio::fadeOut(Channel channel, double durationMs) {
  if (durationMs <= 0) return stop(channel);
  State::Play* play = state_->playOn(channel);
  if (!play) return false;
  play->fade.start(play->volume, 0, durationMs);
  play->stopWhenFaded = true;
  return true;
}

// The channel's own volume, without master and music; outputVolume gives what the device was told,
// as the device holds it.
double Audio::channelVolume(Channel channel) const {
  const State::Play* play = state_->playOn(channel);
  return play ? play->volume : 0;
}

double Audio::outputVolume(Channel channel) const {
  return state_->playOn(channel) ? state_->device->volume(channel.number - 1) : 0;
}

Voicing Audio::voicing(Channel channel) const {
  return state_->playOn(channel) ? state_->device->voicing(channel.number - 1) : Voicing{};
}

void Audio::update(double nowMs) {
  State& s = *state_;
  // Times 1000, 1016, 900, 916 give steps of 0, 16, 0 and 16: a clock that goes back costs one
  // step and then counts on from there.
  const double dt = s.now ? std::max(0.0, nowMs - *s.now) : 0;
  s.now = nowMs;
  // The device first: a sound that ends within this step completes rather than fading out.
  s.ended.clear();
  s.device->advance(dt, s.ended);
  for (int i : s.ended)
    if (s.channels[i]) s.finish(i, true);
  if (dt > 0) s.step(dt);
  // Runs even when no time has passed, so a stopped play is reported all the same. It comes last
  // because listeners may change the channels.
  s.deliver();
}

}  // namespace platform
