#pragma once
// The audio service on the desktop: cues and music through the platform's audio.
//
// Effects load whole at init() and music streams at loadBGM(), each from a downloaded copy in
// the documents folder ("sound+<stem>.mp3", "music+<stem>.mp3") when there is one, else from
// the package: the resource folder, then the generated sounds (generatedSoundRoot()). An
// effect found nowhere is reported with the alert "no sound file!! " and its path, once, at
// init, and its cues play nothing; a music file found nowhere leaves its part silent.
//
// A cue that plays nothing still completes on the next frame (silent_cue.hpp).
//
// A piece of music plays its intro once, fading in over 3 s, then its loop without end; the
// loop starts at once at the music volume (0.3 of it while muffled). stopBGM fades the piece
// out over 2 s and lets its streams go 2.1 s after the stop. Every later volume change fades
// over 0.5 s.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/files.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "services/audio.hpp"

namespace vostrel::dorvex {

// The folder that holds the generated placeholder sounds ("assets/sound/", "assets/music/").
std::filesystem::path generatedSoundRoot();

struct DesktopAudioOptions {
  // A developer's build with music switched off: every volume starts at 0, and
  // setSoundVolume, playBGM and stopBGM do nothing.
  bool silent = false;
  // Folders searched after the resource folder, in order, by the same relative path.
  std::vector<std::filesystem::path> packageRoots{};
  // Shows the player a message (the toolkit's alert); none: missing files are only logged.
  std::function<void(const std::string& message)> alert{};
};

class DesktopAudio final : public Audio {
 public:
  // The timers run the release of a stopped piece's streams.
  DesktopAudio(platform::Audio& audio, const platform::Folders& folders, platform::Timers& timers,
               DesktopAudioOptions options = {});
  ~DesktopAudio() override;
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  DesktopAudio& init() override;
  bool ready() const { return ready_; }

  bool hasCue(std::string_view cue) const override;
  bool stop(platform::Channel channel) override;

  double getMasterVolume() const override { return volumes_.master; }
  double getMusicVolume() const override { return volumes_.music; }
  double getSoundVolume() const override { return volumes_.sound; }
  void setMasterVolume(double volume) override;

  void muffleMusic() override;
  void unmuffleMusic() override;
  bool musicMuffled() const { return muffled_; }

  void loadBGM(std::string_view id) override;
  void playBGM(std::string_view id) override;
  void stopBGM(std::string_view id) override;
  void stopAllBGM() override;
  // The channel a piece sounds on now; Channel{} while it does not.
  platform::Channel musicChannel(std::string_view id) const;

  int download(const SoundDownloadReport& onUpdate) override;

 private:
  struct Piece;

  platform::Channel playCue(std::string_view cue, CueOptions options) override;
  // The loaded sound a cue plays now; none when it would play nothing.
  const platform::SoundHandle* soundOf(std::string_view cue) const;
  void changeMusicVolume(std::optional<double> volume) override;
  void changeSoundVolume(std::optional<double> volume) override;

  // The files to try for a package path, in order: the downloaded copy, then the packaged
  // file; only those that exist.
  std::vector<std::filesystem::path> sources(const std::string& path) const;
  void fadeMusicTo(double volume);
  // The piece loaded under that id; none, and a WARN, for an id never loaded.
  std::shared_ptr<Piece> loadedPiece(std::string_view id) const;
  void startLoop(const std::shared_ptr<Piece>& piece);
  platform::CompletionListener whenPartEnds(const std::shared_ptr<Piece>& piece, bool intro);

  platform::Audio& audio_;
  const platform::Folders& folders_;
  platform::Timers& timers_;
  DesktopAudioOptions options_;
  Volumes volumes_;
  std::map<std::string, platform::SoundHandle, std::less<>> effects_;  // key -> its sound
  // Every piece ever loaded, by id; a later load of the same id replaces its record.
  std::map<std::string, std::shared_ptr<Piece>, std::less<>> playingMusic_;
  bool ready_ = false;
  bool muffled_ = false;
  platform::Lifetime lifetime_;  // ends the music's callbacks and release timers with this object
};

}  // namespace vostrel::dorvex
