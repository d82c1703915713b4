/*
 * Picks a mode's tutorial from the player's flags and returns its texts, speaker, arrow offset and
 * crossing as plain data, or nothing when neither tutorial is due.
 */
#include "overlays/battle/counter_game/counter_tutorial.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kTutorialToX = 400;  // both modes: the attack's tutorial stops short of 600
// From local x -100 to 400 is 500 units: about 167 a second here, 200 in the follow-up.
constexpr double kFirstTutorialMs = 3000;
constexpr double kFollowUpTutorialMs = 2500;
constexpr double kFollowUpArrowShift = 50;  // away from the icon, towards the marker

}  // namespace

std::string scoringTutorialFlag(CounterMode mode) {
  return mode == CounterMode::Defence ? "rules:counter:01" : "rules:counter:02";
}

std::optional<CounterTutorial> chooseTutorial(CounterMode mode, CounterTutorialFlags& flags) {
  const bool defence = mode == CounterMode::Defence;
  const CounterSpeaker speaker = defence ? CounterSpeaker::Defender : CounterSpeaker::Attacker;
  const CrossingEase ease = defence ? CrossingEase::SineIn : CrossingEase::Linear;
  // Must come first: asking for the follow-up sets its flag, which would use it up before the
  // player has scored.
  if (flags.needsTutorial(scoringTutorialFlag(mode))) {
    return CounterTutorial{defence ? "missionCountergame:60" : "missionCountergame:80", speaker,
                           defence ? "missionCountergame:70" : "missionCountergame:90", 0,
                           {kTutorialToX, kFirstTutorialMs, ease}};
  }
  if (flags.doOnceTutorial(defence ? "rules:counter:04" : "rules:counter:05")) {
    // The offset's sign follows the mode, giving arrow x 68 + 50 = 118 in defence and 425 - 50 =
    // 375 in attack.
    return CounterTutorial{defence ? "missionCountergame:120" : "missionCountergame:140",
                           speaker,
                           defence ? "missionCountergame:130" : "missionCountergame:150",
                           defence ? kFollowUpArrowShift : -kFollowUpArrowShift,
                           {kTutorialToX, kFollowUpTutorialMs, ease}};
  }
  return std::nullopt;
}

}  // namespace vostrel::overlays
