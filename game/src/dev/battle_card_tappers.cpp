#include "dev/battle_card_tappers.hpp"

#include "battle/view/mission_info_card.hpp"
#include "fx/arrow.hpp"
#include "fx/story_bit.hpp"
#include "fx/tutorial_cards.hpp"

namespace vostrel::dev {
namespace {

// A story bit, message cards or an arrow waiting on the stage for the player's tap.
bool storyShown(platform::Group& stage) {
  for (std::size_t i = 0; i < stage.numChildren(); ++i) {
    platform::DisplayObject& object = stage.child(i);
    if (dynamic_cast<fx::StoryGroup*>(&object) || dynamic_cast<fx::TutorialCards*>(&object) ||
        dynamic_cast<fx::ArrowGroup*>(&object)) {
      return true;
    }
  }
  return false;
}

}  // namespace

BattleCardTappers::BattleCardTappers(platform::Runtime& runtime, const ui::Ui& ui)
    : info_(runtime, ui, battle::kMissionInfoShield),
      story_(runtime, [&runtime] { return storyShown(runtime.stage()); }, "story") {}

}  // namespace vostrel::dev
