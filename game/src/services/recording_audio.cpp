/*
 * Logs the operations made on the audio service as name and argument pairs, and keeps a fuller
 * entry for each cue with its options and the channel it answered. Volumes and the muffled flag
 * are really stored, so later answers follow them. Plain queries such as hasCue leave no entry.
 */
#include "services/recording_audio.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "services/audio_cues.hpp"

namespace vostrel::dorvex {

namespace {

std::string text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// An unset volume gives an empty text, which keeps it apart from a volume of 0, written "0".
std::string text(std::optional<double> value) { return value ? text(*value) : std::string(); }

}  // namespace

RecordingAudio& RecordingAudio::init() {
  record("init", "");
  return *this;
}

bool RecordingAudio::hasCue(std::string_view cue) const { return effectOfCue(cue).has_value(); }

platform::Channel RecordingAudio::playCue(std::string_view cue, CueOptions options) {
  record("play", std::string(cue));
  platform::Channel channel;
  // An unknown or silenced cue is still recorded, but gets the default channel and uses up no
  // number: known, unknown, known answer 1, none, 2.
  if (hasCue(cue) && volumes_.sound != 0) channel.number = ++lastChannel_;
  played_.push_back({.cue = std::string(cue),
                     .loops = options.loops,
                     .volume = options.volume,
                     .pitch = options.pitch,
                     .pan = platform::clampPan(options.position[0]),
                     .channel = channel});
  return channel;
}

bool RecordingAudio::stop(platform::Channel channel) {
  record("stop", std::to_string(channel.number));
  // The answer depends on the channel value alone, so stopping the same channel twice gives the
  // same result twice.
  return channel.valid();
}

void RecordingAudio::setMasterVolume(double volume) {
  record("setMasterVolume", text(volume));
  volumes_.setMaster(volume);
}

void RecordingAudio::changeMusicVolume(std::optional<double> volume) {
  record("setMusicVolume", text(volume));
  volumes_.setMusic(volume);
}

void RecordingAudio::changeSoundVolume(std::optional<double> volume) {
  record("setSoundVolume", text(volume));
  volumes_.setSound(volume);
}

void RecordingAudio::muffleMusic() {
  record("muffleMusic", "");
  muffled_ = true;
}

void RecordingAudio::unmuffleMusic() {
  record("unmuffleMusic", "");
  muffled_ = false;
}

int RecordingAudio::download(const SoundDownloadReport& onUpdate) {
  record("download", "");
  if (onUpdate) onUpdate(1, 1, true);
  return 0;
}

std::vector<std::string> RecordingAudio::cues() const {
  std::vector<std::string> names;
  for (const PlayedCue& cue : played_) names.push_back(cue.cue);
  return names;
}

int RecordingAudio::count(std::string_view cue) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [cue](const PlayedCue& p) { return p.cue == cue; }));
}

// Only the two lists are emptied. Volumes, the muffled flag and the channel counter stay, so after
// three numbered cues the next one is still channel 4.
void RecordingAudio::clear() {
  calls_.clear();
  played_.clear();
}

}  // namespace vostrel::dorvex
