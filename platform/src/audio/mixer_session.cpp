/*
 * Brings up SDL audio, the decoders and the output device in that order, and takes them down in
 * reverse when the session is destroyed. A failed open undoes its own steps.
 */
#include "audio/mixer_session.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log.hpp"

namespace platform::audio_detail {
namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkBytes = 1024;  // about 23 ms of latency
int gOpenSessions = 0;             // loop thread only
}  // namespace

std::shared_ptr<MixerSession> MixerSession::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  // A missing decoder is only logged, since files in other formats can still play.
  if (const int got = Mix_Init(wanted); got != wanted)
    print("DEBUG", "audio: some decoders are missing", Mix_GetError());
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkBytes) != 0) {
    error = Mix_GetError();
    // Mix_Quit unloads the decoders for everyone, whatever the number of Mix_Init calls, so it
    // must wait until no session is open.
    if (gOpenSessions == 0) Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  ++gOpenSessions;
  auto session = std::make_shared<MixerSession>(Key{});
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with settings other than those asked for.
  Mix_QuerySpec(&frequency, &format, &channels);
  // At 44100 Hz, 2 channels and 16 bits this is 176400, so a chunk of 88200 bytes lasts 500 ms.
  session->bytesPerSecond_ =
      static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  session->channels_ = channels;
  session->sixteenBit_ = format == AUDIO_S16SYS;
  return session;
}

MixerSession::~MixerSession() {
  Mix_CloseAudio();
  if (--gOpenSessions == 0) Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::audio_detail
