#pragma once
// The stat bonuses a unit's items give: written into its stats record as "<stat>Bonus" fields
// and `boostBonuses`. Items marked used give nothing; range counts for ranged units only.
#include <vector>

#include "battle/units/unit_records.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

void applyItemBonuses(platform::Json& stats, const std::vector<UnitItem>& items);

}  // namespace vostrel::battle
