/*
 * Adds the three mail overlays to the screen registry, each under its own name with a factory that
 * builds a new instance per call. The factories keep their own copies of `uses`, so the caller's
 * need not outlive registration.
 */
#include "overlays/mail/mail_screens.hpp"

#include <memory>

#include "overlays/mail/mail_rules.hpp"
#include "overlays/mail/mail_send_overlay.hpp"
#include "overlays/mail/mail_top_overlay.hpp"
#include "overlays/mail/mail_view_overlay.hpp"

namespace vostrel::overlays {

void registerMail(nav::ScreenRegistry& screens, const MailUses& uses) {
  screens.add(kMailTopName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<MailTopOverlay>(uses); });
  screens.add(kMailViewName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<MailViewOverlay>(uses); });
  screens.add(kMailSendName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<MailSendOverlay>(uses); });
}

}  // namespace vostrel::overlays
