#include "overlays/web_overlays.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "assets/asset_manager.hpp"
#include "core/i18n.hpp"
#include "overlays/frame/base_web.hpp"

namespace vostrel::overlays {
namespace {

// Beyond this a double no longer holds every whole number.
constexpr double kWholeNumberLimit = 9007199254740992.0;

class PageOverlay final : public WebOverlay {
 public:
  PageOverlay(const OverlayContext& context, const WebOverlayPage& page)
      : WebOverlay(context), page_(page) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    WebFrameOptions options{.title = L(page_.titleKey), .target = std::string(page_.target)};
    const OverlayParamsRef params = overlayParamsOf(*this);
    // Without a game server's address there is no profile to show: the frame falls back to a
    // blank page.
    if (page_.target.empty() && params && hasServer(context().client)) {
      options.web = profileAddress(game(), *params);
    }
    buildWebFrame(options);

    auto& backdrop =
        context().assets.newImageRect(*windowView, assets::AssetClass::Icons,
                                      std::string(page_.backdropIcon), kWebBackdropSize,
                                      kWebBackdropSize);
    backdrop.x = originX;
    backdrop.y = originY;
    backdrop.alpha = kWebBackdropAlpha;
  }

 private:
  // The agency named by the params; without a whole number there the player's own.
  static std::string profileAddress(const Game& game, const OverlayParams& params) {
    std::optional<std::int64_t> charId;
    const auto it = params.data.find("charId");
    if (it != params.data.end() && it->is_number()) {
      const double id = it->get<double>();
      if (std::trunc(id) == id && std::abs(id) < kWholeNumberLimit) {
        charId = static_cast<std::int64_t>(id);
      }
    }
    return game.getProfileUrl(charId);
  }

  const WebOverlayPage& page_;
};

}  // namespace

void registerWebOverlays(nav::ScreenRegistry& screens, const OverlayContext& context) {
  for (const WebOverlayPage& page : kWebOverlayPages) {
    screens.add(std::string(page.name), nav::ScreenKind::Overlay,
                [context, &page] { return std::make_unique<PageOverlay>(context, page); });
  }
}

}  // namespace vostrel::overlays
