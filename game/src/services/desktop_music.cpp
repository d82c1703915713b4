// The music side of the desktop audio: pieces of an intro and a loop on the platform's streams.
#include <string>
#include <utility>
#include <vector>

#include "platform/log.hpp"
#include "services/audio_cues.hpp"
#include "services/desktop_audio.hpp"

namespace vostrel::dorvex {

namespace {

constexpr double kIntroFadeInMs = 3000;
constexpr double kFadeMs = 500;
constexpr double kFadeOutMs = 2000;
constexpr double kReleaseAfterMs = 2100;
constexpr double kMuffledFactor = 0.6;      // music already playing when an overlay opens
constexpr double kMuffledLoopFactor = 0.3;  // a loop that starts while muffled

}  // namespace

struct DesktopAudio::Piece {
  platform::StreamHandle intro;
  platform::StreamHandle loop;
  platform::Channel channel;  // of the part playing now, or of the last one
  bool sounding = false;      // whether `channel` still holds one of this piece's parts
  int plays = 0;              // counts the parts started, so a late end of an earlier one is told
  bool isFadingOut = false;
};

void DesktopAudio::loadBGM(std::string_view id) {
  const MusicRow* row = findMusic(id);
  if (!row) {
    // "none", and any id outside the table, has no files: nothing to load.
    if (id != "none") platform::print("WARN", "no such bgm", std::string(id));
    return;
  }
  auto open = [this](std::string_view stem) {
    for (const auto& file : sources(musicPath(stem))) {
      if (platform::StreamHandle stream = audio_.loadStream(file)) return stream;
    }
    return platform::StreamHandle{};
  };
  auto piece = std::make_shared<Piece>();
  piece->intro = open(row->intro);
  piece->loop = open(row->loop);
  playingMusic_.insert_or_assign(std::string(id), std::move(piece));
}

platform::CompletionListener DesktopAudio::whenPartEnds(const std::shared_ptr<Piece>& piece,
                                                        bool intro) {
  return [this, alive = lifetime_.watch(), weak = std::weak_ptr<Piece>(piece), intro,
          play = ++piece->plays](platform::Channel, bool completed) {
    const std::shared_ptr<Piece> p = weak.lock();
    // Gone with this object, replaced by a later load of its id, or started again since.
    if (!alive.alive() || !p || p->plays != play) return;
    p->sounding = false;
    if (!intro || !completed) return;
    p->intro.reset();
    if (p->loop && !p->isFadingOut) startLoop(p);
  };
}

void DesktopAudio::startLoop(const std::shared_ptr<Piece>& piece) {
  platform::PlayOptions play;
  play.loops = -1;
  play.volume = muffled_ ? kMuffledLoopFactor * volumes_.music : volumes_.music;
  play.onComplete = whenPartEnds(piece, false);
  piece->channel = audio_.play(piece->loop, std::move(play));
  piece->sounding = piece->channel.valid();
}

std::shared_ptr<DesktopAudio::Piece> DesktopAudio::loadedPiece(std::string_view id) const {
  const auto found = playingMusic_.find(id);
  if (found != playingMusic_.end()) return found->second;
  platform::print("WARN", "not playing bgm", std::string(id));
  return nullptr;
}

void DesktopAudio::playBGM(std::string_view id) {
  if (options_.silent) return;
  const std::shared_ptr<Piece> piece = loadedPiece(id);
  if (!piece) return;
  platform::PlayOptions play;
  play.volume = volumes_.music;  // the muffled state leaves the intro alone
  play.fadeInMs = kIntroFadeInMs;
  play.onComplete = whenPartEnds(piece, true);
  piece->channel = audio_.play(piece->intro, std::move(play));
  piece->sounding = piece->channel.valid();
}

void DesktopAudio::stopBGM(std::string_view id) {
  if (options_.silent) return;
  const std::shared_ptr<Piece> piece = loadedPiece(id);
  if (!piece) return;
  // A piece that never started, or has ended, has nothing to fade; its channel may be
  // another sound's by now.
  if (piece->sounding) audio_.fadeOut(piece->channel, kFadeOutMs);
  piece->isFadingOut = true;
  timers_.start(
      kReleaseAfterMs,
      [weak = std::weak_ptr<Piece>(piece)](const platform::TimerEvent&) {
        if (const std::shared_ptr<Piece> p = weak.lock()) {
          p->intro.reset();
          p->loop.reset();
          p->isFadingOut = false;
        }
      },
      1, lifetime_.watch());
}

void DesktopAudio::stopAllBGM() {
  std::vector<std::string> ids;
  for (const auto& [id, piece] : playingMusic_) ids.push_back(id);
  for (const std::string& id : ids) stopBGM(id);
}

platform::Channel DesktopAudio::musicChannel(std::string_view id) const {
  const auto found = playingMusic_.find(id);
  if (found == playingMusic_.end() || !found->second->sounding) return {};
  return found->second->channel;
}

void DesktopAudio::fadeMusicTo(double volume) {
  for (const auto& [id, piece] : playingMusic_) {
    if (piece->sounding) audio_.fadeChannelVolume(piece->channel, volume, kFadeMs);
  }
}

void DesktopAudio::muffleMusic() {
  muffled_ = true;
  fadeMusicTo(kMuffledFactor * volumes_.music);
}

void DesktopAudio::unmuffleMusic() {
  muffled_ = false;
  fadeMusicTo(volumes_.music);
}

void DesktopAudio::changeMusicVolume(std::optional<double> volume) {
  volumes_.setMusic(volume);
  fadeMusicTo(volumes_.music);
}

}  // namespace vostrel::dorvex
