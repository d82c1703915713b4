/*
 * Fills the start-up configuration and answers which device and screen shape the game runs on.
 * Screen shape is judged in content units, by comparing the visible area with the design area.
 */
#include "core/config.hpp"

#include <algorithm>
#include <cctype>

#include "platform/render/letterbox.hpp"

namespace vostrel {

namespace {
using platform::device::PlatformKind;

// Window sizes divided by the scale leave rounding crumbs; a hair is no wider screen.
constexpr double kTolerance = 1e-6;
}  // namespace

AppConfig makeAppConfig(const Settings& settings, bool release) {
  AppConfig config;
  config.googleProjectNumber = settings.text(setting::kPushSenderId);
  config.release = release;
  return config;
}

ContentArea visibleContentArea(double windowWidth, double windowHeight, ContentArea design) {
  const platform::Letterbox box =
      platform::Letterbox::fit(windowWidth, windowHeight, design.width, design.height);
  // A scale of zero or less cannot be divided by; the design area stands in and counts as neither
  // wide nor tall.
  if (box.scale <= 0) return design;
  // A 1136 x 640 window on a 480 x 320 design has scale 2 and shows 568 x 320, which is wide.
  return ContentArea{windowWidth / box.scale, windowHeight / box.scale};
}

// The flag holds on Android only: kindleDevice can answer true on a desktop developer build, which
// must still report its own name.
PlatformTests::PlatformTests(const platform::device::PlatformInfo& platform, bool kindle,
                             ContentArea design, std::function<ContentArea()> visibleArea)
    : platform_(&platform),
      kind_(platform.kind()),
      kindle_(kindle && platform.kind() == PlatformKind::Android),
      design_(design),
      visibleArea_(std::move(visibleArea)) {}

std::string_view PlatformTests::os() const {
  if (kindle_) return "Kindle";
  return platform::device::osNameOf(kind_);
}

bool PlatformTests::isWide() const {
  // Without a visibleArea_ callback the answer is false.
  return visibleArea_ && visibleArea_().width > design_.width + kTolerance;
}

bool PlatformTests::isTall() const {
  return visibleArea_ && visibleArea_().height > design_.height + kTolerance;
}

bool kindleDevice(bool release, const platform::device::PlatformInfo& platform,
                  std::string_view targetAppStore) {
  if (!release) return targetAppStore == "amazon";
  std::string model = platform.facts().model;
  // tolower needs a non-negative value, hence the unsigned char parameter.
  std::transform(model.begin(), model.end(), model.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return model.find("kindle") != std::string::npos;
}

}  // namespace vostrel
