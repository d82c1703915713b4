/*
 * Plays a fixed list of narrations and arrows as a chain of callbacks, each step being handed a
 * continuation that starts the next index. The shared tour record travels inside those
 * continuations, so it lives as long as a step is pending, even after the starting call has
 * returned. If the visit ends, the chain stops and the final callback is not run.
 */
#include "overlays/radar/radar_tour.hpp"

#include <cstddef>
#include <memory>
#include <utility>

#include "fx/arrow.hpp"

namespace vostrel::overlays {
namespace {

constexpr int kAgent60 = 60;
constexpr int kAgent20 = 20;

struct Tour {
  RadarTourUses uses;
  std::function<void()> then;
};

void runFrom(const std::shared_ptr<Tour>& tour, std::size_t index) {
  // Tested before every step and before `then`, so nothing borrowed in `uses` is touched once the
  // visit is over.
  if (!tour->uses.teller.visit.alive()) return;
  const std::vector<TourStep>& steps = radarTourSteps();
  // The twelve steps have indices 0 to 11; index 12 ends the tour.
  if (index >= steps.size()) {
    if (tour->then) tour->then();
    return;
  }
  const TourStep& step = steps[index];
  auto next = [tour, index] { runFrom(tour, index + 1); };
  if (step.speaker != 0) {
    tellStory(tour->uses.teller, step.speaker, step.atRight, step.keys, next);
    return;
  }
  // Asked for when the arrow's turn comes, so it reflects where the control is then. An arrow step
  // needs at least one key, since keys.front() is read unchecked.
  const platform::Point at = tour->uses.targetPoint(step.target);
  fx::arrow(tour->uses.effects, tour->uses.parent, at.x, at.y, step.keys.front(),
            {.invert = step.mirrored, .onComplete = next});
}

}  // namespace

const std::vector<TourStep>& radarTourSteps() {
  static const std::vector<TourStep> kSteps{
      {.speaker = kAgent60, .keys = {"gpsUpdate:10"}},
      {.speaker = kAgent20, .atRight = true, .keys = {"gpsUpdate:20"}},
      {.speaker = kAgent60, .keys = {"gpsUpdate:30", "gpsUpdate:40"}},
      {.speaker = kAgent20, .atRight = true, .keys = {"gpsUpdate:50"}},
      {.speaker = kAgent60, .keys = {"gpsUpdate:60"}},
      {.keys = {"gpsUpdate:70"}, .target = TourTarget::NextTarget},
      {.keys = {"gpsUpdate:90"}, .target = TourTarget::Refresh},
      {.keys = {"gpsUpdate:100"}, .target = TourTarget::BelowRefresh},
      {.speaker = kAgent60, .keys = {"gpsUpdate:110"}},
      {.speaker = kAgent20, .atRight = true, .keys = {"..."}},
      {.keys = {"gpsUpdate:120"}, .target = TourTarget::Relocate, .mirrored = true},
      {.keys = {"gpsUpdate:130"}, .target = TourTarget::Go},
  };
  return kSteps;
}

void runRadarTour(const RadarTourUses& uses, std::function<void()> then) {
  // The record copies `uses`, but its effects and parent stay references to the caller's objects.
  runFrom(std::make_shared<Tour>(Tour{uses, std::move(then)}), 0);
}

}  // namespace vostrel::overlays
