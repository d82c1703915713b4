#pragma once
// The audio service for tests: it plays nothing and writes down every call made on it, in
// order, so a test can tell which cues an effect or a dialog played and what it did to the
// music. It answers as a service after its init: every cue of the game's table exists, and a
// cue answers a channel of its own (numbered from 1) unless the effects volume is 0. Its
// channels never complete.
#include <string>
#include <string_view>
#include <vector>

#include "services/audio.hpp"

namespace vostrel::dorvex {

// One call: the operation's name ("play", "stop", "playBGM", "setSoundVolume", ...) and its
// argument as text (the cue, the channel's number, the music id, the volume; empty for none).
struct AudioCall {
  std::string op{};
  std::string arg{};
  friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

struct PlayedCue {
  std::string cue{};
  int loops = 0;
  double volume = 1;  // the factor asked for
  double pitch = 1;
  double pan = 0;               // the position's x as the desktop would pan it
  platform::Channel channel{};  // what the call answered
};

class RecordingAudio final : public Audio {
 public:
  RecordingAudio& init() override;

  bool hasCue(std::string_view cue) const override;
  bool stop(platform::Channel channel) override;

  double getMasterVolume() const override { return volumes_.master; }
  double getMusicVolume() const override { return volumes_.music; }
  double getSoundVolume() const override { return volumes_.sound; }
  void setMasterVolume(double volume) override;

  void muffleMusic() override;
  void unmuffleMusic() override;
  void loadBGM(std::string_view id) override { record("loadBGM", std::string(id)); }
  void playBGM(std::string_view id) override { record("playBGM", std::string(id)); }
  void stopBGM(std::string_view id) override { record("stopBGM", std::string(id)); }
  void stopAllBGM() override { record("stopAllBGM", ""); }
  int download(const SoundDownloadReport& onUpdate) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  const std::vector<PlayedCue>& played() const { return played_; }
  // The names of the cues played, in order.
  std::vector<std::string> cues() const;
  int count(std::string_view cue) const;
  bool musicMuffled() const { return muffled_; }
  void clear();

 private:
  platform::Channel playCue(std::string_view cue, CueOptions options) override;
  void changeMusicVolume(std::optional<double> volume) override;
  void changeSoundVolume(std::optional<double> volume) override;
  void record(std::string op, std::string arg) {
    calls_.push_back({std::move(op), std::move(arg)});
  }

  Volumes volumes_;
  std::vector<AudioCall> calls_;
  std::vector<PlayedCue> played_;
  int lastChannel_ = 0;
  bool muffled_ = false;
};

}  // namespace vostrel::dorvex
