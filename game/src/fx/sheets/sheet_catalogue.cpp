/*
 * Keeps the fixed list of effect sheet names and answers lookups with a linear search through it.
 */
#include "fx/sheets/sheet_catalogue.hpp"

#include <algorithm>
#include <array>

namespace vostrel::fx_sheets {
namespace {

// The declared size has to match the list: one name too many does not compile, while one too few
// leaves an empty name at the end that isCatalogued would accept. The fx numbers have gaps, so a
// number up to 55 need not be a sheet: there is no "fx4".
constexpr std::array<std::string_view, 70> kSheets = {
    "elec1",  "elec2",  "elec3",  "elec4",  "elec5",  "elec6",  "elec7",  "elec8",  "elec9",
    "elec10", "elec11", "elec12", "elec13", "elec14", "elec15", "elec16", "elec17", "elec18",
    "elec19", "elec20", "fx1",    "fx2",    "fx3",    "fx5",    "fx6",    "fx7",    "fx8",
    "fx9",    "fx10",   "fx11",   "fx12",   "fx14",   "fx15",   "fx16",   "fx17",   "fx18",
    "fx19",   "fx21",   "fx22",   "fx24",   "fx25",   "fx26",   "fx27",   "fx28",   "fx29",
    "fx30",   "fx31",   "fx32",   "fx33",   "fx35",   "fx36",   "fx37",   "fx38",   "fx39",
    "fx40",   "fx41",   "fx42",   "fx43",   "fx45",   "fx46",   "fx47",   "fx48",   "fx49",
    "fx50",   "fx51",   "fx52",   "fx55",   "fire",   "muzzle", "film",
};

}  // namespace

std::span<const std::string_view> catalogueSheets() { return kSheets; }

bool isCatalogued(std::string_view name) {
  return std::find(kSheets.begin(), kSheets.end(), name) != kSheets.end();
}

}  // namespace vostrel::fx_sheets
