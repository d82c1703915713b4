/*
 * Turns a SheetId into the sheet's name, passing texts through and splitting numbers at
 * kLastFxNumber.
 */
#include "fx/sheets/sheet_id.hpp"

namespace vostrel::fx_sheets {

std::string SheetId::sheetName() const {
  if (const auto* name = std::get_if<std::string>(&value_)) return *name;
  const int n = std::get<int>(value_);
  // 55 still gives "fx55" and 75 gives "elec20"; the range is not checked, so 0 gives "fx0".
  if (n > kLastFxNumber) return "elec" + std::to_string(n - kLastFxNumber);
  return "fx" + std::to_string(n);
}

}  // namespace vostrel::fx_sheets
