#include "model/feature_gates.hpp"

#include <string>

#include "core/defines_progress.hpp"

namespace vostrel {
namespace {

using platform::Json;

const Json& member(const Json& record, const std::string& key) {
  static const Json kAbsent;
  if (!record.is_object()) return kAbsent;
  const auto it = record.find(key);
  return it == record.end() ? kAbsent : *it;
}

bool firstSuccessSet(const Json& progress) {
  const Json& first = member(progress, "i");
  return !first.is_null() && first != false;
}

}  // namespace

bool FeatureGates::isMissionCleared(std::string_view sid) const {
  const std::string key(sid);
  const Json& unsent = kept_.unsentProgress(key);
  if (!unsent.is_null()) return firstSuccessSet(unsent);
  const Json& stored = member(member(member(player_.player(), "progress"), "m"), key);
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
