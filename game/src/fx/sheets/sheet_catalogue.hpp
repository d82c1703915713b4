#pragma once
// The effect sheets that exist: every name a SheetId can reach in the game's code or data.
// Each has a descriptor "assets/fx/<name>.json" and an atlas "assets/fx/<name>.png" (and a
// low-definition one in "assets/fx_ld/"), made together by tools/fxgen.
#include <span>
#include <string_view>

namespace vostrel::fx_sheets {

// The electric family elec1..elec20 (SheetId 56..75), the fx family by number, and the sheets
// asked for by name: "fire", "muzzle" and the old-film overlay "film".
std::span<const std::string_view> catalogueSheets();
bool isCatalogued(std::string_view name);

}  // namespace vostrel::fx_sheets
