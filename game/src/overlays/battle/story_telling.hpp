#pragma once
// A story bit told over a battle overlay: the speaker's lines in order, and what waits on it
// once they have been dismissed, if the overlay's visit is still on.
#include <functional>
#include <string>
#include <vector>

#include "platform/lifetime.hpp"
#include "text/kit.hpp"

namespace vostrel {
class Game;
namespace fx {
class Effects;
}
namespace ui {
class Ui;
}
}  // namespace vostrel

namespace vostrel::overlays {

struct StoryTeller {
  Game* game = nullptr;                    // none: no story is told
  ui::Ui* ui = nullptr;
  fx::Effects* effects = nullptr;
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker; none: no story is told
  platform::Watch visit{};                 // the overlay's visit: `then` only while it lasts
};

// One story bit of a narration: its speaker, its side and its text keys.
struct Narration {
  int speaker = 0;
  bool atRight = false;
  std::vector<std::string> keys;
};

// The narrations told in turn, each once the one before has closed, while the visit lasts.
void tellNarrations(const StoryTeller& teller, std::vector<Narration> narrations);

// A story bit of `charId` telling the text keys in order; `then` once it has closed. When no
// story can be told, `then` runs at once, so what waits on it goes on.
void tellStory(const StoryTeller& teller, int charId, bool atRight, std::vector<std::string> keys,
               std::function<void()> then = {});

}  // namespace vostrel::overlays
