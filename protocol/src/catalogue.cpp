#include "protocol/catalogue.hpp"

#include <algorithm>

namespace protocol {

const CatalogueEntry* findRequest(std::string_view service, std::string_view action) {
  const auto it = std::ranges::find_if(kCatalogue, [&](const CatalogueEntry& entry) {
    return entry.service == service && entry.action == action;
  });
  return it == kCatalogue.end() ? nullptr : &*it;
}

}  // namespace protocol
