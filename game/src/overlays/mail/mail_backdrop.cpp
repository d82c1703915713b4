#include "overlays/mail/mail_backdrop.hpp"

#include "overlays/web_overlays.hpp"

namespace vostrel::overlays {

void addMailBackdrop(Overlay& overlay, assets::AssetManager& assets) {
  // As faint as the news page the Mail Box leads to.
  auto& backdrop = assets.newImageRect(*overlay.windowView, assets::AssetClass::Icons, "mail",
                                       kWebBackdropSize, kWebBackdropSize);
  backdrop.x = overlay.originX;
  backdrop.y = overlay.originY;
  backdrop.alpha = kWebBackdropAlpha;
}

}  // namespace vostrel::overlays
