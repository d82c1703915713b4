#pragma once
// A flat picture of one colour written where the asset manager looks for the asset of that class
// and id: the game's see-through pictures in golden images, where an opaque placeholder would
// hide or wash out what lies beneath.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/group.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::testing {

inline void putFlatPicture(const std::filesystem::path& resources, assets::AssetManager& assets,
                           assets::AssetClass cls, const char* id, std::uint32_t rgb,
                           double alpha = 1) {
  constexpr int kSide = 8;
  platform::Stage stage;
  auto& flat = stage.add<platform::Rect>(kSide, kSide);
  flat.x = flat.y = kSide / 2.0;
  flat.setFillColor(hexColor(rgb, alpha));
  platform::Canvas canvas(kSide, kSide, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  const std::filesystem::path file = resources / assets.resolveImage(cls, id).path;
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

}  // namespace vostrel::testing
