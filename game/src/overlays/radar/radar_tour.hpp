#pragma once
// The V-Radar map's first-visit tour: narrations by the agency's two guides and arrows at the
// map's controls, one after the other, each starting once the previous one is dismissed.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "fx/effects.hpp"
#include "overlays/battle/story_telling.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"

namespace vostrel::overlays {

enum class TourTarget { None, NextTarget, Refresh, BelowRefresh, Relocate, Go };

struct TourStep {
  int speaker = 0;  // a narration's character; 0 for an arrow
  bool atRight = false;
  std::vector<std::string> keys;  // a narration's lines, or the arrow's one text
  TourTarget target = TourTarget::None;
  bool mirrored = false;  // the arrow drawn the other way round
};

inline constexpr const char* kRadarTourFlag = "menu:gps:01";
inline constexpr const char* kRadarTourShield = "tutorialAgencyIntro22";
inline constexpr double kBelowRefreshPoints = 50;

const std::vector<TourStep>& radarTourSteps();

struct RadarTourUses {
  StoryTeller teller;
  fx::Effects& effects;
  platform::Group& parent;  // the arrows' layer; targets are in its coordinates
  std::function<platform::Point(TourTarget)> targetPoint;
};

// Runs the steps in order, then `then` (only while the teller's visit lasts).
void runRadarTour(const RadarTourUses& uses, std::function<void()> then);

}  // namespace vostrel::overlays
