#include "services/desktop_audio.hpp"

#include <utility>

#include "core/flattened_name.hpp"
#include "platform/log.hpp"
#include "services/audio_cues.hpp"

namespace vostrel::dorvex {

DesktopAudio::DesktopAudio(platform::Audio& audio, const platform::Folders& folders,
                           platform::Timers& timers, DesktopAudioOptions options)
    : audio_(audio), folders_(folders), timers_(timers), options_(options) {
  if (options_.silent) volumes_ = Volumes{.master = 0, .music = 0, .sound = 0};
}

DesktopAudio::~DesktopAudio() { timers_.cancelOwnedBy(lifetime_.watch()); }

std::vector<std::filesystem::path> DesktopAudio::sources(const std::string& path) const {
  std::vector<std::filesystem::path> found;
  const std::string copy = flattenedName(path);
  if (const auto file = folders_.path(copy, platform::Folder::Documents);
      file && folders_.exists(copy, platform::Folder::Documents)) {
    found.push_back(*file);
  }
  if (const auto file = folders_.path(path, platform::Folder::Resource);
      file && folders_.exists(path, platform::Folder::Resource)) {
    found.push_back(*file);
  }
  return found;
}

DesktopAudio& DesktopAudio::init() {
  if (ready_) return *this;
  int missing = 0;
  for (const EffectRow& row : effectRows()) {
    platform::SoundHandle sound;
    for (const auto& file : sources(effectPath(row.stem, row.extension))) {
      sound = audio_.loadSound(file);
      if (sound) break;
    }
    if (!sound) ++missing;
    effects_.emplace(std::string(row.key), std::move(sound));
  }
  // The package ships few sounds yet: one line for all that are missing, not one each.
  if (missing > 0) platform::print("DEBUG", "audio", "sound files missing:", missing);
  ready_ = true;
  return *this;
}

bool DesktopAudio::hasCue(std::string_view cue) const {
  return ready_ && effectOfCue(cue).has_value();
}

platform::Channel DesktopAudio::playCue(std::string_view cue, CueOptions options) {
  if (!ready_ || volumes_.sound == 0) return {};
  const std::optional<std::string> effect = effectOfCue(cue);
  if (!effect) return {};
  const auto found = effects_.find(*effect);
  if (found == effects_.end() || found->second.empty()) return {};
  platform::PlayOptions play;
  play.loops = options.loops;
  play.volume = volumes_.sound * options.volume;
  play.pitch = options.pitch;
  play.onComplete = std::move(options.onComplete);
  return audio_.play(found->second, std::move(play));
}

bool DesktopAudio::stop(platform::Channel channel) { return channel && audio_.stop(channel); }

void DesktopAudio::setMasterVolume(double volume) {
  volumes_.setMaster(volume);
  setMusicVolume();
  setSoundVolume();
}

void DesktopAudio::changeSoundVolume(std::optional<double> volume) {
  if (options_.silent) return;
  volumes_.setSound(volume);
  playBoostTouch();
}

int DesktopAudio::download(const SoundDownloadReport& onUpdate) {
  if (onUpdate) onUpdate(1, 1, true);
  return 0;
}

}  // namespace vostrel::dorvex
