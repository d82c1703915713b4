#pragma once
// What the unit pictures are drawn with in tests: the test asset tree, a logic-only runtime,
// a cosmetic stream and a layer on the stage to draw into.
#include "assets/asset_manager.hpp"
#include "battle/view/unit_pictures.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {

struct PictureRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  Random cosmetic{4};
  platform::Group& layer = runtime.stage().add<platform::Group>();
  battle::PictureContext context{.assets = assets, .tweens = runtime.tweens(), .cosmetic = cosmetic};
};

}  // namespace vostrel::testing
