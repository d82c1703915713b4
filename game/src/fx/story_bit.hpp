#pragma once
// The story bit: a character speaks one or more lines at the bottom of the screen, each typed
// out and advanced by taps (or the back and enter keys), under the default shield.
//
// A line goes from typing to shown; a tap while it types shows it whole, a tap once it is
// shown fades it for the next line, or, after the last line, closes the story bit.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.hpp"
#include "data/character_record.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "services/game_keys.hpp"
#include "text/kit.hpp"
#include "ui/typer_text.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

// The text keys of the lines, one a line; a single key is a list of one.
struct StoryText {
  StoryText() = default;
  StoryText(std::string key) : keys{std::move(key)} {}  // NOLINT: a key is a story of one line
  StoryText(const char* key) : keys{key} {}              // NOLINT
  StoryText(std::vector<std::string> lineKeys) : keys(std::move(lineKeys)) {}  // NOLINT
  StoryText(std::initializer_list<std::string> lineKeys) : keys(lineKeys) {}
  std::vector<std::string> keys;
};

// Initialised so that designated initialisers may leave any of them out.
struct StoryEntry {
  int charId = 0;                      // the speaker, whose record storyBit is given
  StoryText text{};
  bool isRight = false;                // stands at the right, facing left
  std::function<void()> onComplete{};  // after the last line has been dismissed
  // The speaker's record (portrait, name and height); storyBit sets it, replacing any given.
  std::optional<CharacterRecord> characterInfo{};
};

// A tap: a touch that has ended, or a back or enter key while the keys are trapped.
using StoryTap = std::function<void()>;

class StoryGroup : public platform::Group {
 public:
  // The handler of the tap after the last line, installed once the last line is shown.
  StoryTap lastTouch;

  // The line to come next, from 1; it moves on once a line is shown whole.
  int lineIndex() const { return lineIndex_; }
  // The line being typed or shown, while its text is there.
  platform::Text* lineText() const { return typing_ ? typing_->text() : nullptr; }

  // What a tap does now: nothing while the group is not listening.
  void tap();
  // Taps do nothing until the next stage of the story listens again.
  void stopListening() { listening_ = false; }

 private:
  friend StoryGroup& playStory(ui::Ui&, GameKeys&, Effects&, typeloom::BitmapTextKit&,
                               const StoryEntry&);
  void playLine();
  void lineShown();
  void listen(StoryTap handler);

  Effects* effects_ = nullptr;
  typeloom::BitmapTextKit* kit_ = nullptr;
  Random* random_ = nullptr;
  std::vector<std::string> keys_;
  bool isRight_ = false;
  int lineIndex_ = 1;
  std::optional<ui::TyperText> typing_;
  bool lineDone_ = false;  // the line has been shown whole; the typer may say so twice
  StoryTap handler_;
  bool listening_ = false;
};

// The typing time a line is handed: 10 ms a byte, and 1500 ms for a line over 150 bytes. The
// typer's own floor of 20 ms a byte then sets the pace.
double storyTypingMs(std::string_view line);

// Shows the story bit on top of the stage, spoken by `speaker`: the record the Game's
// makeCharacter built for entry.charId. The back and enter keys are trapped from the first
// line until the last tap; the default shield covers the screen meanwhile.
void storyBit(ui::Ui& ui, GameKeys& keys, Effects& effects, typeloom::BitmapTextKit& kit,
              const CharacterRecord& speaker, StoryEntry entry);

// The story group without its backdrop and its closing; `entry.characterInfo` must be set
// (else the assertion "No character for story block"). The caller defines lastTouch.
StoryGroup& playStory(ui::Ui& ui, GameKeys& keys, Effects& effects, typeloom::BitmapTextKit& kit,
                      const StoryEntry& entry);

}  // namespace vostrel::fx
