#pragma once
// SheetId: how callers and game data name an effect sheet. A number picks a sheet of the fx
// family ("fx7"), or above 55 one of the electric family (56 is "elec1"); a text is the
// sheet's name as it stands ("fire", "muzzle", and "47" names a sheet "47", not fx47).
#include <string>
#include <variant>

namespace vostrel::fx_sheets {

class SheetId {
 public:
  SheetId(int number) : value_(number) {}  // NOLINT: ids are written as plain numbers
  SheetId(std::string name) : value_(std::move(name)) {}  // NOLINT
  SheetId(const char* name) : value_(std::string(name)) {}  // NOLINT

  bool isNumber() const { return std::holds_alternative<int>(value_); }
  bool operator==(const SheetId&) const = default;

  // The sheet's name: the descriptor's and the atlas's.
  std::string sheetName() const;

 private:
  std::variant<int, std::string> value_;
};

// The last number of the fx family; higher numbers are the electric family.
inline constexpr int kLastFxNumber = 55;

}  // namespace vostrel::fx_sheets
