#pragma once
// The game's sound effects, the cues that play them and the music pieces, as data: which file
// each loads. A cue named "play" + K plays the effect K with its first letter lowered, unless
// its row names another effect. Files live under "assets/sound/" and "assets/music/".
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vostrel::dorvex {

// The desktop's files are mp3, as on the phones that are not Android.
inline constexpr std::string_view kSoundExtension = "mp3";

struct EffectRow {
  std::string_view key;
  std::string_view stem;                          // the file, less folder and extension
  std::string_view extension = kSoundExtension;  // one effect is a "wav" everywhere
};

struct CueRow {
  std::string_view cue;
  std::string_view effect;  // empty: the cue's own name less "play", first letter lowered
};

struct MusicRow {
  std::string_view id;
  std::string_view intro;  // played once
  std::string_view loop;   // then without end
};

std::span<const EffectRow> effectRows();
std::span<const CueRow> cueRows();
// Every music id that has files ("none" has none).
std::span<const MusicRow> musicRows();

// The effect key a cue plays; nothing for a name that is no cue. A cue may name an effect
// that has no row ("playKukuLeader"): it exists, and plays nothing.
std::optional<std::string> effectOfCue(std::string_view cue);
const EffectRow* findEffect(std::string_view key);
const MusicRow* findMusic(std::string_view id);

// "assets/sound/<stem>.<extension>" and "assets/music/<stem>.<extension>".
std::string effectPath(std::string_view stem, std::string_view extension = kSoundExtension);
std::string musicPath(std::string_view stem, std::string_view extension = kSoundExtension);

}  // namespace vostrel::dorvex
