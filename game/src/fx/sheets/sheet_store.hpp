#pragma once
// Loads effect descriptors by sheet name, once each, and shares them for the rest of the run.
//
// Descriptors are generated at build time into the build tree (tools/fxgen); the store finds
// them through VOSTREL_FX_ROOT, the folder that holds "assets/fx/", as the font store finds the
// generated fonts through VOSTREL_FONT_ROOT.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fx/sheets/sheet_info.hpp"

namespace vostrel::fx_sheets {

// Asking for a sheet that has no descriptor is a programming error (or bad game data).
class MissingSheet : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder that holds the generated "assets/fx/" and "assets/fx_ld/".
std::filesystem::path generatedFxRoot();

class SheetStore {
 public:
  explicit SheetStore(std::filesystem::path root = generatedFxRoot());

  // The descriptor of a sheet. Throws MissingSheet for a name that is no sheet file name
  // (names come from game data, so "../x" never reaches the file system), a missing file or
  // one that does not decode.
  std::shared_ptr<const SheetInfo> load(std::string_view name);

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const SheetInfo>, std::less<>> loaded_;
};

}  // namespace vostrel::fx_sheets
