/*
 * Draws a bare overlay frame whose title tells the kind of a board effect. The kind is read from
 * the overlay's params when the screen is created; one that cannot be read stays 0, which
 * effectKindTitle answers with the general title.
 */
#include "overlays/info_effect_overlay.hpp"

#include <memory>
#include <string>

#include "core/i18n.hpp"
#include "overlays/frame/base.hpp"

namespace vostrel::overlays {
namespace {

class InfoEffectOverlay final : public Overlay {
 public:
  explicit InfoEffectOverlay(const OverlayContext& context) : Overlay(context) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    int kind = 0;
    if (const OverlayParamsRef params = overlayParamsOf(*this)) {
      const auto effect = params->data.find("boardEffect");
      if (effect != params->data.end() && effect->is_object()) {
        const auto k = effect->find("effectsKind");
        if (k != effect->end() && k->is_number_integer()) kind = k->get<int>();
      }
    }
    buildFrame({.title = L(effectKindTitle(kind))});
  }
};

}  // namespace

// Kinds count from 1 and the table from 0: kind 1 gives "Boost" and 11 "Water", while 0, 12 and
// negative kinds give "Board Effect".
std::string_view effectKindTitle(int kind) {
  const bool known = kind >= 1 && static_cast<std::size_t>(kind) <= kEffectKindTitles.size();
  return known ? kEffectKindTitles[static_cast<std::size_t>(kind - 1)] : kUnknownEffectTitle;
}

void registerInfoEffectOverlay(nav::ScreenRegistry& screens, const OverlayContext& context) {
  screens.add(std::string(kInfoEffectName), nav::ScreenKind::Overlay,
              [context] { return std::make_unique<InfoEffectOverlay>(context); });
}

}  // namespace vostrel::overlays
