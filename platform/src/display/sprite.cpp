/*
 * Plays frame sequences from an image sheet by the runtime's clock and draws the current frame
 * through an inner Image. The constructor checks and expands the sequences, then subscribes to the
 * frame event. While playing, onFrame() adds elapsed time to position_, and catchUp() derives pass
 * and frame from that total and emits the phase events. Listeners may steer the sprite during an
 * event: state changes bump generation_, and emit() compares it so that an outdated update stops.
 */
#include "platform/display/sprite.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/image.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "render/render_context.hpp"

namespace platform {
namespace {

// Frame times like 1000/30 ms add up to a hair under a boundary; this keeps 3 frames at
// 30 fps on the frame that begins at 100 ms.
constexpr double kEpsilonMs = 1e-6;
// A pass far shorter than a display frame, or a long stall, must not flood the listeners.
constexpr std::int64_t kMaxLoopsPerUpdate = 100;

[[noreturn]] void invalid(const SpriteSequence& s, const std::string& problem) {
  throw std::invalid_argument("sprite sequence \"" + s.name + "\": " + problem);
}

// An explicit frame list takes precedence over start and count.
std::vector<int> framesOf(const SpriteSequence& s, const ImageSheet& sheet) {
  const int total = sheet.frameCount();
  const std::string ofSheet = " is not in a sheet of " + std::to_string(total);
  if (!s.frames.empty()) {
    for (int f : s.frames) {
      if (!sheet.hasFrame(f)) invalid(s, "frame " + std::to_string(f) + ofSheet);
    }
    return s.frames;
  }
  if (!sheet.hasFrame(s.start)) invalid(s, "start " + std::to_string(s.start) + ofSheet);
  if (s.count < 0) invalid(s, "count must not be negative");
  // Frames count from 1, and a count of 0 means the rest of the sheet: start 5 of 8 gives 4
  // frames, 5 to 8.
  const int count = s.count > 0 ? s.count : total - s.start + 1;
  if (count > total - s.start + 1) {
    invalid(s, "frames " + std::to_string(s.start) + " to " + std::to_string(s.start + count - 1) +
                   " run past a sheet of " + std::to_string(total));
  }
  std::vector<int> frames(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) frames[i] = s.start + i;
  return frames;
}

}  // namespace

Sprite::Sprite(Runtime& runtime, std::shared_ptr<const ImageSheet> sheet, SpriteSequence sequence)
    : Sprite(runtime, std::move(sheet), std::vector<SpriteSequence>{std::move(sequence)}) {}

Sprite::Sprite(Runtime& runtime, std::shared_ptr<const ImageSheet> sheet,
               std::vector<SpriteSequence> sequences)
    : runtime_(runtime), sheet_(std::move(sheet)) {
  if (!sheet_) throw std::invalid_argument("sprite without an image sheet");
  if (sequences.empty()) throw std::invalid_argument("sprite without sequences");
  for (const SpriteSequence& s : sequences) {
    // The negated comparison refuses NaN along with zero and negative times.
    if (!(s.time > 0)) invalid(s, "time must be positive");
    if (s.loopCount < 0) invalid(s, "loop count must not be negative");
    for (const Sequence& earlier : sequences_) {
      if (earlier.name == s.name) invalid(s, "the name is taken");
    }
    sequences_.push_back(Sequence{s.name, framesOf(s, *sheet_), s.time, s.loopCount});
  }

  const SheetFrame& first = shownFrame();
  drawer_ = std::make_unique<Image>(sheet_->frameTexture(sheetFrame()), first.width, first.height);
  drawer_->anchorX = 0;
  drawer_->anchorY = 0;
  lastTime_ = runtime_.now();
  // The callback captures this, so the subscription is tied to the sprite's lifetime.
  runtime_.events().frame.add([this](const FrameEvent& event) { onFrame(event.timeMs); },
                              lifetime().watch());
}

Sprite::~Sprite() = default;

void Sprite::play() {
  if (playing_) return;
  // Only a sequence that ran to its end starts over; a paused one resumes where it stood.
  if (ended_) rewind();
  playing_ = true;
  // Without this, the time spent paused would count as playing time.
  lastTime_ = runtime_.now();
  ++generation_;
}

void Sprite::pause() {
  if (!playing_) return;
  playing_ = false;
  ++generation_;
}

// Leaves the new sequence stopped on its first frame until play() is called. An unknown name
// changes nothing.
bool Sprite::setSequence(std::string_view sequenceName) {
  const auto it = std::find_if(sequences_.begin(), sequences_.end(),
                               [&](const Sequence& s) { return s.name == sequenceName; });
  if (it == sequences_.end()) {
    print("WARN", "sprite has no sequence", sequenceName);
    return false;
  }
  sequence_ = static_cast<std::size_t>(it - sequences_.begin());
  playing_ = false;
  rewind();
  ++generation_;
  return true;
}

bool Sprite::setFrame(int number) {
  if (number < 1 || number > frameCount()) {
    print("WARN", "sprite frame out of range", number, frameCount());
    return false;
  }
  const Sequence& s = current();
  frameIndex_ = static_cast<std::size_t>(number - 1);
  // Time moves with the frame, or the next update would jump back. In pass 2 of a 1000 ms sequence
  // with 10 frames, frame 4 is at 2000 + 3 * 100 = 2300 ms.
  position_ = static_cast<double>(pass_) * s.time + (number - 1) * (s.time / frameCount());
  lastTime_ = runtime_.now();
  // Lets play() go on from the chosen frame instead of rewinding.
  ended_ = false;
  ++generation_;
  return true;
}

void Sprite::rewind() {
  frameIndex_ = 0;
  pass_ = 0;
  position_ = 0;
  ended_ = false;
  // Makes the next update while playing emit Began.
  fresh_ = true;
}

void Sprite::onFrame(double timeMs) {
  if (!playing_) return;
  // A repeated or earlier time adds nothing, so position_ never runs backwards here.
  if (timeMs > lastTime_) {
    position_ += timeMs - lastTime_;
    lastTime_ = timeMs;
  }
  const std::uint64_t generation = generation_;
  if (fresh_) {
    fresh_ = false;
    if (!emit(SpritePhase::Began, generation)) return;
  }
  catchUp(generation);
}

void Sprite::catchUp(std::uint64_t generation) {
  const Sequence& s = current();
  const std::size_t count = s.frames.size();
  // With 400 ms, 4 frames and position 950, pass is 2, 150 ms remain and the index is 1. With a
  // loop count of 2 the sequence is finished instead: lastPass is 1 and the last frame shows.
  const auto pass = static_cast<std::int64_t>(std::floor((position_ + kEpsilonMs) / s.time));
  const bool finished = s.loops > 0 && pass >= s.loops;
  const std::int64_t lastPass = finished ? s.loops - 1 : pass;
  std::size_t index = count - 1;
  if (!finished) {
    const double inPass = position_ - static_cast<double>(pass) * s.time;
    const double step = std::floor((inPass + kEpsilonMs) / (s.time / static_cast<double>(count)));
    index = static_cast<std::size_t>(std::clamp(step, 0.0, static_cast<double>(count - 1)));
  }

  // Skips passes beyond the limit without events: from pass 3 to 250, pass_ jumps to 150 and 100
  // Loop events follow.
  pass_ = std::max(pass_, lastPass - kMaxLoopsPerUpdate);
  while (pass_ < lastPass) {
    ++pass_;
    // Passes only caught up on report their first frame; the last one reports the frame actually
    // due.
    frameIndex_ = pass_ == lastPass ? index : 0;
    if (!emit(SpritePhase::Loop, generation)) return;
  }
  if (finished) {
    // The final state is set before Ended goes out, so a listener that calls play() rewinds and
    // restarts properly.
    frameIndex_ = count - 1;
    position_ = static_cast<double>(s.loops) * s.time;
    playing_ = false;
    ended_ = true;
    emit(SpritePhase::Ended, generation);
    return;
  }
  // Several frames skipped in one update give a single Next, and none if Loop already reported
  // this frame.
  if (index != frameIndex_) {
    frameIndex_ = index;
    emit(SpritePhase::Next, generation);
  }
}

// Returns false when a listener removed the sprite or changed its playback; the caller must then
// stop, since its computed values no longer apply.
bool Sprite::emit(SpritePhase phase, std::uint64_t generation) {
  animation.emit(SpriteEvent{phase, *this, current().name, frame()});
  return !removed() && generation == generation_;
}

void Sprite::setFillColor(Color c) {
  DisplayObject::setFillColor(c);
  // Drawing goes through the drawer, so it needs the colour too.
  drawer_->setFillColor(c);
}

void Sprite::draw(RenderContext& ctx) const {
  const SheetFrame& f = shownFrame();
  // The drawer follows the frame at draw time; the same texture again changes nothing.
  drawer_->setTexture(sheet_->frameTexture(sheetFrame()));
  drawer_->setWidth(f.width);
  drawer_->setHeight(f.height);
  drawer_->blendMode = blendMode;

  const Bounds box = localBounds();
  // A trimmed frame is shifted to where its pixels sat in the untrimmed picture.
  const double dx = box.xMin + (f.trimmed ? f.sourceX : 0);
  const double dy = box.yMin + (f.trimmed ? f.sourceY : 0);
  RenderContext inner = ctx;
  // The same shift goes into toDevice and the cairo matrix below, keeping both in step for the
  // drawer.
  inner.toDevice = ctx.toDevice * Affine::translation(dx, dy);
  // Moving the matrix is state only; the drawer flushes queued sprites itself if it needs cairo.
  cairo_save(ctx.cr);
  cairo_translate(ctx.cr, dx, dy);
  drawer_->draw(inner);
  cairo_restore(ctx.cr);
}

}  // namespace platform
