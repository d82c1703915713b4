#pragma once
// What a status shows on its unit, as plain values the presenter draws: floating texts, rising
// icons, sprite sheets of the effects library, one-shot effects, the unit's looks and the
// power-up beam. Colours are names of the palette.
#include <string>
#include <variant>
#include <vector>

namespace vostrel::battle {

struct TextCue {
  std::string text;  // may hold line breaks
  std::string color;
};

enum class IconMotion {
  Rise,         // the usual rising icon
  ShieldBreak,  // turns to 259 degrees (out-quad, 600 ms), greys out and fades to half alpha
};

struct IconCue {
  std::string icon;
  std::string color;
  IconMotion motion = IconMotion::Rise;
};

// A sheet added to the unit, screen-blended and removed when it ends. Negative scales mirror.
struct SheetCue {
  std::string sheet;  // sheet id: a number or a name
  int loops = 1;
  double speed = 1;
  std::string tint;
  double scaleX = 1, scaleY = 1;
  double anchorX = 0.5, anchorY = 0.5;
  bool neon = false;  // flickers like a neon tube
  int delayMs = 0;    // starts this long after the cue
  int holdMs = 0;     // with shrinkMs: shown this long, then shrunk to a tenth
  int shrinkMs = 0;
};

struct EffectCue {
  int effect = 0;
  std::string color;
  double speed = 1;
  double scaleX = 1, scaleY = 1;  // negative mirrors
  double anchorX = 0.5, anchorY = 0.5;
  double rotation = 0;  // degrees
  double alpha = 1;
  std::string blendMode{};  // "normal", "add", "multiply"; the library's own ("screen") when empty
};

enum class Look {
  Normal,      // the battle's lighting, no status look
  Hidden,      // wood-cut, as a hiding unit
  Illusion,    // see-through and blurred
  KnockedOut,  // desaturated over 500 ms
};

struct PowerUpCue {
  std::string color;
};

// A sheet played once on a unit and removed when done. The library's own blend unless
// `normalBlend`; angles in degrees.
struct SheetPlay {
  std::string sheet;  // sheet id: a number or a name
  std::string color;
  double speed = 1;
  double scaleX = 1, scaleY = 1;
  double anchorX = 0.5, anchorY = 0.5;
  double rotation = 0;
  bool normalBlend = false;
};

// A full-screen flash of `ms`, starting `delayMs` after the call, with an optional sound cue.
struct FlashCue {
  int ms = 0;
  std::string color;
  int delayMs = 0;
  std::string sound;  // the audio cue's name; empty for none
};

struct Cue {
  std::variant<TextCue, IconCue, SheetCue, EffectCue, Look, PowerUpCue> what;
  bool awaited = true;  // the next cue waits for this one to finish
};

using Cues = std::vector<Cue>;

}  // namespace vostrel::battle
