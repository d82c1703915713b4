#pragma once
// "settingsName", Player Name: a one-line entry holding the player's name, at most 16 bytes.
// A name handed over (the end of an edit, or the enter key) that differs from the last
// accepted one is confirmed and sent to the game server; a name without a visible character,
// or one the server refuses, gets "Invalid Name" and the last accepted name back in the field.
// "Enter" takes the keyboard away while the field has it, else closes the screen unchanged.
//
// In the first-run tutorial (isTutorial) the field waits, hidden, until the agent has asked for
// the name; then it shows with the keyboard up. It hands nothing back.
#include <memory>
#include <string>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "ui/text_entry.hpp"

namespace vostrel::overlays {

struct PlayerNameUses {
  OverlayContext context;
};

class PlayerNameOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Player Name";
  static constexpr const char* kInvalidText = "Invalid Name";
  static constexpr const char* kConfirmText =
      "Is %(name)s ok?\n(Your DUVI DARU ranking will be reset)";
  static constexpr int kTutorialSpeaker = 10;

  explicit PlayerNameOverlay(PlayerNameUses uses);

  ui::TextEntry* entry() const { return entry_.get(); }
  const std::string& acceptedName() const { return accepted_; }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  bool isTutorial() const;
  void handOver(const std::string& name);
  void refuse();
  void send(const std::string& name);

  PlayerNameUses uses_;
  std::unique_ptr<ui::TextEntry> entry_;
  std::string accepted_;
};

void registerPlayerName(nav::ScreenRegistry& screens, const PlayerNameUses& uses);

}  // namespace vostrel::overlays
