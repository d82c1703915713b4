/*
 * Registers one overlay factory per name in kPlaceholderOverlays, all building the same class,
 * which logs its name and shows an empty frame with that name as title.
 */
#include "overlays/placeholder_overlays.hpp"

#include <memory>
#include <string>

#include "overlays/frame/base.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

constexpr std::string_view kLog = "placeholder";

class PlaceholderOverlay final : public Overlay {
 public:
  // The name is copied into a string, so the overlay does not depend on the view it was given.
  PlaceholderOverlay(const OverlayContext& context, std::string_view name)
      : Overlay(context), name_(name) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    // Logged, so a stand-in met in play is not taken for the screen itself.
    platform::print("INFO", std::string(kLog), name_, "is a stand-in until its screen is built");
    buildFrame({.title = name_});
  }

 private:
  std::string name_;
};

}  // namespace

void registerPlaceholderOverlays(nav::ScreenRegistry& screens, const OverlayContext& context) {
  for (const std::string_view name : kPlaceholderOverlays) {
    // Capturing the view is enough here, because the listed names are string literals that live as
    // long as the program.
    screens.add(std::string(name), nav::ScreenKind::Overlay,
                [context, name] { return std::make_unique<PlaceholderOverlay>(context, name); });
  }
}

}  // namespace vostrel::overlays
