/*
 * Sums what a unit's unused items give and writes the totals into its stats record. A table pairs
 * each stat with the item field that feeds it, and a second pass gathers the boost kinds into one
 * list. The fields are assigned, not added to, so a repeated call with the same items gives the
 * same result. The stats value must be an object or null for the writes to work.
 */
#include "battle/units/item_bonuses.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace vostrel::battle {

namespace {

struct BonusField {
  std::string_view stat;  // the field written into stats
  std::string_view item;  // the item's field summed into it
};

constexpr std::string_view kRangeBonus = "rangeBonus";

constexpr std::array<BonusField, 12> kFields{{
    {"movementBonus", "movement"},
    {"attackBonus", "attack"},
    {"defenseBonus", "defense"},
    {"speedBonus", "speed"},
    {"healthBonus", "health"},
    {kRangeBonus, "range"},
    {"supportRangeBonus", "supportRange"},
    {"minigameTimeBonus", "minigameTime"},
    {"lethalBonus", "lethalBonus"},
    {"piercingBonus", "piercingBonus"},
    {"accuracyBonus", "accuracyBonus"},
    {"coverRatioBonus", "coverRatioBonus"},
}};

double numberField(const platform::Json& record, std::string_view key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

void applyItemBonuses(platform::Json& stats, const std::vector<UnitItem>& items) {
  const auto ranged = stats.find("ranged");
  const bool isRanged = ranged != stats.end() && ranged->is_boolean() && ranged->get<bool>();
  platform::Json boosts = platform::Json::array();
  for (const BonusField& field : kFields) {
    double sum = 0;
    // A unit that is not ranged still gets rangeBonus, written as 0, which replaces any earlier
    // value.
    if (field.stat != kRangeBonus || isRanged) {
      for (const UnitItem& item : items) {
        if (!item.used) sum += numberField(item.fields, field.item);
      }
    }
    stats[std::string(field.stat)] = sum;
  }
  for (const UnitItem& item : items) {
    if (item.used) continue;
    const auto list = item.fields.find("boostBonuses");
    if (list == item.fields.end() || !list->is_array()) continue;
    for (const auto& kind : *list) {
      // Repeats and negative kinds are kept: [1, 0] and [1, -2] give [1, 1, -2].
      if (kind.is_number() && kind.get<double>() != 0) boosts.push_back(kind);
    }
  }
  stats["boostBonuses"] = std::move(boosts);
}

}  // namespace vostrel::battle
