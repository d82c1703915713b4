/*
 * Runs the real status panel, side menu and order strip over views that note a line for each call
 * instead of drawing. A rule calls a view, the view notes its line, and run() passes the
 * completion to `complete`, which decides when it is called. Slides and fades pass through a Track
 * first, so that a new one ends the one before.
 */
#include "battle/control/battle_hud_recording.hpp"

#include <utility>

#include "battle/units/character.hpp"

namespace vostrel::battle {
namespace {

// One running slide or fade: starting the next ends the one before at once.
class Track {
 public:
  // Ends the earlier movement, then keeps one copy of `done` and returns another. Both share
  // whether they have been called, so whichever runs first silences the other.
  Completion start(Completion done) {
    overtake();
    running_ = std::move(done);
    return running_;
  }
  void overtake() {
    if (running_ && !running_.called()) running_();
    running_ = nullptr;
  }

 private:
  Completion running_;
};

std::string idOf(const Character& unit) { return std::to_string(unit.state().id); }

}  // namespace

class RecordedHud::Views final : public StatusPanelView, public SideMenuView, public OrderStripView {
 public:
  Views(Note note, Complete complete) : note_(std::move(note)), complete_(std::move(complete)) {}

  // --- status panel
  StatusBlockClose openBlock(Character& unit, const StatusOptions&) override {
    note("status block " + idOf(unit));
    auto open = std::make_shared<bool>(true);
    // The closer can be copied, so the flag is shared: the first call clears it, and a later call
    // does nothing, not even running its `done`. The id is read now, so that closing doesn't touch
    // the unit.
    return [this, open, id = idOf(unit)](std::function<void()> done) {
      if (!std::exchange(*open, false)) return;
      run("status blockClosed " + id, done ? Completion(std::move(done)) : Completion());
    };
  }
  void drawPanel(Character& unit) override { note("status panel " + idOf(unit)); }
  // The start() argument is evaluated before run() begins: a slideOut during a slideIn first runs
  // `arrived`, and then notes its own line.
  void slideIn(Completion arrived) override { run("status slideIn", slide_.start(std::move(arrived))); }
  void slideOut(Completion gone) override { run("status slideOut", slide_.start(std::move(gone))); }

  // --- side menu
  void fadeColumnIn(bool exitLit, Completion shown) override {
    run(std::string("menu column in ") + (exitLit ? "lit" : "grey"), fade_.start(std::move(shown)));
  }
  void fadeColumnOut(Completion hidden) override { run("menu column out", fade_.start(std::move(hidden))); }
  void setLookFocusing(bool focusing) override {
    note(std::string("menu look ") + (focusing ? "yellow" : "purple"));
  }
  void wiggle() override { note("menu wiggle"); }
  void stopWiggle() override { note("menu stopWiggle"); }
  void setWaveCounter(const std::string& text, bool visible) override {
    note("menu wave " + text + (visible ? "" : " hidden"));
  }

  // --- order strip
  void advance(bool animated, Completion done) override {
    run(std::string("strip advance") + (animated ? "" : " still"), std::move(done));
  }
  void addIcon(const OrderIcon& icon) override {
    note("strip icon " + (icon.character ? idOf(*icon.character) : std::string("none")) + " slot " +
         std::to_string(icon.slot) + (icon.wave ? " wave " + std::to_string(*icon.wave) : ""));
  }
  void crossFade(Completion done) override { run("strip crossFade", std::move(done)); }
  void showShield() override { note("strip shield shown"); }
  void hideShield() override { note("strip shield hidden"); }

 private:
  void note(const std::string& line) const {
    if (note_) note_(line);
  }
  void run(const std::string& line, Completion done) const {
    note(line);
    if (!done) return;
    // A completion an overtaking slide already ran is not run again.
    complete_(line, [done] {
      if (!done.called()) done();
    });
  }

  Note note_;
  Complete complete_;
  Track slide_;
  Track fade_;
};

// The views are built first because the three rules are made over them. The default callback reads
// lifetime_ when it is called, not when it is built, as that member is constructed last. Its watch
// turns a queued task into nothing once the HUD is gone.
RecordedHud::RecordedHud(const HudHosts& hosts, Note note, Complete complete)
    : views_(std::make_unique<Views>(
          std::move(note),
          complete ? std::move(complete)
                   : Complete([this, &scheduler = hosts.scheduler](const std::string&, Completion done) {
                       scheduler.later([alive = lifetime_.watch(), done = std::move(done)] {
                         if (alive.alive()) done();
                       });
                     }))),
      status_(std::make_unique<StatusPanel>(*views_, hosts.status)),
      menu_(std::make_unique<SideMenu>(*views_, hosts.menu)),
      order_(std::make_unique<OrderStrip>(*views_, hosts.order, hosts.scheduler)),
      rules_{.status = status_.get(), .menu = menu_.get(), .order = order_.get()} {}

// Defined here, where Views is a complete type, as its unique_ptr needs to delete it.
RecordedHud::~RecordedHud() = default;

}  // namespace vostrel::battle
