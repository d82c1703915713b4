#pragma once
// The audio service: the sound cues (short effects played by name, "playClick", "playCash")
// and the music pieces (an intro played once, then a loop without end), the three volumes and
// the muffled state that lowers the music while an overlay covers the screen.
//
// The app makes one before the toolkit and hands it around by reference, so there is always
// one: DesktopAudio plays through the platform's audio, NullAudio plays nothing, and
// RecordingAudio plays nothing and writes every call down for tests.
//
// The battle builds cue names at run time ("play" + a trigger's sound name), so play(name)
// takes any cue name; the named cues are one-liners over it, so every implementation has them.
// A cue that plays nothing (no such cue, no sound, effects volume 0) answers Channel{}; where the
// service has the loop's timers it still completes, on the next frame (silent_cue.hpp), so a
// caller waiting for the end goes on. stop(Channel{}) stops nothing.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/audio/play_options.hpp"

namespace vostrel::dorvex {

struct CueOptions {
  int loops = 0;      // extra passes; -1 without end
  double volume = 1;  // a factor on the effects volume
  double pitch = 1;   // 2: an octave higher, in half the time
  // Where the source sits: x is the play's pan, clamped to -1..1. The desktop's voices are
  // stereo, so y and z change nothing.
  std::array<double, 3> position{0, 0, 0};
  platform::CompletionListener onComplete{};
};

// The master factor and the two volumes it scales. The music and effects volumes carry the
// master factor from the moment they are set: a later master change alone leaves them be.
struct Volumes {
  static constexpr double kMaxMaster = 2;

  double master = 1;
  double music = 0.3;
  double sound = 0.7;

  void setMaster(double volume) { master = std::clamp(volume, 0.0, kMaxMaster); }
  void setMusic(std::optional<double> volume) {
    if (volume) music = *volume * master;
  }
  void setSound(std::optional<double> volume) {
    if (volume) sound = *volume * master;
  }
};

// The sound download's reports: files done, files in all, whether it went well.
using SoundDownloadReport = std::function<void(int done, int total, bool ok)>;

class Audio {
 public:
  virtual ~Audio() = default;

  // Loads every effect the cues play; later calls do nothing. Returns this object.
  virtual Audio& init() = 0;

  // Whether a cue of that name exists (after init); callers that test for a cue before
  // playing it play nothing otherwise.
  virtual bool hasCue(std::string_view cue) const = 0;
  platform::Channel play(std::string_view cue, CueOptions options = {}) {
    return playCue(cue, std::move(options));
  }
  // Stops one channel a cue answered.
  virtual bool stop(platform::Channel channel) = 0;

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

  virtual double getMasterVolume() const = 0;
  virtual double getMusicVolume() const = 0;
  virtual double getSoundVolume() const = 0;
  // Clamped to 0..2, then the music and effects volumes are applied again.
  virtual void setMasterVolume(double volume) = 0;
  // Given a value, the music volume becomes it times the master factor; either way the music
  // that plays fades to the music volume, muffled or not.
  void setMusicVolume(std::optional<double> volume = std::nullopt) { changeMusicVolume(volume); }
  // Given a value, the effects volume becomes it times the master factor; either way one
  // "playBoostTouch" sounds at the new volume, as the player's feedback.
  void setSoundVolume(std::optional<double> volume = std::nullopt) { changeSoundVolume(volume); }

  // Lowers the music that plays while an overlay covers the screen, and brings it back.
  virtual void muffleMusic() = 0;
  virtual void unmuffleMusic() = 0;

  // Music ids: "title", "menu", "battle1" to "battle4" and "none" (which has no files).
  // playBGM and stopBGM of an id that was never loaded log "not playing bgm" and do nothing.
  virtual void loadBGM(std::string_view id) = 0;
  virtual void playBGM(std::string_view id) = 0;
  virtual void stopBGM(std::string_view id) = 0;
  // stopBGM for every id ever loaded, stopped ones too.
  virtual void stopAllBGM() = 0;

  // Fetches the sound files the game lacks (there are none to fetch): reports (1, 1, true)
  // once, at once, and returns 0.
  virtual int download(const SoundDownloadReport& onUpdate) = 0;

 private:
  virtual platform::Channel playCue(std::string_view cue, CueOptions options) = 0;
  virtual void changeMusicVolume(std::optional<double> volume) = 0;
  virtual void changeSoundVolume(std::optional<double> volume) = 0;
};

}  // namespace vostrel::dorvex
