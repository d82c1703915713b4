#pragma once
// The four briefing texts of the tutorial, one a step: the text to type, how long it types,
// where it stands and how it wraps, and how long the text before it takes to fade.
#include <array>
#include <optional>
#include <string_view>

#include "platform/geometry.hpp"

namespace vostrel::scenes::tutorial {

struct BriefingStep {
  std::string_view textKey;
  double typeMs = 0;                        // the typer's time for the whole text
  std::optional<double> oldTextFadeMs{};    // none for the first step: no text stands before it
  platform::Point fromCentre{};             // the text's position, from the screen centre
  double width = 0;
  double fontSize = 0;
  std::optional<int> wrapAt{};              // none: the typer's own line length
};

inline constexpr double kTextHeight = 200;

inline constexpr std::array<BriefingStep, 4> kBriefingSteps{{
    {.textKey = "intro:10", .typeMs = 3000, .fromCentre = {10, 0}, .width = 370, .fontSize = 20,
     .wrapAt = 36},
    {.textKey = "intro:20", .typeMs = 2000, .oldTextFadeMs = 1500, .fromCentre = {10, 30},
     .width = 370, .fontSize = 20, .wrapAt = 36},
    {.textKey = "intro:25", .typeMs = 4000, .oldTextFadeMs = 500, .fromCentre = {10, 20},
     .width = 370, .fontSize = 20, .wrapAt = 36},
    {.textKey = "intro:30", .typeMs = 1000, .oldTextFadeMs = 1500, .fromCentre = {100, 220},
     .width = 350, .fontSize = 16},
}};

// The step numbered `number` from 1, or null past the briefing (the fifth step is the
// location notice, not a text).
const BriefingStep* briefingStep(int number);

}  // namespace vostrel::scenes::tutorial
