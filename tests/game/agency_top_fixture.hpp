#pragma once
// The Agency H.Q. on a Game of its own over the navigation fixture (a frame a millisecond), as
// the app registers it, beside the stand-ins of the sections it opens. The Game's links open in
// the fixture's recording browser; its story bits are told with the fixture's bitmap texts.
// A test puts the player record it needs (ranks, the Shed's mission, the location) before it
// opens the H.Q.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/defines_progress.hpp"
#include "fx/story_bit.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/agency/agency_top_overlay.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "support/stage_text.hpp"
#include "test_overlay_base_fixture.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

class AgencyTopFixture : public OverlayBaseFixture {
 protected:
  static constexpr double kSettledMs = 1000;
  static constexpr double kLineMs = 4000;  // a line typed whole
  static constexpr double kFadeMs = 700;
  static constexpr int kMaxLines = 20;
  // The sections the H.Q. opens, each a plain framed stand-in here.
  static constexpr const char* kSections[] = {"agencyAllies", "agencyTrainer", "agencyShed",
                                              "agencyLounge"};

  AgencyTopFixture() {
    overlays::OverlayContext context = overlayContext(hq);
    context.kit = &kit;
    overlays::registerAgencyTop(registry, {.context = context});
    registry.installInto(scenes);
    for (const char* section : kSections) registerFramed(section, hq);
    // The introduction is seen unless a test says otherwise.
    hq.setTutorial("agency:top:01", true);
  }
  ~AgencyTopFixture() override {
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  GameUses hqUses() {
    GameUses uses = gameUses(noTables);
    uses.geo.urls = &browser;
    return uses;
  }

  // The player record edited in place.
  template <class Edit>
  void editPlayer(const Edit& edit) {
    platform::Json player = hq.getPlayerCopy();
    if (!player.is_object()) player = platform::Json::object();
    edit(player);
    hq.setPlayer(player);
  }
  void ranks(int trainer, int shed, int allies, int lounge = 1) {
    editPlayer([&](platform::Json& p) {
      p["agency"] = {{"trainer", trainer}, {"shed", shed}, {"allies", allies}, {"lounge", lounge}};
    });
  }
  void clearShedMission() {
    editPlayer([](platform::Json& p) {
      p["progress"]["m"][std::string(C::MISSIONS::OPEN_SHED)] = {{"i", 1}};
    });
  }
  void locate(const platform::Json& location) {
    editPlayer([&](platform::Json& p) { p["location"] = location; });
  }
  // The run's location step is behind us (as after the first opening).
  void pastLocationStep() { hq.setTopAgencyCheckOncePerSession(); }

  void open() {
    hq.showOverlay(overlays::kAgencyTopName);
    run(kSettledMs);
    if (!top()) throw std::runtime_error("the H.Q. did not open");
  }
  overlays::AgencyTop* top() const {
    return scenes.overlayName() == overlays::kAgencyTopName
               ? dynamic_cast<overlays::AgencyTop*>(scenes.overlay())
               : nullptr;
  }
  overlays::AgencyTop& live() const {
    overlays::AgencyTop* shown = top();
    if (!shown) throw std::runtime_error("no H.Q. on screen");
    return *shown;
  }

  void tapAt(const platform::Point& p) {
    rt.injectTouch(1, platform::TouchPhase::Began, p.x, p.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, p.x, p.y);
    rt.stepFrames();
  }
  void tap(const platform::DisplayObject& object) { tapAt(object.contentBounds().centre()); }
  void tapRow(std::size_t index) {
    tap(*live().rows().at(index));
    run(kSettledMs);
  }
  // Taps the live text that reads `words` (a dialog's option).
  void tapText(const std::string& words) {
    const platform::Text* found = nullptr;
    platform::testing::forEachText(rt.stage(), [&](const platform::Text& t) {
      if (t.text() == words) found = &t;
    });
    if (!found) throw std::runtime_error("no text reads " + words);
    tap(*found);
    run(kSettledMs);
  }
  void answer(bool ok) {
    pressKey(ok ? "enter" : "back");
    run(kSettledMs);
  }
  bool shows(const std::string& words) { return platform::testing::showsText(rt.stage(), words); }
  bool dialogOpen() { return ui.dialogs().anyOpen(); }

  fx::StoryGroup* story() { return findStory(rt.stage()); }
  // The lines of the story bits told now, the top one first, each typed whole and tapped away,
  // until none is left or a dialog waits.
  std::vector<std::string> tellAway() {
    std::vector<std::string> lines;
    for (int k = 0; k < kMaxLines && !dialogOpen(); ++k) {
      fx::StoryGroup* told = story();
      if (!told) break;
      const platform::Ref<fx::StoryGroup> shown(*told);
      run(kLineMs);
      if (!shown) continue;
      if (const platform::Text* line = shown->lineText()) {
        std::string text = line->text();
        std::ranges::replace(text, '\n', ' ');  // the typer's wrapping
        lines.push_back(std::move(text));
      }
      tapAt({240, 160});
      run(kFadeMs);
    }
    return lines;
  }

  // The top one.
  static fx::StoryGroup* findStory(const platform::DisplayObject& object) {
    fx::StoryGroup* top = nullptr;
    if (auto* found = dynamic_cast<fx::StoryGroup*>(const_cast<platform::DisplayObject*>(&object));
        found && !found->removed())
      top = found;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (fx::StoryGroup* inner = findStory(group->child(k))) top = inner;
      }
    }
    return top;
  }

  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game hq{hqUses()};
  nav::ScreenRegistry registry;
};

}  // namespace vostrel::testing
