#pragma once
// The game data as the app ships it: the game-data access over the resource folder the game
// reads (VOSTREL_DATA_DIR), with no stored copies.
#include <filesystem>

#include "data/spec_master.hpp"
#include "platform/files.hpp"

namespace vostrel::testing {

class ShippedData {
 public:
  // Nothing is ever written below the documents root: without a storage nothing is stored.
  ShippedData()
      : spec_(platform::Folders::underRoot(std::filesystem::temp_directory_path() /
                                               "vostrel-shipped-data",
                                           VOSTREL_DATA_DIR)) {}

  SpecMaster& spec() { return spec_; }
  platform::Json get(std::string_view table) { return spec_.get(table); }

 private:
  SpecMaster spec_;
};

}  // namespace vostrel::testing
