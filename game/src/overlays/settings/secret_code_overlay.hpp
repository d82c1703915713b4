#pragma once
// "supportCoupon", Secret Code: a one-line entry for a code of at most 16 bytes, traded in at
// the game server for rewards. A code handed over (the end of an edit, or the enter key) of at
// least 6 bytes is confirmed, shown in capitals, and sent as typed; success empties the field,
// failure keeps the code. "Enter" gives or takes the keyboard focus. The screen stays open for
// the next code.
//
// A deep link opens it with couponId in the field and the keyboard up; its onComplete runs when
// the screen closes. With the A/B test "showCouponTwitter" on, a row leads to the game's
// microblog, and outside a battle (fromMission) a guidance arrow points below it once. It
// hands nothing back.
#include <memory>
#include <string>

#include "core/ab_test.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "ui/text_entry.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

struct SecretCodeUses {
  OverlayContext context;
  bool developerBuild = false;      // the follow row's default
  const AbTest* abTest = nullptr;   // none: the default
};

class SecretCodeOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Secret Code";
  static constexpr const char* kConfirmText = "Coupon for %(id)";
  static constexpr const char* kFailedText = "Error: Could not trade in this coupon";
  static constexpr const char* kUnlockedText = "A Secret has been unlocked!";
  static constexpr const char* kFollowText = "Follow us to learn more Secrets Codes";
  static constexpr const char* kTutorialFlag = "menu:coupon:01";
  static constexpr const char* kTutorialText = "supportCoupon:10";

  explicit SecretCodeOverlay(SecretCodeUses uses);

  ui::TextEntry* entry() const { return entry_.get(); }
  // The follow row; null when the A/B test leaves it out.
  platform::Group* followRow() const { return follow_.get(); }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onEnter(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  bool showsFollowRow() const;
  void buildFollowRow();
  void handOver(const std::string& code);
  void tradeIn(const std::string& code);
  void reshow();

  SecretCodeUses uses_;
  std::unique_ptr<ui::TextEntry> entry_;
  platform::Ref<platform::Group> follow_;
  ui::Touchable followTouch_;
};

void registerSecretCode(nav::ScreenRegistry& screens, const SecretCodeUses& uses);

}  // namespace vostrel::overlays
