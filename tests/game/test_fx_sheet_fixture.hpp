#pragma once
// The effect sheets as the build generated them, read through the game's own sheet store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "fx/sheets/sheet_store.hpp"

namespace vostrel::fx_sheets::testing {

// One store for the whole program: descriptors are read once, as in the game.
inline SheetStore& generatedSheets() {
  static SheetStore store;
  return store;
}

// Loader options that find the generated atlases where the package has none, as the game's.
inline assets::AssetOptions withGeneratedAtlases(assets::AssetOptions options = {}) {
  options.packageRoots = {generatedFxRoot()};
  return options;
}

inline std::shared_ptr<const SheetInfo> sheet(const std::string& name) {
  return generatedSheets().load(name);
}

inline const platform::SheetFrame& entry(const std::string& name, int number) {
  return sheet(name)->getSheet().frames.at(static_cast<std::size_t>(number - 1));
}

}  // namespace vostrel::fx_sheets::testing
