#pragma once
// The story-line shop's rows: the secret agents' arcs first, then the premium ones, each group
// walked from the list's last entry to its first; and the product a premium arc sells on a store.
#include <optional>
#include <string>

#include "platform/json.hpp"
#include "services/store_catalogue.hpp"

namespace vostrel::overlays {

// `arcs`: the offered rows in table order; entries that are not records are left out.
platform::Json storyLineOrder(const platform::Json& arcs);
bool isPremiumArc(const platform::Json& arc);
// The `productIdentifier` of the arc's record for that store ("ios", "android", "kindle");
// nothing when it has none.
std::optional<std::string> storyLineProductId(const platform::Json& arc, dorvex::StoreKind kind);

}  // namespace vostrel::overlays
