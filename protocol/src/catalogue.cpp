#include "protocol/catalogue.hpp"

#include <algorithm>

namespace protocol {

bool FieldList::contains(std::string_view name) const {
  bool found = false;
  forEach([&](std::string_view listed) { found = found || listed == name; });
  return found;
}

const CatalogueEntry* findRequest(std::string_view service, std::string_view action) {
  const auto it = std::ranges::find_if(kCatalogue, [&](const CatalogueEntry& entry) {
    return entry.service == service && entry.action == action;
  });
  return it == kCatalogue.end() ? nullptr : &*it;
}

bool payloadKeyListed(const CatalogueEntry& entry, std::string_view key) {
  if (key.starts_with('$')) return false;
  return entry.keys == PayloadKeys::Open || entry.payload.contains(key);
}

}  // namespace protocol
