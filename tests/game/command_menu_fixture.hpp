#pragma once
// The command menus over the Game's navigation on the stepped clock (a frame a millisecond),
// with a fake battle: a FakeMissionView holding the hero (id 1) and its target (id 2). A menu
// type is registered under its variant's name with the uses the app gives it, the view left to
// a maker that lends the fixture's own fake, and opened as the battle opens it: revealOverlay
// with the ActionMenuParams written into the record. Every answer the opener gets is recorded.
//
// ProbeMenu is a menu with nothing of its own, so the frame runs alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/view/action_menu_params.hpp"
#include "flat_picture.hpp"
#include "core/colors.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/menu_variant.hpp"
#include "platform/display/object.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/json.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/fake_mission_view.hpp"
#include "support/golden.hpp"
#include "test_overlay_base_fixture.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

inline constexpr int kMenuHero = 1;
inline constexpr int kMenuTarget = 2;

// A menu with the frame alone: its main action is enabled and does what the frame does.
class ProbeMenu : public overlays::CommandMenuFrame {
 public:
  ProbeMenu(overlays::CommandMenuUses uses, const overlays::MenuVariant& variant)
      : CommandMenuFrame(std::move(uses), variant) {}

 protected:
  overlays::MainAction mainAction() const override {
    return {.image = std::string(variant().headerIcon), .enabled = true};
  }
};

// Lends the fixture's fake battle to a menu, which owns the view it is handed.
class LentMissionView : public overlays::MissionView {
 public:
  explicit LentMissionView(FakeMissionView& fake) : fake_(fake) {}

  const platform::Json& team() const override { return fake_.team(); }
  const platform::Json& boosts() const override { return fake_.boosts(); }
  int danger() const override { return fake_.danger(); }
  platform::Json forceNextMission() const override { return fake_.forceNextMission(); }
  std::vector<int> getMissionBoosts() const override { return fake_.getMissionBoosts(); }
  std::vector<int> getPlayerCharacters() const override { return fake_.getPlayerCharacters(); }
  overlays::OverlayUnit* unit(int id) override { return fake_.unit(id); }
  std::unique_ptr<overlays::StatusBlock> drawStatusBlock(
      int unitId, const overlays::StatusBlockOptions& options) override {
    return fake_.drawStatusBlock(unitId, options);
  }
  Random& cosmetic() override { return fake_.cosmetic(); }

 private:
  FakeMissionView& fake_;
};

class CommandMenuFixture : public OverlayBaseFixture {
 protected:
  using MenuMaker = std::function<std::unique_ptr<overlays::CommandMenuFrame>(
      overlays::CommandMenuUses uses)>;

