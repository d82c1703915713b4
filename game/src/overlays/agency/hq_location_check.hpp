#pragma once
// The H.Q.'s location step, once per run of the game: when the agency has no location yet, the
// narrator asks to verify it, the device's position is taken and turned into an address, and,
// once the player agrees with the city, the agency moves there. A failure or the end of the
// step rebuilds the H.Q., so its panel shows what the agency holds now.
#include <functional>
#include <string>
#include <vector>

#include "model/game.hpp"
#include "platform/lifetime.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kVerifyLocationLine =
    "Could you verify the location of our H.Q. for me Boss?";
inline constexpr const char* kGetLocationQuestion = "First we need to get our current location";
inline constexpr const char* kCityQuestion =
    "I would say we are located in %(city)s. Does that seem right Boss?";
inline constexpr const char* kCalibratedAlert =
    "Perfect, I've calibrated the V-Computer to %(city)s";
inline constexpr const char* kRelocateNetworkAlert =
    "Seem's like there is a network problem, we can't relocate at this time, let's try again later";
inline constexpr const char* kEnableGpsAlert = "Please Enable your GPS to update local conditions";
inline constexpr int kGpsDisabledCode = 2;

// Once per Game: the first call marks the run and answers whether the agency has no location
// (none, or a record without entries); every later call answers false.
bool needsRadarTutorial(Game& game);

struct LocationCheckUses {
  Game& game;
  ui::Ui& ui;
  // Tells the narrator's lines, then calls `then`.
  std::function<void(std::vector<std::string> lines, std::function<void()> then)> narrate;
  std::function<void()> reopen;  // the H.Q. built anew
  platform::Watch visit;         // the H.Q.'s showing: later steps only while it lasts
};

// Starts the step: the narration, then the questions and the requests in turn.
void radarTutorial(const LocationCheckUses& uses);

}  // namespace vostrel::overlays
