/*
 * Stores the data tables a login brings, a step at a time, while a bubble shows the progress.
 * updateSpecs has stepsOf turn the Json into a list of closures, adds the caller's completion as
 * the last one, and runStep works through them, setting a timer between steps. The first step runs
 * before updateSpecs returns. A step that throws ends the run, so neither the later hashes nor the
 * completion are reached.
 */
#include "model/spec_updates.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "platform/guard.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::string_view kLog = "Game";
constexpr const char* kBubbleStart = "Updating:000%";

std::string percentText(std::size_t step, std::size_t total) {
  // The total is at least 1, because updateSpecs adds the completion step. Step 1 of 3 gives 33.3,
  // floored to "Updating:33%"; only the last step reads 100.
  const int percent = static_cast<int>(std::floor(static_cast<double>(step) * 100.0 /
                                                  static_cast<double>(total)));
  char text[32];
  std::snprintf(text, sizeof text, "Updating:%d%%", percent);
  return text;
}

}  // namespace

// Throwing is how a step stops the run: the guard in runStep catches it and sets no further timer.
void SpecUpdates::store(const std::string& name, const Json& table) {
  const StorageResult stored = uses_.spec.update(name, table);
  // The hash must not be stored over tables that are not: the update ends here.
  if (!stored.ok()) throw std::runtime_error("can't store " + name + ": " + stored.error());
}

void SpecUpdates::storeHash(const std::string& set, const Json& hash) {
  const StorageResult stored = uses_.spec.updateHash(set, hash);
  if (!stored.ok()) throw std::runtime_error("can't store hash " + set + ": " + stored.error());
}

// Only builds the steps and stores nothing yet. Each closure owns copies of its name and table,
// since most run after the caller's Json may be gone.
std::vector<SpecUpdates::Step> SpecUpdates::stepsOf(const Json& newSpecs) {
  std::vector<Step> steps;
  const auto known = [this](const std::string& name) {
    if (uses_.spec.isKnownName(name)) return true;
    platform::print("WARN", std::string(kLog), "spec update: skipped unknown table", name);
    return false;
  };
  const Json spec = newSpecs.value("spec", Json());
  if (spec.is_object()) {
    for (const auto& [name, table] : spec.items()) {
      // Set aside here and added after the loop, so that it follows the tables wherever it stands
      // in the object.
      if (name == "hash") continue;
      if (name == "lang") {
        if (!table.is_object()) continue;
        for (const auto& [code, texts] : table.items()) {
          const std::string tableName = spec::languageTable(code);
          if (!known(tableName)) continue;
          steps.push_back([this, tableName, texts = Json(texts)] { store(tableName, texts); });
        }
        // One reload serves all the languages and follows the last of them; it is queued even if
        // every code was skipped.
        steps.push_back([this] {
          if (uses_.reloadLanguage) uses_.reloadLanguage();
        });
        continue;
      }
      if (!known(name)) continue;
      steps.push_back(
            [this, name = std::string(name), table = Json(table)] { store(name, table); });
    }
    if (spec.contains("hash")) {
      // The two sets are independent: this hash is stored before the mission tables, so a failure
      // among those leaves the spec set complete.
      steps.push_back([this, hash = spec["hash"]] { storeHash("spec", hash); });
    }
  }
  const Json mission = newSpecs.value("mission", Json());
  if (mission.is_object()) {
    const Json missions = mission.value("missions", Json::object());
    if (missions.is_object()) {
      for (const auto& [name, table] : missions.items()) {
        if (!known(name)) continue;
        steps.push_back(
            [this, name = std::string(name), table = Json(table)] { store(name, table); });
      }
    }
    if (mission.contains("hash")) {
      steps.push_back([this, hash = mission["hash"]] { storeHash("mission", hash); });
    }
  }
  return steps;
}

void SpecUpdates::updateSpecs(const Json& newSpecs, std::function<void()> onComplete) {
  if (!newSpecs.is_object()) {
    if (onComplete) onComplete();
    return;
  }
  auto run = std::make_shared<Run>();
  run->steps = stepsOf(newSpecs);
  // As a step of its own the completion runs last and counts in the percentage: two tables and a
  // hash make four steps, read as 25, 50, 75 and 100.
  run->steps.push_back([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  removeBubble();
  const platform::Bounds screen = uses_.runtime.screenBounds();
  ui::BubbleText& bubble = ui::bubbleText(uses_.runtime.stage(), kBubbleStart);
  bubble.x = screen.xMin + screen.width() / 2;
  bubble.y = screen.yMin + screen.height() / 2 + kSpecBubbleBelowCentre;
  bubble_ = &bubble;
  runStep(run);
}

void SpecUpdates::runStep(const std::shared_ptr<Run>& run) {
  const std::size_t total = run->steps.size();
  // The index is taken and next moved on before the step runs, so the check below compares the
  // count of steps started.
  const std::size_t index = run->next++;
  // The bubble may be gone from the stage by now; the run then goes on without it.
  if (ui::BubbleText* bubble = bubble_.get()) bubble->text().setText(percentText(index + 1, total));
  const bool ok = platform::guarded("spec update", [&] {
    run->steps[index]();
    return true;
  });
  if (!ok || run->next >= total) {
    removeBubble();
    return;
  }
  // Fires once. The callback's copy of the pointer keeps the run alive between ticks, as
  // updateSpecs has let go of it.
  uses_.runtime.timers().start(kSpecStepDelayMs,
                               [this, run](const platform::TimerEvent&) { runStep(run); }, 1,
                               lifetime_.watch());
}

void SpecUpdates::removeBubble() {
  if (ui::BubbleText* bubble = bubble_.get()) bubble->removeSelf();
  bubble_.reset();
}

std::string SpecUpdates::bubbleText() const {
  const ui::BubbleText* bubble = bubble_.get();
  return bubble ? std::string(bubble->text().text()) : std::string();
}

}  // namespace vostrel
