/*
 * Builds the table of status definitions once, on first use, and hands out references into it.
 */
#include "battle/units/status_catalogue.hpp"

#include "util/patches_assert.hpp"

namespace vostrel::battle {

namespace {

Catalogue buildCatalogue() {
  Catalogue catalogue;
  // Every row gets its own index as its status before the two fillers run, so they need not set
  // it.
  for (std::size_t k = 0; k < kCatalogueSize; ++k) catalogue[k].status = static_cast<Status>(k);
  addConditions(catalogue);
  addOtherStatuses(catalogue);
  return catalogue;
}

}  // namespace

const Catalogue& statusCatalogue() {
  static const Catalogue catalogue = buildCatalogue();  // fixed data, built on first use
  return catalogue;
}

const StatusDef& statusDef(Status status) {
  assertThat(inCatalogue(status), "no catalogue status");
  return statusCatalogue()[static_cast<std::size_t>(status)];
}

}  // namespace vostrel::battle
