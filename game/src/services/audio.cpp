/*
 * Loads the effect behind each cue once, then plays cues by name at a share of the effects volume.
 * init fills cues_ from the kCues table through load, and play looks names up there, so a cue
 * cannot be found before init has run.
 */
#include "services/audio.hpp"

#include <array>
#include <utility>

#include "core/flattened_name.hpp"

namespace vostrel::dorvex {

namespace {

// The array size below must match its rows: one too many does not compile, and one too few leaves
// a blank row that init would register as a cue with an empty name.
struct CueRow {
  std::string_view cue;
  std::string_view stem;  // the effect's file
};

// Cue names are part of the interface: the battle builds some of them at run time.
constexpr std::array<CueRow, 10> kCues{{
    {"playClick", "click1"},
    {"playButtonPressClick", "camera-shutter1"},
    {"playDimension", "dimension-stop"},
    {"playCutinIn", "highspeed-movement1"},
    {"playCutinOut", "katana-gesture1"},
    {"playBoostTouch", "decision2"},
    {"playBoostGreat", "question2"},
    {"playCash", "money1"},
    {"playHeart", "heart1"},
    {"playBreathing", "breathing1"},
}};

}  // namespace

Audio::Audio(platform::Audio& audio, const platform::Folders& folders)
    : audio_(audio), folders_(folders) {}

std::string Audio::effectPath(std::string_view stem) {
  return "assets/sound/" + std::string(stem) + ".mp3";
}

platform::SoundHandle Audio::load(std::string_view stem) const {
  // A copy in the documents folder wins over the packaged file; if it exists but does not load,
  // the packaged one is tried.
  const std::string path = effectPath(stem);
  if (const auto copy = folders_.path(flattenedName(path), platform::Folder::Documents);
      copy && folders_.exists(flattenedName(path), platform::Folder::Documents)) {
    if (auto sound = audio_.loadSound(*copy)) return sound;
  }
  if (const auto packaged = folders_.path(path, platform::Folder::Resource)) {
    return audio_.loadSound(*packaged);
  }
  return {};
}

Audio& Audio::init() {
  if (ready_) return *this;
  // A sound that fails to load still gets its entry, with an empty handle: hasCue then says true
  // while play answers an empty channel.
  for (const CueRow& row : kCues) cues_.emplace(std::string(row.cue), load(row.stem));
  ready_ = true;
  return *this;
}

bool Audio::hasCue(std::string_view cue) const { return cues_.find(cue) != cues_.end(); }

platform::Channel Audio::play(std::string_view cue, CueOptions options) {
  const auto found = cues_.find(cue);
  if (found == cues_.end() || found->second.empty() || fxVolume_ == 0) return {};
  platform::PlayOptions play;
  play.loops = options.loops;
  // The cue's volume is a factor: effects volume 0.7 with a cue volume of 0.5 plays at 0.35.
  play.volume = fxVolume_ * options.volume;
  play.pitch = options.pitch;
  play.onComplete = std::move(options.onComplete);
  return audio_.play(found->second, std::move(play));
}

// An empty channel is answered false here and does not reach the platform.
bool Audio::stop(platform::Channel channel) { return channel && audio_.stop(channel); }

}  // namespace vostrel::dorvex
