/*
 * Reads arc records whose fields may be missing or of another type: such a field counts as absent,
 * so the arc is listed as not premium or has no product.
 */
#include "overlays/shops/story_line_order.hpp"

#include <string_view>

namespace vostrel::overlays {

using platform::Json;

bool isPremiumArc(const Json& arc) {
  if (!arc.is_object()) return false;
  const auto premium = arc.find("isPremium");
  return premium != arc.end() && premium->is_boolean() && premium->get<bool>();
}

Json storyLineOrder(const Json& arcs) {
  Json ordered = Json::array();
  if (!arcs.is_array()) return ordered;
  // Two passes, each from back to front: with B and D premium, A, B, C, D comes out as C, A, D, B.
  for (const bool premium : {false, true}) {
    for (auto it = arcs.rbegin(); it != arcs.rend(); ++it) {
      if (it->is_object() && isPremiumArc(*it) == premium) ordered.push_back(*it);
    }
  }
  return ordered;
}

std::optional<std::string> storyLineProductId(const Json& arc, dorvex::StoreKind kind) {
  if (!arc.is_object()) return std::nullopt;
  const auto record = arc.find(std::string(dorvex::storePlatform(kind)));
  if (record == arc.end() || !record->is_object()) return std::nullopt;
  const auto id = record->find("productIdentifier");
  if (id == record->end() || !id->is_string()) return std::nullopt;
  return id->get<std::string>();
}

}  // namespace vostrel::overlays
