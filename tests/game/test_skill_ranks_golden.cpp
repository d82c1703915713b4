// The skill rows drawn at scale 1 on a bare stage of their own (the rest of the sheet left out,
// so that only the rows and the tooltip decide the picture), with a skill's tooltip open: its
// effect at the current rank and its trigger's boost icons. Flat stand-in pictures tell the
// icons apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "flat_picture.hpp"
#include "platform/display/shapes.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "skill_ranks_fixture.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;

constexpr const char* kStageName = "skillRowsStage";
constexpr double kBlockX = 10, kBlockY = 108;

// The skill block of the hero alone, over black, in the frame's empty form.
class SkillRowsStage final : public overlays::Overlay {
 public:
  SkillRowsStage(const overlays::OverlayContext& context, int charId)
      : Overlay(context), charId_(charId) {}
  ~SkillRowsStage() override { owner_.end(); }

  overlays::SkillBlock* block() const { return block_.get(); }

 protected:
  void onCreate(const platform::SceneParams&) override {
    buildFrame({.title = kStageName, .empty = true});
    const platform::Bounds screen = runtime().screenBounds();
    auto& backdrop = view().add<platform::Rect>(screen.width(), screen.height());
    backdrop.setFillColor(platform::Color::black());
    backdrop.x = screen.centre().x;
    backdrop.y = screen.centre().y;
    hero_ = game().makeCharacter(*game().getCharacter(charId_));
    sheet_ = std::make_unique<overlays::SheetContext>(overlays::SheetContext{
        .overlay = *this,
        .hero = hero_,
        .isEditable = true,
        .isGuest = false,
        .equipItem = std::nullopt,
        .timers = runtime().timers(),
        .timerOwner = owner_.watch(),
        .rebuild = [this] { refresh(); }});
    auto& area = view().add<platform::Group>();
    area.x = kBlockX;
    area.y = kBlockY;
    block_ = overlays::buildSkillRows(*sheet_, area);
  }
  void onExit() override {
    owner_.end();
    Overlay::onExit();
  }

 private:
  int charId_;
  CharacterRecord hero_;
  std::unique_ptr<overlays::SheetContext> sheet_;
  platform::Lifetime owner_;
  platform::Ref<overlays::SkillBlock> block_;
};

class SkillRanksGolden : public SkillRanksFixture {
 protected:
  SkillRanksGolden() {
    nav::ScreenRegistry screens;
    screens.add(kStageName, nav::ScreenKind::Overlay,
                [this] { return std::make_unique<SkillRowsStage>(context(), kHero); });
    screens.installInto(scenes);
    putFlatPicture(AssetClass::Icons, "skill", 0xffffff, 1);
    putFlatPicture(AssetClass::Icons, "add", 0xffffff, 1);
    putFlatPicture(AssetClass::Icons, "boost-attack", 0xff4040, 1);
    putFlatPicture(AssetClass::Icons, "boost-defense", 0x4060ff, 1);
    putFlatPicture(AssetClass::Icons, "boost-health", 0xff80c0, 1);
    putFlatPicture(AssetClass::Icons, "boost-speed", 0xffff40, 1);
  }

  void putFlatPicture(AssetClass cls, const char* id, std::uint32_t rgb, double alpha) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id,
                            rgb, alpha);
  }
  SkillRowsStage* stage() const { return dynamic_cast<SkillRowsStage*>(scenes.overlay()); }

  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(SkillRanksGolden, ASkillTooltipOverTheRows) {
  // Rank 3, rank 0 and a locked third skill; 2 SP of the 3 the next rank costs.
  player(50000, 2, {3, 0, -1, -1, -1});
  record = makeOverlayParams(Json::object());
  record->game = &sheetGame;
  sheetGame.showOverlay(kStageName, record);
  ASSERT_TRUE(runUntil([this] { return stage() && stage()->block() && scenes.idle(); }));
  run(kSettledMs);
  press(*stage()->block()->rowName(0));
  run(kSettledMs);
  ASSERT_TRUE(shows("Lowers the target's speed by 40%"));
  EXPECT_TRUE(drawnAs("screens/skillRanks-tooltip.png"));
  lift(*stage()->block()->rowName(0));
}

}  // namespace
}  // namespace vostrel::testing
