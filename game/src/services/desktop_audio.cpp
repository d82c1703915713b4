/*
 * Loads the sound effects and plays cues on the platform's audio. init() fills effects_ with one
 * handle per effect row, and soundOf() later turns a cue into one of those handles or into
 * nothing. Before init() has run, playCue() treats a cue as silent: it completes through the
 * timers and gives back an empty channel. The volumes and lifetime_ are shared with the music
 * methods of the same class.
 */
#include "services/desktop_audio.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "core/flattened_name.hpp"
#include "platform/log.hpp"
#include "services/audio_cues.hpp"
#include "services/silent_cue.hpp"

#ifndef VOSTREL_SOUND_ROOT
#define VOSTREL_SOUND_ROOT VOSTREL_DATA_DIR
#endif

namespace vostrel::dorvex {

namespace {
constexpr std::string_view kNoSoundFile = "no sound file!! ";
}  // namespace

std::filesystem::path generatedSoundRoot() { return VOSTREL_SOUND_ROOT; }

DesktopAudio::DesktopAudio(platform::Audio& audio, const platform::Folders& folders,
                           platform::Timers& timers, DesktopAudioOptions options)
    : audio_(audio), folders_(folders), timers_(timers), options_(options) {
  if (options_.silent) volumes_ = Volumes{.master = 0, .music = 0, .sound = 0};
}

// timers_ is only borrowed and can go on running after this object, so whatever was started under
// its watch, such as stopBGM's stream release, is cancelled here.
DesktopAudio::~DesktopAudio() { timers_.cancelOwnedBy(lifetime_.watch()); }

std::vector<std::filesystem::path> DesktopAudio::sources(const std::string& path) const {
  std::vector<std::filesystem::path> found;
  const std::string copy = flattenedName(path);
  // The flattened name serves only the documents folder; the other places use the relative path as
  // it stands. This copy is pushed first because callers take the first file that loads.
  if (const auto file = folders_.path(copy, platform::Folder::Documents);
      file && folders_.exists(copy, platform::Folder::Documents)) {
    found.push_back(*file);
  }
  if (const auto file = folders_.path(path, platform::Folder::Resource);
      file && folders_.exists(path, platform::Folder::Resource)) {
    found.push_back(*file);
  }
  for (const std::filesystem::path& root : options_.packageRoots) {
    std::error_code error;
    const std::filesystem::path file = root / path;
    // With the error_code overload an unreadable or absent root counts as "no file" instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, error)) found.push_back(file);
  }
  return found;
}

DesktopAudio& DesktopAudio::init() {
  if (ready_) return *this;
  int missing = 0;
  for (const EffectRow& row : effectRows()) {
    platform::SoundHandle sound;
    const std::string path = effectPath(row.stem, row.extension);
    for (const auto& file : sources(path)) {
      sound = audio_.loadSound(file);
      // A file that exists but does not load leaves the handle empty, and the next source gets its
      // turn.
      if (sound) break;
    }
    if (!sound) {
      ++missing;
      if (options_.alert) options_.alert(std::string(kNoSoundFile) + path);
    }
    // An effect without a file still gets its entry, with an empty handle; soundOf() tests for
    // that.
    effects_.emplace(std::string(row.key), std::move(sound));
  }
  // Without a toolkit to tell the player (tests over a bare folder), one line for them all.
  if (missing > 0 && !options_.alert) {
    platform::print("DEBUG", "audio", "sound files missing:", missing);
  }
  ready_ = true;
  return *this;
}

bool DesktopAudio::hasCue(std::string_view cue) const {
  return ready_ && effectOfCue(cue).has_value();
}

// The pointer leads into effects_, a std::map, whose entries stay in place when others are added.
const platform::SoundHandle* DesktopAudio::soundOf(std::string_view cue) const {
  if (!ready_ || volumes_.sound == 0) return nullptr;
  const std::optional<std::string> effect = effectOfCue(cue);
  if (!effect) return nullptr;
  const auto found = effects_.find(*effect);
  return found == effects_.end() || found->second.empty() ? nullptr : &found->second;
}

platform::Channel DesktopAudio::playCue(std::string_view cue, CueOptions options) {
  const platform::SoundHandle* sound = soundOf(cue);
  if (!sound) {
    completeSilentCue(timers_, std::move(options.onComplete), lifetime_.watch());
    return {};
  }
  platform::PlayOptions play;
  play.loops = options.loops;
  // The cue's own volume scales the player's: 0.5 of a sound volume of 0.5 plays at 0.25.
  play.volume = volumes_.sound * options.volume;
  play.pitch = options.pitch;
  play.pan = platform::clampPan(options.position[0]);
  // A play that finds no free channel completes as a silent cue does.
  auto done = std::make_shared<platform::CompletionListener>(std::move(options.onComplete));
  // The listener is shared because `play` is moved into the platform, while the line after it
  // still needs the callback if no channel was free.
  if (*done) play.onComplete = [done](platform::Channel c, bool completed) { (*done)(c, completed); };
  const platform::Channel channel = audio_.play(*sound, std::move(play));
  if (!channel) completeSilentCue(timers_, std::move(*done), lifetime_.watch());
  return channel;
}

// playCue() returns an empty channel for a silent cue; stopping that is false without asking the
// platform.
bool DesktopAudio::stop(platform::Channel channel) { return channel && audio_.stop(channel); }

void DesktopAudio::setMasterVolume(double volume) {
  volumes_.setMaster(volume);
  setMusicVolume();
  setSoundVolume();
}

void DesktopAudio::changeSoundVolume(std::optional<double> volume) {
  if (options_.silent) return;
  volumes_.setSound(volume);
  // Comes after the new volume is stored, so that a cue started here is played with it.
  playBoostTouch();
}

int DesktopAudio::download(const SoundDownloadReport& onUpdate) {
  if (onUpdate) onUpdate(1, 1, true);
  return 0;
}

}  // namespace vostrel::dorvex
