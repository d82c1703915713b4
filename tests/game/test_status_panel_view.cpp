// The status panel on the display: the hidden stats of an enemy in pale purple, the block's
// "- None" lines and height, the leader's " [LEADER]", a knocked-out unit's gauge without bars,
// one block for a second unit, and the slides on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/status_panel_view.hpp"
#include "battle/view/status_texts.hpp"
#include "core/colors.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "services/game_keys.hpp"
#include "services/recording_audio.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

// Builds the real panel and reads the result back from the display tree instead of from recorded
// calls. The control object takes the show and hide requests, while the display object gives
// access to the panel group, its resting position and the open block. Helpers flatten a tree into
// a list, from which the tests pick texts by content or count images. The host does nothing here.
class QuietPanelHost : public battle::StatusPanelHost {
 public:
  void zoomIn(Character*) override {}
  Character* currentCharacter() const override { return nullptr; }
  void restartZoomTimer() override {}
};

// Depth first, each parent ahead of its children, and the root is included. The pointers are
// borrowed, so a list must not be used after the tree has been redrawn.
void collect(const platform::DisplayObject& object, std::vector<const platform::DisplayObject*>& all) {
  all.push_back(&object);
  if (!object.isGroup()) return;
  // The unchecked cast depends on the isGroup() test just above.
  const auto& group = static_cast<const platform::Group&>(object);
  for (std::size_t k = 0; k < group.numChildren(); ++k) collect(group.child(k), all);
}

std::vector<const platform::Text*> textsIn(const platform::DisplayObject& root) {
  std::vector<const platform::DisplayObject*> all;
  collect(root, all);
  std::vector<const platform::Text*> texts;
  for (const auto* o : all) {
    if (const auto* t = dynamic_cast<const platform::Text*>(o)) texts.push_back(t);
  }
  return texts;
}

// Matches the whole string, spaces included, and returns the first hit in tree order, or null if
// there is none.
const platform::Text* findText(const platform::DisplayObject& root, const std::string& text) {
  for (const platform::Text* t : textsIn(root)) {
    if (t->text() == text) return t;
  }
  return nullptr;
}

// Counts images at every depth, so the figure means something only in comparison with another
// count of the same panel.
std::size_t countImages(const platform::DisplayObject& root) {
  std::vector<const platform::DisplayObject*> all;
  collect(root, all);
  std::size_t n = 0;
  for (const auto* o : all) n += dynamic_cast<const platform::Image*>(o) ? 1 : 0;
  return n;
}

// The rig is a base class, so its runtime, assets and layer exist before the members that use them
// and outlive those members.
class StatusPanelOnScreen : public ::testing::Test, protected fx::testing::EffectsRig {
 protected:
  StatusPanelOnScreen() {
    hero.state().name = "Rei";
    enemy.state().name = "Ghoul";
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  platform::device::DesktopAlerts alerts{runtime};
  dorvex::RecordingAudio audio;
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  UnitWorld world{{"H...E"}};
  Character& hero = world.at(1, 1);
  Character& enemy = world.at(5, 1);
  QuietPanelHost host;
  // Last among the members because it draws on the ui, host and units above; it is therefore also
  // destroyed first.
  battle::StatusPanelHud hud = battle::drawStatus(
      ui, runtime.tweens(), layer, host,
      {.visible = runtime.screenBounds(),
       .isLeader = [this](const Character& unit) { return &unit == &hero; }});
};

TEST_F(StatusPanelOnScreen, AnEnemysStatsAreHiddenAndItsBlockListsNoneInBothSections) {
  hud.control->showStatus(enemy);
  platform::Group& panel = *hud.display->panel();
  const platform::Text* attack = findText(panel, "Attack:  ???");
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->fillColor(), platform::Color::hex(colors::purpleWhite));
  EXPECT_NE(findText(panel, "HP:    ????" "/????"), nullptr);
  ui::ToolTipWindow* block = hud.display->block();
  ASSERT_NE(block, nullptr);
  // With no entries in either section the height is that of the 0, 0 case, although each section
  // still prints its one "- None" line.
  EXPECT_EQ(block->panelHeight(), battle::statusBlockHeight(0, 0));
  std::size_t nones = 0;
  for (const platform::Text* t : textsIn(block->content())) nones += t->text() == "- None";
  EXPECT_EQ(nones, 2u);
  EXPECT_NE(findText(block->content(), "Ghoul"), nullptr);
  EXPECT_NE(findText(block->content(), "TYPE: ENEMY"), nullptr);
}

TEST_F(StatusPanelOnScreen, TheLeadersBlockCarriesLeaderAndItsStatsAreOpen) {
  hud.control->showStatus(hero);
  EXPECT_NE(findText(hud.display->block()->content(), "Rei [LEADER]"), nullptr);
  bool open = false;
  for (const platform::Text* t : textsIn(*hud.display->panel())) {
    // rfind with position 0 tests only the start of the text, so this picks the attack line
    // whatever its value is.
    const bool attackLine = t->text().rfind("Attack:  ", 0) == 0;
    open = open || (attackLine && t->text().find('?') == std::string::npos);
  }
  EXPECT_TRUE(open);
}

TEST_F(StatusPanelOnScreen, AKnockedOutUnitShowsTheGaugesBackAndBorderOnly) {
  hud.control->showStatus(enemy);
  const std::size_t standing = countImages(*hud.display->panel());
  // Written straight into the state, without a damage call; the assertion after it makes sure this
  // value really counts as knocked out.
  enemy.state().hp.black = 1e6;
  ASSERT_TRUE(enemy.isKO());
  hud.control->showStatus(enemy);
  // The same unit is shown again to redraw its panel. Two images fewer means that the gauge's two
  // bars are gone while everything else stayed.
  EXPECT_EQ(countImages(*hud.display->panel()), standing - 2);
}

TEST_F(StatusPanelOnScreen, TheSlidesTake300MsAndASecondUnitLeavesOneBlock) {
  int slidIn = 0;
  hud.control->showStatus(enemy, {.onComplete = [&] { ++slidIn; }});
  const double resting = hud.display->restingX();
  // The panel starts 300 to the left of its resting place, and goes back to that same spot when
  // hidden.
  EXPECT_EQ(hud.display->panel()->x, resting - 300);
  // 20 ms more than the slide needs, so the final position is reached whatever frame the end falls
  // on.
  runtime.advance(320);
  EXPECT_EQ(hud.display->panel()->x, resting);
  EXPECT_EQ(slidIn, 1);
  ui::ToolTipWindow* first = hud.display->block();
  hud.control->showStatus(hero);
  // Checked before the clock moves: the first block is only closing at this point, and its pointer
  // is not used again after the advance.
  EXPECT_TRUE(first->closing());
  runtime.advance(320);
  int hidden = 0;
  hud.control->hideStatus([&] { ++hidden; });
  hud.control->hideStatus([&] { ++hidden; });
  runtime.advance(320);
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(hud.display->panel()->x, resting - 300);
  // The block is gone by the end of the slide-out, so callers have to expect null here while the
  // panel is hidden.
  EXPECT_EQ(hud.display->block(), nullptr);
}

}  // namespace
}  // namespace vostrel::testing
