#pragma once
// The sound cues: short effects played by name ("playClick", "playCash"), each on a free
// channel at the effects volume times the cue's own volume. The Game object makes one at its
// setup and calls init(); until then, and for a cue whose file did not load, a cue plays
// nothing and answers Channel{}.
//
// Effect files are "assets/sound/<stem>.mp3", a downloaded copy in the documents folder
// ("sound+<stem>.mp3") winning over the packaged file.
//
// So far only the cues of the toolkit and the effects are here; music, the volume settings
// and the rest of the cues come with the audio service proper.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/audio.hpp"
#include "platform/files.hpp"

namespace vostrel::dorvex {

struct CueOptions {
  int loops = 0;      // extra passes; -1 without end
  double volume = 1;  // a factor on the effects volume
  double pitch = 1;
  // Where the voice sits; the desktop's voices have no place, so it is kept for callers only.
  std::array<double, 3> position{0, 0, 0};
  platform::CompletionListener onComplete{};
};

class Audio {
 public:
  static constexpr double kDefaultFxVolume = 0.7;

  Audio(platform::Audio& audio, const platform::Folders& folders);

  // Loads every effect the cues play. Later calls do nothing. Returns this object.
  Audio& init();
  bool ready() const { return ready_; }

  // Whether a cue of that name exists (after init); callers that test for a cue before
  // playing it play nothing otherwise.
  bool hasCue(std::string_view cue) const;
  // Plays a cue by name; Channel{} when it played nothing (no such cue, no sound, volume 0).
  platform::Channel play(std::string_view cue, CueOptions options = {});

  platform::Channel playClick(CueOptions o = {}) { return play("playClick", std::move(o)); }
  platform::Channel playButtonPressClick(CueOptions o = {}) {
    return play("playButtonPressClick", std::move(o));
  }
  platform::Channel playDimension(CueOptions o = {}) { return play("playDimension", std::move(o)); }
  platform::Channel playCutinIn(CueOptions o = {}) { return play("playCutinIn", std::move(o)); }
  platform::Channel playCutinOut(CueOptions o = {}) { return play("playCutinOut", std::move(o)); }
  platform::Channel playBoostTouch(CueOptions o = {}) {
    return play("playBoostTouch", std::move(o));
  }
  platform::Channel playBoostGreat(CueOptions o = {}) {
    return play("playBoostGreat", std::move(o));
  }
  platform::Channel playCash(CueOptions o = {}) { return play("playCash", std::move(o)); }
  platform::Channel playHeart(CueOptions o = {}) { return play("playHeart", std::move(o)); }
  platform::Channel playBreathing(CueOptions o = {}) { return play("playBreathing", std::move(o)); }

  // Stops one channel. Channel{} (what a silent cue answered) stops nothing.
  bool stop(platform::Channel channel);

  double getSoundVolume() const { return fxVolume_; }

  // Lowered music while an overlay covers the screen. Only the state for now: the music
  // service, when it comes, fades what plays by it.
  void muffleMusic() { musicMuffled_ = true; }
  void unmuffleMusic() { musicMuffled_ = false; }
  bool musicMuffled() const { return musicMuffled_; }

  // The file an effect stem loads from, for the image download's counterpart and for tests.
  static std::string effectPath(std::string_view stem);

 private:
  platform::SoundHandle load(std::string_view stem) const;

  platform::Audio& audio_;
  const platform::Folders& folders_;
  std::map<std::string, platform::SoundHandle, std::less<>> cues_;  // cue name -> its sound
  double fxVolume_ = kDefaultFxVolume;
  bool ready_ = false;
  bool musicMuffled_ = false;
};

}  // namespace vostrel::dorvex
