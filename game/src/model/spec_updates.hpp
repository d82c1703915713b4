#pragma once
// The game-data tables a login sends, stored one per timer tick behind a percentage bubble.
// Only the names the game knows are stored, and the language tables only under "lang." with a
// supported code; each data hash is stored after its tables, so that an update cut short is
// asked for again at the next login.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/spec_master.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel {

inline constexpr double kSpecStepDelayMs = 1;
inline constexpr double kSpecBubbleBelowCentre = 100;

struct SpecUpdateUses {
  platform::Runtime& runtime;  // the bubble's stage and the step timer
  SpecMaster& spec;
  // Makes the current language's texts the stored table's.
  std::function<void()> reloadLanguage;
};

class SpecUpdates {
 public:
  explicit SpecUpdates(SpecUpdateUses uses) : uses_(std::move(uses)) {}
  SpecUpdates(const SpecUpdates&) = delete;
  SpecUpdates& operator=(const SpecUpdates&) = delete;

  // `newSpecs`: {spec: {name: table, lang: {code: table}, hash}, mission: {missions, hash}}.
  // onComplete runs once, after the last table is stored, as the bubble's last reading; at once
  // for null. A table the store refuses ends the update as an unhandled error.
  void updateSpecs(const platform::Json& newSpecs, std::function<void()> onComplete);

  // The bubble's text while an update runs, else empty.
  std::string bubbleText() const;

 private:
  using Step = std::function<void()>;
  struct Run {
    std::vector<Step> steps;
    std::size_t next = 0;
  };
  std::vector<Step> stepsOf(const platform::Json& newSpecs);
  void store(const std::string& name, const platform::Json& table);
  void storeHash(const std::string& set, const platform::Json& hash);
  void runStep(const std::shared_ptr<Run>& run);
  void removeBubble();

  SpecUpdateUses uses_;
  platform::Ref<ui::BubbleText> bubble_{};
  platform::Lifetime lifetime_;  // a step due after the game went does not run
};

}  // namespace vostrel
