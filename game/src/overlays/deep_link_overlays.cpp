/*
 * Registers an overlay screen for each entry of kFieldOverlayPages. The factory builds a
 * FieldOverlay from the entry, and its onCreate draws the frame and one text filled from the
 * params the overlay was shown with.
 */
#include "overlays/deep_link_overlays.hpp"

#include <memory>
#include <string>

#include "core/i18n.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kFieldWidth = 240;
constexpr double kFieldHeight = 24;
constexpr double kFieldFontSize = 16;

class FieldOverlay final : public Overlay {
 public:
  FieldOverlay(const OverlayContext& context, const FieldOverlayPage& page)
      : Overlay(context), page_(page) {}

  // The filled field, for whoever looks at the screen.
  const platform::Text* field() const { return field_; }

 protected:
  void onCreate(const platform::SceneParams&) override {
    // Comes first: it throws if the scene was not shown by the context's Game, and the text below
    // is placed by the window's geometry.
    buildFrame({.title = L(page_.titleKey)});
    std::string value;
    if (const OverlayParamsRef params = overlayParamsOf(*this)) {
      const auto it = params->data.find(std::string(page_.field));
      // A field that is absent or not a string leaves the text empty; a numeric id is not
      // converted.
      if (it != params->data.end() && it->is_string()) value = it->get<std::string>();
    }
    auto& text = view().add<platform::Text>(platform::TextOptions{.text = value,
                                                                  .fontSize = kFieldFontSize,
                                                                  .width = kFieldWidth,
                                                                  .height = kFieldHeight});
    text.x = originX;
    text.y = originY;
    field_ = &text;
  }

 private:
  const FieldOverlayPage& page_;
  platform::Text* field_ = nullptr;
};

}  // namespace

void registerDeepLinkOverlays(nav::ScreenRegistry& screens, const OverlayContext& context) {
  for (const FieldOverlayPage& page : kFieldOverlayPages) {
    // The context is copied into the factory, while page is held by reference, which works because
    // the table has static storage.
    screens.add(std::string(page.name), nav::ScreenKind::Overlay,
                [context, &page] { return std::make_unique<FieldOverlay>(context, page); });
  }
}

}  // namespace vostrel::overlays
