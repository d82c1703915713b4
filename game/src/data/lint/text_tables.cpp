// The text tables: flat maps from text key to text, whose keys must survive the server's
// copies and the item colours.
#include <array>

#include "core/defines.hpp"
#include "data/lint/table_checks.hpp"
#include "data/lint/values.hpp"
#include "util/util_tables.hpp"

namespace vostrel::data::lint {

void checkTextTable(const Json& table, FileFindings& out) {
  if (!table.is_object()) {
    out.error("", "expected an object of text key to text");
    return;
  }
  for (const auto& [key, text] : table.items()) {
    const std::string at = show(Json(key));
    if (!text.is_string()) out.error(at, "expected a text");
    // A stored server copy turns such a key into a number, and the lookup of its text fails.
    if (util::numericKey(key)) out.error(at, "a text key that reads as a number");
    // Item templates look rarity colour names up and take the answer as a palette name.
    for (std::string_view colour : C::ITEMS::RARITY::kColor)
      if (key == colour) out.error(at, "a text key that names a rarity colour");
  }
}

}  // namespace vostrel::data::lint
