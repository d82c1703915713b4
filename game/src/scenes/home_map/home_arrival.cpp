/*
 * Runs the arrival as a chain of callbacks: a login unless the player comes from the title, then
 * the weather, the queued tasks and the menu. The steps are moved once into a shared const block
 * that the callbacks capture, which keeps it alive while a reply is pending. A failed login or
 * weather update is only logged, and the chain goes on.
 */
#include "scenes/home_map/home_arrival.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/log.hpp"

namespace vostrel::scenes::home {
namespace {

constexpr const char* kTag = "menu";

using Steps = std::shared_ptr<const ArrivalSteps>;

void afterWeather(const Steps& steps) {
  steps->showWeather(steps->game.getTime());
  // With no tasks queued the menu opens at once and setBusy is never called.
  if (steps->game.countTasks() == 0) {
    steps->openMenu();
    return;
  }
  steps->setBusy(true);
  steps->game.processTasks([steps] {
    if (!steps->alive.alive()) return;
    steps->setBusy(false);
    steps->openMenu();
  });
}

void updateWeather(const Steps& steps) {
  steps->game.updateWeather(steps->game.getLastGeoPosition(),
                            [steps](const std::optional<std::string>& err) {
                              if (err) platform::print("WARN", kTag, "no weather:", *err);
                              if (steps->alive.alive()) afterWeather(steps);
                            });
}

}  // namespace

void arrive(ArrivalSteps arrival) {
  platform::print("INFO", kTag, "the arrival is a stand-in until the home map's chain is built");
  const auto steps = std::make_shared<const ArrivalSteps>(std::move(arrival));
  if (steps->fromTop) {
    updateWeather(steps);
    return;
  }
  steps->game.loginAccount([steps](const std::string& err) {
    if (!err.empty()) platform::print("WARN", kTag, "no login:", err);
    if (!steps->alive.alive()) return;
    if (steps->initStore) steps->initStore();
    updateWeather(steps);
  });
}

}  // namespace vostrel::scenes::home
