#pragma once
// Game Settings' social-network icon: white and flickering while a login is stored, grey
// otherwise. A tap while logged in offers the game's page, the maker's page, the logout and
// Cancel; a tap while logged out logs in.
#include <string>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "model/game.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

struct SocialPages {
  std::string game;   // the game's page on the social network
  std::string maker;  // the maker's
};

class SocialButton {
 public:
  static constexpr const char* kIcon = "facebook";
  static constexpr const char* kChoiceTitle = "Facebook";
  static constexpr double kSize = 40;

  SocialButton(Game& game, ui::Ui& ui, assets::AssetManager& assets, Random& random,
               platform::Group& parent, double x, double y, SocialPages pages);

  platform::Image* icon() const { return icon_.get(); }
  bool lit() const { return lit_; }

 private:
  void draw(bool lit);
  void tap();
  void chosen(int option);

  Game& game_;
  ui::Ui& ui_;
  assets::AssetManager& assets_;
  Random& random_;
  platform::Ref<platform::Group> parent_;
  double x_, y_;
  SocialPages pages_;
  platform::Ref<platform::Image> icon_;
  ui::Touchable touch_;
  bool lit_ = false;
  platform::Lifetime lifetime_;  // the login's answer reaches the button only while it lives
};

}  // namespace vostrel::overlays
