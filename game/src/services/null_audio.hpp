#pragma once
// The audio service of a process without sound: every cue and every piece of music plays
// nothing. It keeps the volumes it is given, so a settings screen still shows them. Given the
// loop's timers, each cue completes on the next frame; without them it never completes.
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "services/audio.hpp"
#include "services/silent_cue.hpp"

namespace vostrel::dorvex {

class NullAudio final : public Audio {
 public:
  NullAudio() = default;
  explicit NullAudio(platform::Timers& timers) : timers_(&timers) {}
  ~NullAudio() override {
    if (timers_) timers_->cancelOwnedBy(lifetime_.watch());
  }
  NullAudio(const NullAudio&) = delete;
  NullAudio& operator=(const NullAudio&) = delete;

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
  platform::Channel playCue(std::string_view, CueOptions options) override {
    if (timers_) completeSilentCue(*timers_, std::move(options.onComplete), lifetime_.watch());
    return {};
  }
  void changeMusicVolume(std::optional<double> volume) override { volumes_.setMusic(volume); }
  void changeSoundVolume(std::optional<double> volume) override { volumes_.setSound(volume); }

  platform::Timers* timers_ = nullptr;
  Volumes volumes_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dorvex
