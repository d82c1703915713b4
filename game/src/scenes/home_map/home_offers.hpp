#pragma once
// What the home map offers on its own once its chain reaches it: the agency's earnings since
// the last collection (with the first time's story), and the secret microfilm found in a
// battle, whose rewarded video grants its reward. Each runs to its end and then says so; the
// hub's chain waits meanwhile.
#include <functional>

#include "fx/effects.hpp"
#include "model/game.hpp"
#include "platform/lifetime.hpp"
#include "text/kit.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes::home {

struct OfferUses {
  Game& game;
  ui::Ui& ui;
  fx::Effects& effects;
  typeloom::BitmapTextKit* kit = nullptr;  // the story bits' tap marker; none: they close at once
  platform::Watch visit;                   // the hub's visit: nothing goes on once it has left
  std::function<void()> showCash{};        // the hub's cash label reads the player's cash again
  std::function<void()> updateBoosts{};    // the hub's boost icons
};

// The earnings of checkEarnings collected, the first time ever after four story bits. `done`
// says whether they were collected (a failure is told to the player and not retried).
void runEarnings(const OfferUses& uses, std::function<void(bool collected)> done);

// The stored tape handed to the rewarded video, and what it granted shown. `done` at the end,
// whatever happened.
void runMicrofilm(const OfferUses& uses, std::function<void()> done);

}  // namespace vostrel::scenes::home
