// One drawn frame of a skill's banner over its unit, at scale 1: the large message fully grown
// in its glow bubble, its two labels 36 pt and 320 px wide over the token.
#include <gtest/gtest.h>

#include <filesystem>

#include "assets/asset_manager.hpp"
#include "battle/skills/skill_colors.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "support/golden.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"

namespace vostrel::testing {
namespace {

// kUnit is the key under which the presenter knows the token; kCharId picks the pictures. The two
// are independent.
constexpr int kUnit = 1, kCharId = 40;
constexpr double kGrownMs = 700;  // past the 600 ms growth, before the 1400 ms fade

// The unit's token and outline pictures, drawn here so the frame does not change with the art.
void putFigure(const platform::Folders& folders, const assets::Resolution& where, double grow,
               std::uint32_t rgb) {
  // The outline is drawn with a `grow` of 6 and the token with 0: a body of 56 by 76 against 50 by
  // 70 and a head of 17 against 14. The outline so stands out 3 px on each side of the token.
  platform::Stage stage;
  auto& body = stage.add<platform::Rect>(50 + grow, 70 + grow);
  body.x = 38;
  body.y = 90;
  body.setFillColor(platform::Color::hex(rgb));
  auto& head = stage.add<platform::Circle>(14 + grow / 2);
  // Left of the body's centre at 38, so a mirrored figure gives a different picture.
  head.x = 30;
  head.y = 40;
  head.setFillColor(platform::Color::hex(rgb));
  platform::Canvas canvas(76, 134, 1);
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  // The file goes exactly where the asset manager resolved the picture, in folders that may not
  // exist yet.
  const auto file = folders.base(platform::Folder::Resource) / where.path;
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(canvas.writePng(file));
}

// Members are built from the ones above them, so their order matters: the tree before the asset
// manager, and the runtime and pictures before the effects.
struct BannerRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache, fx_sheets::testing::withGeneratedAtlases()};
  platform::Runtime runtime{platform::RuntimeOptions{}};  // drawing every frame, at scale 1
  fx::SheetPictures pictures{assets};
  fx::Effects effects{runtime, fx_sheets::testing::generatedSheets(), pictures,
                      runtime.screenBounds()};
  // A fixed seed makes the cosmetic draws the same on every run, which a comparison with a stored
  // picture needs.
  Random cosmetic{11};
};

TEST(SkillBannerGolden, ELECTRICDISCHARGEOverItsUnit) {
  BannerRig rig;
  // Both pictures are written before the token renders. Only the resolved path is used here, so
  // the file need not exist when it is resolved.
  putFigure(rig.tree.folders(), rig.assets.resolveImage(assets::AssetClass::CharacterOutlines, kCharId),
            6, 0xffffff);
  putFigure(rig.tree.folders(), rig.assets.resolveImage(assets::AssetClass::CharacterTokens, kCharId),
            0, 0xa03030);
  // The stage draws its children in the order they are added: the sky, then the token, then the
  // presenter's layer with the banner on top.
  auto& sky = rig.runtime.stage().add<platform::Rect>(480, 320);
  sky.x = 240;
  sky.y = 160;
  sky.setFillColor(platform::Color::hex(0x283040));
  auto& token = rig.runtime.stage().add<battle::UnitToken>(
      battle::UnitTokenContext{.assets = rig.assets, .tweens = rig.runtime.tweens(),
                               .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic,
                               .effects = &rig.effects},
      battle::UnitLooks{.charId = kCharId, .visualId = kCharId, .playerSide = false});
  token.render(nullptr, {});
  token.x = 240;
  token.y = 250;
  auto& layer = rig.runtime.stage().add<platform::Group>();
  battle::DisplayPresenter presenter{{.assets = rig.assets, .tweens = rig.runtime.tweens(),
                                      .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic,
                                      .effects = &rig.effects},
                                     layer};
  // The banner is asked for by unit id, so the token has to be registered under that id first.
  presenter.addToken(kUnit, token);
  const std::string electric = battle::skills::skillColor("electric").value_or("yellow");
  // The line break divides the text into the banner's two labels.
  presenter.displayBanner(kUnit, {"ELECTRIC\nDISCHARGE", electric}, {});
  rig.runtime.advance(kGrownMs);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "skill_banner.png"));
}

}  // namespace
}  // namespace vostrel::testing
