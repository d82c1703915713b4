#include "services/game_keys.hpp"

#include <utility>

namespace vostrel {

GameKeys::GameKeys(platform::Events& events) {
  events.key.add(
      [this, &events](const platform::KeyEvent& event) {
        // The press of enter while a text field has the keyboard is the field's submission: its
        // release is then swallowed, as one whose press never reached us.
        const bool typing = events.textInputActive() && event.keyName == "enter" &&
                            event.phase == platform::KeyPhase::Down;
        return typing ? false : key(event);
      },
      lifetime_.watch());
}

bool GameKeys::key(const platform::KeyEvent& event) {
  const bool enter = event.keyName == "enter";
  const bool back = event.keyName == "back" || event.keyName == "escape";
  if (!enter && !back) return false;
  if (event.phase == platform::KeyPhase::Down) {
    held_.insert(event.keyName);
    return false;
  }
  if (held_.erase(event.keyName) == 0) return true;
  if (enter) {
    press(confirm_);
  } else if (backActive_) {
    press(back_);
  }
  return true;
}

TrapId GameKeys::nextId() {
  static std::uint64_t lastId = 0;
  return TrapId{++lastId};
}

void GameKeys::press(const Slot& slot) {
  // A copy: the trap usually closes its dialog, which empties the slot while it runs.
  if (Trap trap = slot.trap) {
    trap();
  } else if (auto done = overlayDone_) {
    done();
  }
}

TrapId GameKeys::trapBackButton(Trap trap) {
  back_ = Slot{std::move(trap), nextId()};
  return back_.id;
}

TrapId GameKeys::trapConfirmButton(Trap trap) {
  confirm_ = Slot{std::move(trap), nextId()};
  return confirm_.id;
}

TrapId GameKeys::trapBackAndConfirmButton(Trap trap) {
  const TrapId id = nextId();
  back_ = Slot{trap, id};
  confirm_ = Slot{std::move(trap), id};
  return id;
}

void GameKeys::releaseBackButton() { back_ = Slot{}; }
void GameKeys::releaseConfirmButton() { confirm_ = Slot{}; }

void GameKeys::releaseBackAndConfirmButton() {
  releaseBackButton();
  releaseConfirmButton();
}

void GameKeys::releaseTrap(TrapId id) {
  if (id.empty()) return;
  if (back_.id == id) releaseBackButton();
  if (confirm_.id == id) releaseConfirmButton();
}

}  // namespace vostrel
