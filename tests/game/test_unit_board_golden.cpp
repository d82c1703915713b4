// One drawn frame of a 9 x 5 board with its tokens: a hero at the front, a boss with its aura at
// the back, a hidden hero and an illusion, each scaled and mirrored for its row and side.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/unit_glide.hpp"
#include "battle/view/unit_token.hpp"
#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "grid_fixture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "support/golden.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitToken;

template <class Build>
void putPicture(const platform::Folders& folders, const assets::Resolution& where, int w, int h,
                Build build) {
  platform::Stage stage;
  build(stage);
  platform::Canvas canvas(w, h, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  const auto file = folders.base(platform::Folder::Resource) / where.path;
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

// Pictures drawn here, so the frame does not change with the game's art: a ground tile, its
// round mask, and per unit a figure (a head and a body) with a larger white outline.
void putBoardPictures(assets::AssetManager& assets, const platform::Folders& folders) {
  putPicture(folders, assets.resolveImage(assets::AssetClass::Stage, "ground2"), 50, 50,
             [](platform::Stage& s) {
               auto& tile = s.add<platform::Rect>(50, 50);
               tile.x = tile.y = 25;
               tile.setFillColor(platform::Color::hex(0x8a9a80));
             });
  putPicture(folders, assets.resolveMask(assets::AssetClass::Masks, "groundMask"), 220, 220,
             [](platform::Stage& s) {
               auto& black = s.add<platform::Rect>(220, 220);
               black.x = black.y = 110;
               black.setFillColor(platform::Color::hex(colors::black));
               auto& round = s.add<platform::Circle>(100);
               round.x = round.y = 110;
             });
  auto figure = [](double grow, std::uint32_t rgb, bool wide) {
    return [grow, rgb, wide](platform::Stage& s) {
      auto& body = s.add<platform::Rect>((wide ? 50 : 34) + grow, 70 + grow);
      body.x = 38;
      body.y = 90;
      body.setFillColor(platform::Color::hex(rgb));
      auto& head = s.add<platform::Circle>(14 + grow / 2);
      head.x = 30;  // off-centre, so a mirrored token shows
      head.y = 40;
      head.setFillColor(platform::Color::hex(rgb));
    };
  };
  struct Figure {
    int id;
    std::uint32_t rgb;
    bool wide;
  };
  for (const Figure f : {Figure{3, 0x3070c0, false}, Figure{40, 0xa03030, true},
                         Figure{5, 0x30a060, false}, Figure{6, 0xc0a030, false}}) {
    putPicture(folders, assets.resolveImage(assets::AssetClass::CharacterOutlines, f.id), 76, 134,
               figure(6, 0xffffff, f.wide));
    putPicture(folders, assets.resolveImage(assets::AssetClass::CharacterTokens, f.id), 76, 134,
               figure(0, f.rgb, f.wide));
  }
}

struct BoardRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache, fx_sheets::testing::withGeneratedAtlases()};
  platform::Runtime runtime{platform::RuntimeOptions{}};  // drawing every frame, at scale 1
  fx::SheetPictures pictures{assets};
  fx::Effects effects{runtime, fx_sheets::testing::generatedSheets(), pictures, runtime.screenBounds()};
  Random cosmetic{11};
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  std::vector<UnitToken*> tokens;
  platform::Group* board = nullptr;  // the grid and the tokens, lowered so row 1 shows whole

  UnitToken& place(battle::UnitLooks looks, int i, int j, battle::TokenSide side) {
    auto& t = board->add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(), .timers = runtime.timers(),
                                 .cosmetic = cosmetic, .effects = &effects},
        std::move(looks));
    t.render(nullptr, {});
    const GridCell& cell = *grid->getArea(i, j);
    battle::placeOnRow(t, j, side == battle::TokenSide::Player ? 1 : -1);
    battle::glideTo(t, {cell.x, cell.y}, true, {}, {});  // lands at once, at the row's scales
    tokens.push_back(&t);
    return t;
  }
};

TEST(UnitTokenGolden, ABoardWithAHeroABossAHiddenUnitAndAnIllusion) {
  BoardRig rig;
  putBoardPictures(rig.assets, rig.tree.folders());
  auto& sky = rig.runtime.stage().add<platform::Rect>(480, 320);
  sky.x = 240;
  sky.y = 160;
  sky.setFillColor(platform::Color::hex(0x283040));
  rig.board = &rig.runtime.stage().add<platform::Group>();
  rig.board->y = 70;
  battle::GridView view{*rig.grid, rig.assets, rig.runtime.tweens(), *rig.board};
  // The hero's side of the grid in focus, so the open cells show in its colours.
  FrontLog fronts;
  FakeUnit focus(*rig.grid, fronts, 1, {});
  focus.stand(2, 5);
  for (GridCell& cell : rig.grid->cells()) cell.isClosed = false;
  rig.grid->setFocus(&focus);
  rig.grid->updateGrid();
  // Back rows first, so the front ones stand over them.
  rig.place({.charId = 40, .visualId = 40, .isBoss = true, .scale = 1.1, .playerSide = false}, 7, 1,
            battle::TokenSide::Enemy);
  rig.place({.charId = 5, .visualId = 5}, 3, 1, battle::TokenSide::Player).renderHidden();
  UnitToken& illusion = rig.place({.charId = 6, .visualId = 6, .playerSide = false}, 6, 3,
                                  battle::TokenSide::Enemy);
  illusion.renderIllusion();
  rig.place({.charId = 3, .visualId = 3}, 2, 5, battle::TokenSide::Player);
  rig.runtime.advance(400);
  illusion.animate({.illusion = true, .still = true});
  rig.runtime.stepFrames(1);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "unit_board_tokens.png"));
}

}  // namespace
}  // namespace vostrel::testing
