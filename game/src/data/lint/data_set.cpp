/*
 * Answers the checks' lookups into the shared tables and the list of music ids.
 */
#include "data/lint/data_set.hpp"

#include <algorithm>

#include "util/util_tables.hpp"

namespace vostrel::data::lint {

// A null table counts as having no rows, so callers test the table first.
bool DataSet::hasRow(const platform::Json* table, long long id) const {
  return table && table->is_object() && table->contains(util::idKey(static_cast<double>(id)));
}

bool DataSet::isMusic(std::string_view id) const {
  return std::find(options.musicIds.begin(), options.musicIds.end(), id) != options.musicIds.end();
}

}  // namespace vostrel::data::lint
