/*
 * Looks up a briefing text by its number: 1 gives entry 0, 4 gives entry 3, 0 and 5 give null.
 */
#include "scenes/tutorial/briefing_steps.hpp"

#include <cstddef>

namespace vostrel::scenes::tutorial {

const BriefingStep* briefingStep(int number) {
  if (number < 1 || number > static_cast<int>(kBriefingSteps.size())) return nullptr;
  return &kBriefingSteps[static_cast<std::size_t>(number - 1)];
}

}  // namespace vostrel::scenes::tutorial