  CommandMenuFixture() {
    mission.addUnit({.id = kMenuHero, .isHero = true, .isPlayer = true, .hp = 100, .hpMax = 100});
    mission.addUnit({.id = kMenuTarget, .isHero = true, .isPlayer = true, .hp = 100, .hpMax = 100});
    mission.playerCharacters = {kMenuHero, kMenuTarget};
  }
  ~CommandMenuFixture() override {
    // The menu's bitmap texts and units go while the kit and the fake battle are still here.
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  FakeOverlayUnit& heroUnit() { return unitOf(kMenuHero); }
  FakeOverlayUnit& targetUnit() { return unitOf(kMenuTarget); }
  FakeOverlayUnit& unitOf(int id) { return dynamic_cast<FakeOverlayUnit&>(*mission.units.at(id)); }

  // What the app registers the menus with, the battle being the fixture's fake.
  overlays::CommandMenuUses menuUses() {
    return {.context = overlayContext(game),
            .kit = &kit,
            .view = [this](Game&) { return std::make_unique<LentMissionView>(mission); }};
  }
  // A menu made by `make` under `name`.
  void registerMenu(const std::string& name, MenuMaker make) {
    scenes.registerScene(name, [this, make = std::move(make)] { return make(menuUses()); });
  }
  // A menu class built from (uses) or (uses, variant), registered under the variant's name.
  template <class Menu>
  void registerMenu(const overlays::MenuVariant& variant) {
    registerMenu(std::string(variant.name), [&variant](overlays::CommandMenuUses uses) {
      if constexpr (std::is_constructible_v<Menu, overlays::CommandMenuUses,
                                            const overlays::MenuVariant&>) {
        return std::make_unique<Menu>(std::move(uses), variant);
      } else {
        return std::make_unique<Menu>(std::move(uses));
      }
    });
  }
  // The probe under the variant's name (the assist menu's row unless told).
  void registerProbe(const overlays::MenuVariant& variant = overlays::kAssistVariant) {
    registerMenu<ProbeMenu>(variant);
  }

  // Opens `name` for the hero against `target` as the battle does, and lets it settle.
  void openMenu(const std::string& name, int target = kMenuTarget) {
    const battle::ActionMenuParams params{.character = kMenuHero,
                                            .target = target,
                                            .team = mission.teamRecord,
                                            .boosts = mission.boostsRecord};
    OverlayParamsRef record = makeOverlayParams();
    params.writeTo(record->data);
    record->game = &game;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    game.revealOverlay(name, record);
    settle();
  }
  void openMenu(const overlays::MenuVariant& variant, int target = kMenuTarget) {
    openMenu(std::string(variant.name), target);
  }
  // The probe registered and opened on the variant's row.
  overlays::CommandMenuFrame& openProbe(
      const overlays::MenuVariant& variant = overlays::kAssistVariant, int target = kMenuTarget) {
    registerProbe(variant);
    openMenu(variant, target);
    return liveMenu();
  }

  // The menu on screen, or null.
  overlays::CommandMenuFrame* menu() const {
    return dynamic_cast<overlays::CommandMenuFrame*>(scenes.overlay());
  }
  overlays::CommandMenuFrame& liveMenu() const {
    overlays::CommandMenuFrame* shown = menu();
    if (!shown) throw std::runtime_error("no command menu on screen");
    return *shown;
  }

  // --- a finger on a display object, at the centre of what it covers on the screen
  static platform::Point centreOf(const platform::DisplayObject& object) {
    return object.contentBounds().centre();
  }
  void touchDown(const platform::DisplayObject& object) { touchAt(platform::TouchPhase::Began, centreOf(object)); }
  void touchUp(const platform::DisplayObject& object) { touchAt(platform::TouchPhase::Ended, centreOf(object)); }
  // Down on the object and up again a frame later.
  void tap(const platform::DisplayObject& object) {
    touchDown(object);
    touchUp(object);
  }
  // Down on the object, held for `ms`, and lifted.
  void hold(const platform::DisplayObject& object, double ms) {
    touchDown(object);
    run(ms);
    touchUp(object);
  }
  // A finger put down at (x, y), or moved or lifted there, with a frame after it.
  void touchAt(platform::TouchPhase phase, platform::Point at) {
    rt.injectTouch(kFinger, phase, at.x, at.y);
    rt.stepFrames();
  }
  void tapAt(platform::Point at) {
    touchAt(platform::TouchPhase::Began, at);
    touchAt(platform::TouchPhase::Ended, at);
  }

  // The words of every text under `object`, in drawing order.
  static std::vector<std::string> textsUnder(const platform::DisplayObject& object) {
    std::vector<std::string> words;
    if (const auto* text = dynamic_cast<const platform::Text*>(&object)) words.push_back(text->text());
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        for (std::string& inner : textsUnder(group->child(k))) words.push_back(std::move(inner));
      }
    }
    return words;
  }
  // The text with exactly these words under `object`, or null.
  static const platform::Text* textUnder(const platform::DisplayObject& object,
                                         const std::string& words) {
    if (const auto* text = dynamic_cast<const platform::Text*>(&object))
      return text->text() == words ? text : nullptr;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (const platform::Text* found = textUnder(group->child(k), words)) return found;
      }
    }
    return nullptr;
  }
  // The tutorials of the keys already seen, so no story bit covers the menu.
  void tutorialsSeen(std::initializer_list<const char*> names) {
    for (const char* name : names) game.setTutorial(name, true);
  }
  // Every tutorial and hint the attack menu shows when opened or accepted, seen.
  void attackTutorialsSeen() {
    tutorialsSeen({"rules:attack:01", "rules:attack:02", "rules:attack:03", "rules:attack:04",
                   "rules:attack:05", "rules:attack:06", "rules:attack:07", "rules:objects:02",
                   "mission:interactions:01", "mission:boss:01"});
  }
  // The target an enemy, no longer the player's hero.
  void targetIsAnEnemy() {
    FakeOverlayUnit& target = targetUnit();
    target.answers.isHero = target.answers.isPlayer = false;
    target.answers.isEnemy = true;
  }

  // See-through pictures for the golden images (flat_picture.hpp).
  void putFlatPicture(assets::AssetClass cls, const char* id, std::uint32_t rgb, double alpha) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb,
                            alpha);
  }

  // The screen drawn now, compared with the golden image of that name.
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }

  static constexpr platform::TouchId kFinger = 1;

  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  FakeMissionView mission;
  std::vector<platform::Json> answers;  // each answer's values, in order
  int completions = 0;                  // how often the opener's completion ran
};

}  // namespace vostrel::testing
