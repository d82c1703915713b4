#pragma once
// "missionMenuAssist": the command menu of a hero's turn over an ally in its zone of control.
// Beyond the frame it tells what an assist would heal and add, names the hero's assist
// ability and the statuses the ally would recover, and runs the assist tutorials. Answers
// true (assist), {interaction} (a bar button) or false (cancel).
#include <utility>

#include "overlays/battle/command_menus/command_menu_frame.hpp"

namespace vostrel::overlays {

class AssistMenu : public CommandMenuFrame {
 public:
  explicit AssistMenu(CommandMenuUses uses) : CommandMenuFrame(std::move(uses), kAssistVariant) {}

 protected:
  void buildContent() override;
  MainAction mainAction() const override;
  void runTutorials() override;
};

}  // namespace vostrel::overlays
