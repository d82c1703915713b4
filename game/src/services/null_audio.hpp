#pragma once
// The audio service of a process without sound: every cue and every piece of music plays
// nothing. It keeps the volumes it is given, so a settings screen still shows them.
#include "services/audio.hpp"

namespace vostrel::dorvex {

class NullAudio final : public Audio {
 public:
  NullAudio& init() override { return *this; }

  bool hasCue(std::string_view) const override { return false; }
  bool stop(platform::Channel) override { return false; }

  double getMasterVolume() const override { return volumes_.master; }
  double getMusicVolume() const override { return volumes_.music; }
  double getSoundVolume() const override { return volumes_.sound; }
  void setMasterVolume(double volume) override { volumes_.setMaster(volume); }

  void muffleMusic() override {}
  void unmuffleMusic() override {}
  void loadBGM(std::string_view) override {}
  void playBGM(std::string_view) override {}
  void stopBGM(std::string_view) override {}
  void stopAllBGM() override {}

  int download(const SoundDownloadReport& onUpdate) override {
    if (onUpdate) onUpdate(1, 1, true);
    return 0;
  }

 private:
  platform::Channel playCue(std::string_view, CueOptions) override { return {}; }
  void changeMusicVolume(std::optional<double> volume) override { volumes_.setMusic(volume); }
  void changeSoundVolume(std::optional<double> volume) override { volumes_.setSound(volume); }

  Volumes volumes_;
};

}  // namespace vostrel::dorvex
