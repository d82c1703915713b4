#pragma once
// Sprites: a display object that plays frames of an image sheet in named sequences.
//
// Frames are counted from 1 everywhere: a sequence's frames are sheet frame numbers, and the
// sprite's frame() and setFrame() count within the current sequence.
//
// Timing follows the loop clock, not the frame count: one pass over a sequence takes `time` ms
// and each of its frames time / count, at any frame rate. The sprite listens to the runtime's
// frame events for as long as it lives; when a frame falls between two display frames it is
// skipped, and a pass that ends between them ends at the next one. Playing counts from the
// moment of play(); suspension stops the clock, so it stops sprites too.
//
// The sprite's box is the frame's untrimmed size (the same for every frame of a trimmed sheet,
// so a trimmed picture does not jump), laid around the anchor like an image; the picture is
// drawn at its source offset inside it. Resize it by scale. The fill colour tints it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/image_sheet.hpp"
#include "platform/display/object.hpp"
#include "platform/signal.hpp"

namespace platform {

class Image;
class Runtime;

struct SpriteSequence {
  // Initialised so that designated initialisers may leave any of them out.
  std::string name{};
  // Either `frames`, the sheet frames in the order played (repeats allowed), or `count` frames
  // from `start`; a count of 0 runs to the sheet's last frame.
  std::vector<int> frames{};
  int start = 1;
  int count = 0;
  double time = 1000;  // ms for one pass; must be positive
  int loopCount = 0;   // passes; 0 plays without end
};

class Sprite;

// Events come from the frame update, never from inside play() or the setters: "began" at the
// first frame after play() from the start, then at most one "next" per display frame.
enum class SpritePhase {
  Began,  // playing started at the beginning of the sequence
  Next,   // the frame shown changed within a pass (skipped frames are not reported)
  Loop,   // a pass ended and another began
  Ended,  // the last pass ended; the last frame stays shown
};

struct SpriteEvent {
  SpritePhase phase;
  Sprite& target;
  const std::string& sequence;
  int frame;  // within the sequence, from 1, as shown after the change
};

class Sprite : public DisplayObject {
 public:
  // Shows frame 1 of the first sequence, not playing. Throws std::invalid_argument for no
  // sheet, no sequences, a repeated name, a frame outside the sheet, a time that is not
  // positive or a negative loop count.
  Sprite(Runtime& runtime, std::shared_ptr<const ImageSheet> sheet,
         std::vector<SpriteSequence> sequences);
  Sprite(Runtime& runtime, std::shared_ptr<const ImageSheet> sheet, SpriteSequence sequence);
  ~Sprite() override;

  // Plays on from where it stands; after the sequence ended, from its start again.
  void play();
  // Holds the frame shown and the time already spent on it.
  void pause();
  // Stops and shows frame 1 of that sequence; false (with a WARN) for a name it lacks.
  bool setSequence(std::string_view sequenceName);
  // Shows frame `number` of the sequence from its start, playing on if it was playing; after
  // the end, play() then runs the rest of the last pass. False (with a WARN) outside 1..count.
  bool setFrame(int number);

  bool isPlaying() const { return playing_; }
  int frame() const { return static_cast<int>(frameIndex_) + 1; }
  int frameCount() const { return static_cast<int>(current().frames.size()); }
  int sheetFrame() const { return current().frames[frameIndex_]; }
  const std::string& sequence() const { return current().name; }
  const ImageSheet& sheet() const { return *sheet_; }

  // began, next, loop and ended as the sprite plays; listeners may remove the sprite.
  Signal<void(const SpriteEvent&)> animation{"sprite listener"};

  double width() const override { return shownFrame().boxWidth(); }
  double height() const override { return shownFrame().boxHeight(); }
  void setFillColor(Color c) override;
  Bounds localBounds() const override { return anchoredBox(width(), height()); }
  void draw(RenderContext& ctx) const override;

 private:
  struct Sequence {
    std::string name;
    std::vector<int> frames;
    double time;
    int loops;
  };

  const Sequence& current() const { return sequences_[sequence_]; }
  const SheetFrame& shownFrame() const { return sheet_->frame(sheetFrame()); }
  void onFrame(double timeMs);
  void catchUp(std::uint64_t generation);
  void rewind();
  // False when a listener removed the sprite or changed what it plays.
  bool emit(SpritePhase phase, std::uint64_t generation);

  Runtime& runtime_;
  std::shared_ptr<const ImageSheet> sheet_;
  std::vector<Sequence> sequences_;
  std::unique_ptr<Image> drawer_;  // shows the frame's texture; not in the display tree

  std::size_t sequence_ = 0;
  std::size_t frameIndex_ = 0;
  std::int64_t pass_ = 0;
  double position_ = 0;  // ms into the sequence, over all passes
  double lastTime_ = 0;  // loop time up to which position_ counts
  bool playing_ = false;
  bool fresh_ = true;  // at the start: the next update says "began"
  bool ended_ = false;
  std::uint64_t generation_ = 0;  // changes with every play, pause, setSequence, setFrame
};

}  // namespace platform
