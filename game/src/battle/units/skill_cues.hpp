#pragma once
// What an attack skill shows besides the status looks: sprite-sheet effects placed with an
// offset and played for a number of loops, as plain values the presenter draws.
#include <string>

namespace vostrel::battle {

// An effect sheet over a unit; done when its loops end. Negative scales mirror.
struct SkillEffectCue {
  std::string sheet{};  // sheet id: a number or a name ("muzzle")
  std::string color{};
  double scaleX = 1, scaleY = 1;
  double anchorX = 0.5, anchorY = 0.5;
  double offsetX = 0, offsetY = 0;
  double speed = 1;  // negative plays backwards
  int loops = 1;
  double rotation = 0;  // degrees
  double alpha = 1;
  bool behind = false;      // drawn behind the unit's picture
  std::string blendMode{};  // the library's own when empty ("screen")
};

// A projectile from one unit to another: an image of the "fx" class ("elecBall"), or the
// plain light when none is named, turning `turnDegrees` on its way.
struct ProjectileCue {
  std::string image{};
  std::string color{};
  double turnDegrees = 0;
  int ms = 0;  // the flight, out-quad
  std::string blendMode{};  // "multiply" and the like; the image's own ("add") when empty
};

// A picture laid into a post effect, fading in from transparent and turning without end.
struct SpinningImageCue {
  std::string image{};  // of the "menu" class
  double size = 0;      // width and height
  std::string blend{};  // "screen", or empty for the normal blend
  std::string tint{};
  double alpha = 1;
  int fadeInMs = 0;
  int turnMs = 0;  // one full circle; negative turns backwards
};

}  // namespace vostrel::battle
