#pragma once
// The status panel's rules: which unit it shows and where it is in its slide (hidden, sliding
// in, shown, sliding out), the completion recorded for the slide-in, and the callbacks that
// wait for the slide-out. The view draws the panel and block and runs the slides; the scene
// zooms and restarts the idle hint.
#include <functional>
#include <optional>
#include <vector>

#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// Where the status block goes and what runs when the panel has slid in; unset fields take the
// block's defaults (bottom right, alpha 0.5).
struct StatusOptions {
  std::optional<double> x{}, y{}, alpha{};
  Completion onComplete{};
};

// Closes one status block: it shrinks away, then `done` (if any) runs. Closing it again, or
// after it has gone, does nothing.
using StatusBlockClose = std::function<void(std::function<void()> done)>;

class StatusPanelView {
 public:
  virtual ~StatusPanelView() = default;
  // Builds the unit's status block at the options' place and hands back its close.
  virtual StatusBlockClose openBlock(Character& unit, const StatusOptions& options) = 0;
  // Replaces the panel's content with the unit's portrait, stats and gauge.
  virtual void drawPanel(Character& unit) = 0;
  // The 300 ms slides. Each completion runs once: when its slide arrives, or at once when a
  // later slide takes the panel over.
  virtual void slideIn(Completion arrived) = 0;
  virtual void slideOut(Completion gone) = 0;
};

// What the panel asks of the battle scene.
class StatusPanelHost {
 public:
  virtual ~StatusPanelHost() = default;
  // The camera's close view on the unit; nothing moves for none.
  virtual void zoomIn(Character* unit) = 0;
  virtual Character* currentCharacter() const = 0;
  virtual void restartZoomTimer() = 0;
};

class StatusPanel {
 public:
  enum class State { Hidden, SlidingIn, Shown, SlidingOut };
  static constexpr double kSlideMs = 300;

  StatusPanel(StatusPanelView& view, StatusPanelHost& host) : view_(view), host_(host) {}
  StatusPanel(const StatusPanel&) = delete;
  StatusPanel& operator=(const StatusPanel&) = delete;

  // Replaces any shown block with the unit's, draws the panel, slides it in and zooms on the
  // unit. The options' onComplete runs once the panel has slid in.
  void showStatus(Character& unit, StatusOptions options = {});
  // Closes the block, slides the panel out, zooms back to the acting unit and restarts the idle
  // hint; then `done` runs (else the completion recorded by the last block). Also when the
  // panel was already hidden, after the same slide time. A request during a slide-out starts
  // nothing more: its callback runs when that slide-out ends.
  void hideStatus(Completion done = {});
  // Builds a block and records its completion, replacing the one before, also with none. The
  // attack menu builds its fighters' blocks so and closes them itself; only showStatus makes
  // the block the panel's own.
  StatusBlockClose drawStatusBlock(Character& unit, StatusOptions options);

  State state() const { return state_; }
  // The unit last drawn in the panel.
  Character* character() const { return character_; }
  bool hasBlock() const { return static_cast<bool>(block_); }

 private:
  void drawMeStatus(Character& unit);
  void closeBlock();
  void slideOutEnded(unsigned slide);

  StatusPanelView& view_;
  StatusPanelHost& host_;
  State state_ = State::Hidden;
  Character* character_ = nullptr;
  StatusBlockClose block_;  // the panel's own block while shown
  Completion recorded_;
  std::vector<Completion> waitingForSlideOut_;
  unsigned slide_ = 0;  // counts slides, so an arrival that was overtaken changes no state
};

}  // namespace vostrel::battle
