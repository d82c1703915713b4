// Frames of the drawn battle display at scale 1 over the battle's white backdrop: a focus
// cut-in half-way, the red alert in full, the mission info card with its texts up, the HUD
// during a hero's turn (the order strip, the side menu and the hero's status panel and block). The
// pictures are flat shapes drawn here, so the frames do not change with the game's art or the
// placeholders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "core/defines_core.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "fx/sheet_pictures.hpp"
#include "hud_hosts_fixture.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "platform/runtime.hpp"
#include "services/game_keys.hpp"
#include "services/recording_audio.hpp"
#include "support/capture.hpp"
#include "support/golden.hpp"
#include "test_assets_tree.hpp"
#include "test_fx_sheet_fixture.hpp"
#include "ui/ui.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace E = C::ENVIRONMENT;
using assets::AssetClass;

// A flat picture at the package path of the id: a rectangle, or a disc.
void putPicture(assets::AssetManager& assets, const platform::Folders& folders, AssetClass cls,
                const assets::AssetId& id, int w, int h, std::uint32_t rgb, bool disc = false) {
  platform::Stage stage;
  if (disc) {
    // The radius is half the shorter side, so the disc always fits: 25 by 25 gives 12.5, while a
    // 240 by 12 picture gives only a dot of radius 6 in the middle.
    auto& round = stage.add<platform::Circle>(std::min(w, h) / 2.0);
    round.x = w / 2.0;
    round.y = h / 2.0;
    round.setFillColor(platform::Color::hex(rgb));
  } else {
    auto& flat = stage.add<platform::Rect>(w, h);
    flat.x = w / 2.0;
    flat.y = h / 2.0;
    flat.setFillColor(platform::Color::hex(rgb));
  }
  platform::Canvas canvas(w, h, 1);
  // A clear background keeps the corners around a disc transparent. Canvas and renderer both use
  // scale 1, so the picture is w by h pixels.
  platform::Renderer(1).render(stage, canvas, platform::Color::clear());
  // The path comes from the asset manager's own lookup, so the file lands where the display will
  // later ask for that class and id.
  const auto file = folders.base(platform::Folder::Resource) / assets.resolveImage(cls, id).path;
  std::filesystem::create_directories(file.parent_path());
  // A fatal check leaves only this function, so the caller goes on to its next picture with the
  // test already marked as failed. It also needs a void function, which is why it could not stand
  // directly in the fixture's constructor.
  ASSERT_TRUE(canvas.writePng(file));
}

// Writes the pictures that every test of the fixture shares. The ids are names or numbers: number
// 3 of the moon and character classes matches the `moonState` in the mission facts and the
// `visualId` of `hero()`.
void putDisplayPictures(assets::AssetManager& assets, const platform::Folders& folders) {
  struct Picture {
    AssetClass cls;
    assets::AssetId id;
    int w, h;
    std::uint32_t rgb;
    bool disc;
  };
  const Picture pictures[] = {
      {AssetClass::Base, "phaseBannerBack", 16, 16, 0x303040, false},
      {AssetClass::Base, "warning_repeater", 20, 18, 0xe0c020, false},
      {AssetClass::Menu, "hlines", 8, 160, 0xd0d0d0, false},
      {AssetClass::Fx, "tvstatic", 48, 32, 0x909090, false},
      {AssetClass::Fx, "staticBlur", 16, 16, 0xffffff, true},
      {AssetClass::Fx, "zoom", 48, 32, 0x000000, false},
      {AssetClass::Icons, "boost-attack", 25, 25, 0xd04040, true},
      {AssetClass::Icons, "boost-defense-white", 25, 25, 0xffffff, true},
      {AssetClass::Icons, "boost-speed", 25, 25, 0xe0e040, true},
      {AssetClass::Icons, "boost-health", 25, 25, 0xe070c0, true},
      {AssetClass::Icons, "focus", 64, 64, 0x40c060, true},
      {AssetClass::Moon, 3, 24, 24, 0xffffff, true},
      {AssetClass::Characters, 3, 76, 134, 0x3070c0, false},
  };
  for (const Picture& p : pictures) putPicture(assets, folders, p.cls, p.id, p.w, p.h, p.rgb, p.disc);
}

