#pragma once
// The mini-game's intro at entry: the cut-in cue and its opening banner, the target's and the
// hero's full pictures crossing the screen, the help band, the Ready and Go banners; in
// no-clock mode the tutorial line that starts blinking with Go. Play starts when the Go banner
// has closed, about 1.45 s after entry.
#include <functional>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

class MinigameOverlay;
class OverlayUnit;

class PlayIntro {
 public:
  explicit PlayIntro(MinigameOverlay& overlay) : overlay_(overlay) {}

  // Runs the intro in the field's intro layer; `go` runs once when the Go banner has closed
  // (never once the overlay has exited).
  void run(std::function<void()> go);
  // Play has started: the help band is removed.
  void removeHelp();

  // --- what tests read
  platform::Group* helpBand() const { return help_.get(); }
  platform::Text* tutorialLine() const { return tutorial_.get(); }  // no-clock mode only

 private:
  // The opening banner stands: the pictures, the help band and the Ready banner come.
  void opened();
  void crossPicture(const OverlayUnit& unit, bool isTarget);
  void showHelp();
  // A Ready or Go banner flashing up; `onUp` when it is full size.
  void flashUp(const char* picture, platform::TweenCallback onUp);
  // The Go banner is up: the tutorial line, then everything closes and play starts.
  void goShown(platform::DisplayObject& goBanner);

  MinigameOverlay& overlay_;
  std::function<void()> go_;  // emptied when it runs
  platform::Ref<platform::DisplayObject> back_;  // the opening banner
  platform::Ref<platform::Group> help_;
  platform::Ref<platform::Text> tutorial_;
};

}  // namespace vostrel::overlays
