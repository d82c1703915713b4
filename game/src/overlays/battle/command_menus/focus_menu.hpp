#pragma once
// "missionMenuFocus": the command menu of a hero's turn over the hero itself. Beyond the frame
// it tells what focusing would heal and add, names the hero's focus ability and the statuses
// it would recover, offers the hero's items in place of the interactions, and a skip button
// where the hero cannot focus. Answers (true), (true, {itemId, target}) or (false).
#include <utility>

#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/focus_item_bar.hpp"

namespace vostrel::overlays {

class FocusMenu : public CommandMenuFrame {
 public:
  explicit FocusMenu(CommandMenuUses uses) : CommandMenuFrame(std::move(uses), kFocusVariant) {}

  // The skip button, while the hero cannot focus; null otherwise.
  platform::DisplayObject* skipButton() const { return skip_.get(); }
  FocusItemBar& items() { return items_; }

 protected:
  void buildContent() override;
  MainAction mainAction() const override;
  bool buildMainButton(platform::Group& row) override;
  bool buildRightButton(platform::Group& row) override;
  void runTutorials() override;

 private:
  void askToSkip();

  FocusItemBar items_{*this};
  platform::Ref<platform::DisplayObject> skip_;
};

}  // namespace vostrel::overlays
