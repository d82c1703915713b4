#pragma once
// What the effect tests play on: a folder tree, the asset loader finding the generated
// atlases, a logic-only runtime on the stepped clock, the effects over them and a layer to
// play into. Test fixtures derive from it next to ::testing::Test.
#include "assets/asset_manager.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::fx::testing {

struct EffectsRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache,
                              fx_sheets::testing::withGeneratedAtlases()};
  platform::Runtime runtime{platform::testing::logicOnly()};
  SheetPictures pictures{assets};
  Effects effects{runtime, fx_sheets::testing::generatedSheets(), pictures,
                  runtime.screenBounds()};
  platform::Group& layer = runtime.stage().add<platform::Group>();
};

}  // namespace vostrel::fx::testing
