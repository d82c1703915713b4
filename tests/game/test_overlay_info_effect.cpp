// The board effect's info overlay: titled with the kind its data names, and closing through
// the frame like every overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defines_battle.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/info_effect_overlay.hpp"
#include "test_overlay_base_web_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

// The registry member exists before the constructor body runs, so the overlay can be registered in
// it and then installed into the scenes the base fixture already set up. Passing false leaves the
// Game without a server client.
class InfoEffectOverlay : public OverlayBaseWebFixture {
 protected:
  InfoEffectOverlay() : OverlayBaseWebFixture(false) {
    overlays::registerInfoEffectOverlay(infoScreens, overlayContext());
    infoScreens.installInto(scenes);
  }
  overlays::Overlay& show(platform::Json data) {
    OverlayParamsRef params = makeOverlayParams(std::move(data));
    params->onComplete = [this](const OverlayResult&) { ++completions; };
    game.showOverlay("infoEffect", params);
    // Waits up to 100 frames, but stops at the first overlay it finds, so the previous one must be
    // gone before this is called again.
    for (int i = 0; i < 100 && !scenes.overlay(); ++i) rt.stepFrames(1);
    return dynamic_cast<overlays::Overlay&>(*scenes.overlay());
  }
  nav::ScreenRegistry infoScreens;
};

TEST_F(InfoEffectOverlay, NamesTheKindOfTheEffectItIsAbout) {
  struct Case {
    platform::Json data;
    std::string title;
  };
  // The title depends on effectsKind alone, and an id beside it changes nothing. An unknown
  // number, a string in place of a number and data without boardEffect all fall back to the
  // general title.
  const std::vector<Case> cases{
      {{{"boardEffect", {{"effectsKind", Kind::FIRE}, {"id", 1000004}}}}, "Fire"},
      {{{"boardEffect", {{"effectsKind", Kind::BOOST}}}}, "Boost"},
      {{{"boardEffect", {{"effectsKind", Kind::WATER}}}}, "Water"},
      {{{"boardEffect", {{"effectsKind", 77}}}}, "Board Effect"},
      {{{"boardEffect", {{"effectsKind", "fire"}}}}, "Board Effect"},
      {platform::Json::object(), "Board Effect"},
  };
  // All the cases share one fixture, so completions keeps adding up: 1 after the first close, 6
  // after the last. A callback that ran twice or not at all would break the count.
  int closed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    overlays::Overlay& overlay = show(c.data);
    EXPECT_EQ(overlay.titleText(), c.title);
    overlay.done();
    run(2000);
    ASSERT_EQ(scenes.overlay(), nullptr);
    EXPECT_EQ(completions, ++closed);
  }
}

}  // namespace
}  // namespace vostrel::testing