// Member order matters here. Each member is built from those above it, such as the assets from the
// tree and the effects from the runtime and pictures. The presenter comes last, so it is destroyed
// first, while the effects, ui and stage it was given still exist.
class BattleDisplayGolden : public ::testing::Test {
 protected:
  BattleDisplayGolden() {
    // The files are written before the presenter is made, so they are in place for whatever it
    // looks up from then on.
    putDisplayPictures(assets, tree.folders());
    audio.init();
    presenter = std::make_unique<battle::BattleDisplayPresenter>(battle::BattleDisplayUses{
        .effects = effects, .ui = ui, .cosmetic = cosmetic, .parent = runtime.stage(),
        .missionFacts = [] {
          // Fixed facts for the info card, so its texts are the same on each run. The wave count
          // stands in both the objective and `waveLast`, and the two should be kept equal.
          return battle::MissionInfoFacts{
              .missionName = "Night Shift",
              .objective = platform::Json{{"type", C::MISSION::SURVIVAL}, {"waves", 5}},
              .waveLast = 5,
              .stageBoosts = platform::Json{1, -2},
              .timeBoosts = platform::Json{{"4", 60}},
              .weatherSpec = platform::Json{{"weather", E::RAIN}, {"little", true}, {"wind", E::WINDY},
                                            {"temp", E::COLD}, {"moon", E::OTHERMOON}, {"moonState", 3}}};
        }});
    presenter->setCoverShown(false);
    presenter->setViewShown(true);
  }
  // Takes a time on the runtime's clock, not a duration: with the clock at 200, `runTo(600)`
  // advances 400. The target must therefore not lie before the current time.
  void runTo(double ms) { runtime.advance(ms - runtime.now()); }
  ::testing::AssertionResult frame(const std::string& name) {
    // With the variable set, the frame is also written to that folder, which helps when a picture
    // has to be looked at. The comparison below runs either way.
    if (const char* dump = std::getenv("VOSTREL_DUMP_FRAMES")) {
      runtime.canvas().writePng(std::string(dump) + "/" + name);
    }
    return platform::testing::matchesGolden(runtime.canvas(), name);
  }
  // The unit handed to the cut-in. Its `visualId` 3 has a flat character picture among the shared
  // ones, so another id here would need a picture of its own.
  static battle::PresentedUnit hero() {
    battle::PresentedUnit unit;
    unit.id = 1;
    unit.hero = true;
    unit.picture.charId = 3;
    unit.picture.visualId = 3;
    unit.name = "Rex";
    return unit;
  }

  platform::testing::LogCapture quiet{"nothing"};
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache, fx_sheets::testing::withGeneratedAtlases()};
  platform::Runtime runtime;  // drawing every frame, at scale 1
  fx::SheetPictures pictures{assets};
  fx::Effects effects{runtime, fx_sheets::testing::generatedSheets(), pictures, runtime.screenBounds()};
  dorvex::RecordingAudio audio;
  platform::device::DesktopAlerts alerts{runtime};
  // Both generators have fixed seeds, since a varying one could change the drawn frame and break
  // the comparison with the stored picture.
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  Random cosmetic{3};
  std::unique_ptr<battle::BattleDisplayPresenter> presenter;
};

TEST_F(BattleDisplayGolden, TurnPresentationFocusCutInHalfWay) {
  presenter->renderFocus(hero(), {});
  // The clock is stopped while the cut-in is still running; moving this time changes the picture
  // and calls for a new golden file.
  runTo(600);
  EXPECT_TRUE(frame("battle_focus_cut_in.png"));
}

