/*
 * Turns a recipe and the player's counts into what the crafting screen draws, asks and sends. The
 * strip and the ids to unequip are worked out first; craftStep then reduces them, with rank and
 * cash, to one next step, and the payload builders shape the two requests. Nothing is stored
 * between calls.
 */
#include "overlays/workshop/craft_plan.hpp"

#include "core/i18n.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

Json idKeyed(const ItemCounts& counts) {
  Json keyed = Json::object();
  // JSON object keys must be strings, so the ids are written out as text.
  for (const auto& [id, count] : counts) keyed[std::to_string(id)] = count;
  return keyed;
}

}  // namespace

ComponentStrip componentStrip(const ItemRecord& target, const CountOf& countOf) {
  ComponentStrip strip;
  for (std::size_t k = 0; k < target.base.size(); ++k) {
    ComponentPlace& place = strip.places[k];
    place.id = target.base[k];
    if (place.empty()) continue;
    const ItemCount count = countOf(place.id);
    place.owned = count.count;
    place.worn = count.equipped;
    // Counts this place too. With two places of id 12, 2 owned and 1 worn, the first is plain (2 <
    // 1 + 1 fails) and the second gets the tag (2 < 2 + 1); a third place would be short (2 < 3).
    place.running = ++strip.required[place.id];
    place.shortOf = place.owned < place.running;
    place.equipped = !place.shortOf && place.owned < place.running + place.worn;
    if (place.shortOf) strip.shortOfComponents = true;
  }
  return strip;
}

std::set<int> idsToUnequip(const ItemCounts& consumed, const CountOf& countOf) {
  std::set<int> marked;
  for (const auto& [id, needed] : consumed) {
    const ItemCount count = countOf(id);
    // With 3 owned and 1 worn, a need of 2 leaves the id unmarked (3 < 3 fails), while a need of 3
    // marks it.
    if (count.count < needed + count.equipped) marked.insert(id);
  }
  return marked;
}

std::string craftCostText(std::int64_t cost) {
  if (cost <= 0) return L(kFreeText);
  return util::formatCash(static_cast<double>(cost));
}

// The order decides which obstacle the player hears of when several apply. A cost equal to the
// cash passes.
CraftStep craftStep(bool rankMet, bool shortOfComponents, std::int64_t cost, std::int64_t cash,
                    bool anyToUnequip) {
  if (!rankMet) return CraftStep::RankTooLow;
  if (shortOfComponents) return CraftStep::ShortOfComponents;
  if (cost > cash) return CraftStep::ShortOfCash;
  return anyToUnequip ? CraftStep::AskToUnequip : CraftStep::AskToCraft;
}

Json unequipPayload(const std::set<int>& ids) {
  Json list = Json::object();
  for (const int id : ids) list[std::to_string(id)] = true;
  return Json{{"itemList", list}};
}

Json craftPayload(const ItemRecord& target, std::int64_t cost, const ItemCounts& consumed) {
  Json item{{"id", target.id},
            {"kind", target.kind},
            {"rarity", target.rarity},
            {"price", target.price},
            {"base", target.base}};
  return Json{{"item", item}, {"cost", cost}, {"components", idKeyed(consumed)}};
}

}  // namespace vostrel::overlays
