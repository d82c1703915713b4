/*
 * Answers each feature question by asking whether one mission has been cleared, so a gate stores
 * nothing and follows the progress records at once. The shop and shed switches are tested first
 * and skip that lookup.
 */
#include "model/feature_gates.hpp"

#include <string>

#include "core/defines_progress.hpp"
#include "util/util_tables.hpp"

namespace vostrel {
namespace {

using platform::Json;


bool firstSuccessSet(const Json& progress) {
  const Json& first = util::member(progress, "i");
  return !first.is_null() && first != false;
}

}  // namespace

bool FeatureGates::isMissionCleared(std::string_view sid) const {
  const std::string key(sid);
  const Json& unsent = kept_.unsentProgress(key);
  // An unsent record decides alone: if it has no success yet, the stored one is not asked.
  if (!unsent.is_null()) return firstSuccessSet(unsent);
  const Json& stored = util::member(util::member(util::member(player_.player(), "progress"), "m"), key);
  return firstSuccessSet(stored);
}

bool FeatureGates::isTutorialMode() const { return !isMissionCleared(C::MISSIONS::TUTORIAL_1); }

bool FeatureGates::canUseVRadar() const { return isMissionCleared(C::MISSIONS::OPEN_RADAR); }

bool FeatureGates::canUseShop() const {
  return options_.devCashShop || isMissionCleared(C::MISSIONS::OPEN_SHOP);
}

bool FeatureGates::canUseShed() const {
  return options_.devShed || isMissionCleared(C::MISSIONS::OPEN_SHED);
}

}  // namespace vostrel
