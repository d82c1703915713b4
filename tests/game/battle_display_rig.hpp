#pragma once
// The drawn battle presenter on the stepped clock: the effects and the toolkit over a
// logic-only runtime, an audio service that writes its calls down, and the presenter's layers
// on the stage. Tests derive from it next to ::testing::Test.
#include <memory>
#include <string>

#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/unit_token.hpp"
#include "core/random.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/text.hpp"
#include "services/game_keys.hpp"
#include "services/recording_audio.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/ui.hpp"

namespace vostrel::testing {

struct BattleDisplayRig : fx::testing::EffectsRig {
  BattleDisplayRig() { audio.init(); }

  void runTo(double ms) { runtime.advance(ms - runtime.now()); }

  // A unit token on the token layer, registered under the id.
  battle::UnitToken& addUnitToken(int id) {
    auto& token = presenter->layers().tokens->add<battle::UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3, .height = 0.7});
    token.render(nullptr, {});
    presenter->addToken(id, token);
    return token;
  }

  // Whether a text with exactly these words is anywhere under the group.
  static bool showsText(const platform::DisplayObject& object, const std::string& words) {
    if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
      if (text->text() == words) return true;
    }
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (showsText(group->child(k), words)) return true;
      }
    }
    return false;
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  dorvex::RecordingAudio audio;
  platform::device::DesktopAlerts alerts{runtime};
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  Random cosmetic{3};
  std::unique_ptr<battle::BattleDisplayPresenter> presenter =
      std::make_unique<battle::BattleDisplayPresenter>(battle::BattleDisplayUses{
          .effects = effects, .ui = ui, .cosmetic = cosmetic, .parent = layer});
};

}  // namespace vostrel::testing
