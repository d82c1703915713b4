#pragma once
// Registers the Mail Box, Read Message and Send Message under their names.
#include "nav/screen_registry.hpp"
#include "overlays/mail/mail_uses.hpp"

namespace vostrel::overlays {

void registerMail(nav::ScreenRegistry& screens, const MailUses& uses);

}  // namespace vostrel::overlays
