#pragma once
// How a visit to the home map begins. From the title, which has just logged in, the place's
// weather is refreshed and the hub is ready at once. From anywhere else the player is logged in
// first; then, whatever the login answered, the store is opened, the weather refreshed, and
// once ever, after the mission that earns it, the player is asked to rate the game, the chain
// held meanwhile. Nothing goes on once the visit has ended.
#include <cstdint>
#include <functional>

#include "scenes/home_map/home_offers.hpp"
#include "scenes/home_map/hub_state.hpp"

namespace vostrel::scenes::home {

struct EntryUses {
  OfferUses looks;  // the Game, the dialogs, the story bits and the visit
  HubState& hub;
  std::function<void()> initStore{};                    // none: the Game's own
  std::function<void(std::int64_t time)> showWeather;  // the band filled for that time
  std::function<void(bool held)> holdChain;            // the rating prompt on screen or gone
};

void enterHome(const EntryUses& uses, bool fromTop);

// The rating prompt, when it is due: a story bit, then the choice between the store page and a
// later reminder. Held until it is answered.
void offerRating(const EntryUses& uses);

}  // namespace vostrel::scenes::home
