#pragma once
// The game's key routing and its two key traps: the back key (Escape, the phone's back button)
// and the enter key. Dialogs and pop-ups trap them so that the keys answer them instead of
// closing the overlay beneath. The app makes one for the process; every reboot empties it.
//
// Only the release ("up") of "enter", "back" and "escape" counts, and those releases are always
// reported as handled, so the platform's own handling of them never runs; everything else,
// presses of these keys included, is passed on. A release whose press never reached us (the
// device's alert took it, and closed on it) is swallowed without acting, so answering that
// alert with a key does not also close the overlay beneath.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/events.hpp"
#include "platform/lifetime.hpp"

namespace vostrel {

// Names what one trap call put into the slots, so that whoever set it can take back its own
// trap without clearing one set after it by somebody else.
struct TrapId {
  std::uint64_t id = 0;
  bool empty() const { return id == 0; }
  friend bool operator==(TrapId, TrapId) = default;
};

class GameKeys {
 public:
  using Trap = std::function<void()>;

  // Starts listening to the platform's key events.
  explicit GameKeys(platform::Events& events);
  GameKeys(const GameKeys&) = delete;
  GameKeys& operator=(const GameKeys&) = delete;

  // The key listener: true when the key was consumed.
  bool key(const platform::KeyEvent& event);

  // One slot per key: a new trap replaces the one before.
  TrapId trapBackButton(Trap trap);
  TrapId trapConfirmButton(Trap trap);
  TrapId trapBackAndConfirmButton(Trap trap);  // one trap, one id, in both slots
  // Each empties its slot(s) whoever set the trap.
  void releaseBackButton();
  void releaseConfirmButton();
  void releaseBackAndConfirmButton();
  // Empties only the slots that still hold that trap.
  void releaseTrap(TrapId id);

  bool hasBackTrap() const { return static_cast<bool>(back_.trap); }
  bool hasConfirmTrap() const { return static_cast<bool>(confirm_.trap); }

  // While inactive, back and escape reach neither a trap nor the overlay (still consumed).
  void setBackButtonActive(bool active) { backActive_ = active; }
  bool backButtonActive() const { return backActive_; }

  // What an untrapped key does: close the open overlay through its done(), when there is one.
  // The Game object supplies it; without it an untrapped key does nothing.
  void setOverlayDone(std::function<void()> done) { overlayDone_ = std::move(done); }

 private:
  struct Slot {
    Trap trap;
    TrapId id;
  };
  // Unique across every GameKeys of the process (a counter, the one thread of the loop's): an
  // id taken back late, from keys that have been replaced, must match no trap set since.
  static TrapId nextId();
  void press(const Slot& slot);

  Slot back_;
  Slot confirm_;
  bool backActive_ = true;
  std::set<std::string, std::less<>> held_;  // keys pressed and not yet released
  std::function<void()> overlayDone_;
  platform::Lifetime lifetime_;  // ends the key listener with this object
};

}  // namespace vostrel