TEST_F(BattleDisplayGolden, TurnPresentationRedAlert) {
  presenter->renderAlert(nullptr, "DANGER", {});
  runTo(1200);
  EXPECT_TRUE(frame("battle_red_alert.png"));
}

TEST_F(BattleDisplayGolden, MissionInfoCardWithItsTextsUp) {
  presenter->missionInfo({}, {});
  runTo(3200);
  EXPECT_TRUE(frame("battle_mission_info.png"));
}

TEST_F(BattleDisplayGolden, HudDuringAHerosTurn) {
  // The HUD's own pictures as flat shapes too; its masks stay the build's placeholders.
  const struct {
    AssetClass cls;
    const char* id;
    int w, h;
    std::uint32_t rgb;
    bool disc;
  } hudPictures[] = {
      {AssetClass::Base, "statusViewMe", 240, 90, 0x402060, false},
      {AssetClass::Base, "statusViewMeGlow", 240, 90, 0x8040c0, false},
      {AssetClass::Base, "statusViewOther", 240, 90, 0x303040, false},
      {AssetClass::Base, "statusViewHpBack", 240, 12, 0x202020, false},
      {AssetClass::Base, "statusViewHpRed", 240, 12, 0xc03030, false},
      {AssetClass::Base, "statusViewHpGreen", 240, 12, 0x30c050, false},
      {AssetClass::Base, "statusViewHpBorder", 240, 12, 0xe0e0e0, true},  // a dot: the bars show
      {AssetClass::Base, "mission_topB", 480, 96, 0x6060a0, false},
      {AssetClass::Base, "shade", 500, 100, 0x202030, false},
      {AssetClass::Icons, "look", 50, 50, 0xa070e0, true},
      {AssetClass::Icons, "gps-eye", 42, 42, 0x70a0e0, true},
      {AssetClass::Icons, "gears", 45, 45, 0xa0a0a0, true},
      {AssetClass::Icons, "exit", 42, 42, 0xe07070, true},
      {AssetClass::Portraits, "0", 50, 50, 0x7050a0, false},
  };
  // Written before `drawHud` below, so that the HUD finds these shapes when its controls are
  // built.
  for (const auto& p : hudPictures) putPicture(assets, tree.folders(), p.cls, p.id, p.w, p.h, p.rgb, p.disc);
  // Each string is a row of the board, and `at` takes column then row, both from 1: `at(1, 1)` is
  // the first H, `at(5, 1)` the E ending the first row, and `at(2, 2)` the H in the second.
  UnitWorld world{{"H...E", ".H..E"}};
  battle::Character& hero = world.at(1, 1);
  // The portrait is filed under the id the unit really has, so it stays right if the world hands
  // out other ids.
  putPicture(assets, tree.folders(), AssetClass::Portraits, hero.state().visualId, 64, 64, 0x3070c0);
  putPicture(assets, tree.folders(), AssetClass::Portraits, world.at(5, 1).state().visualId, 64, 64,
             0xc05030);
  hero.state().name = "Rex";
  QuietHudHosts hosts;
  hosts.leader = &hero;
  presenter->drawHud(hosts.hosts());
  // A fade of 0 ms puts the HUD up at once, so the frame does not catch it half faded.
  presenter->fadeHud(true, 0, {});
  battle::Character* turns[] = {&hero, &world.at(5, 1), &world.at(2, 2), &world.at(5, 2)};
  std::vector<battle::ActOrderEntry> order;
  // Fills the whole strip by going round the four units, so index 4 would be the hero again.
  for (std::size_t k = 0; k < battle::kQueueLength; ++k) order.push_back({.character = turns[k % 4]});
  // `hud()` is null until `drawHud` has run, so this line must stay below it.
  battle::HudRules& hud = *presenter->hud();
  hud.order->updateOrder(order, {});
  hud.status->showStatus(hero);
  runTo(1200);  // the strip's advance and cross-fade, the panel's slide
  EXPECT_TRUE(frame("battle_hud_hero_turn.png"));
}

}  // namespace
}  // namespace vostrel::testing
