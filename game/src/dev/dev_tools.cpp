#include "dev/dev_tools.hpp"

#include "core/config.hpp"

#if !VOSTREL_RELEASE
#include <utility>

#include "dev/console.hpp"
#include "dev/log_router.hpp"
#include "dev/performance.hpp"
#include "platform/display/shapes.hpp"
#include "platform/lifetime.hpp"
#endif

namespace vostrel::dev {

#if VOSTREL_RELEASE

struct DevTools::Tools {};

DevTools& DevTools::init(DevToolsUses, const BuildInfo&) { return *this; }
void DevTools::showConsole() {}
void DevTools::hideConsole() {}
Console* DevTools::console() const { return nullptr; }
PerformanceMeter* DevTools::meter() const { return nullptr; }
platform::Group* DevTools::guides() const { return nullptr; }

#else

namespace {

constexpr double kButtonOffset = 20;
constexpr double kMeterRotation = 90;
constexpr double kOutlineWidth = 3;
constexpr platform::Color kOutlineColor{0xAA / 255.0, 0, 0, 0.3};
constexpr double kMarkLength = 15;
constexpr double kMarkWidth = 3;
constexpr platform::Color kMarkColor{1, 0, 0, 0.3};

// The content area's outline over the screen's height, and a mark at the right edge at the
// content area's top and bottom.
void drawGuides(platform::Group& guides, const platform::Bounds& screen) {
  // The rectangle is placed by its centre, hence the half sizes: a screen from -40 that is 400
  // wide puts x at 160.
  auto& outline = guides.add<platform::Rect>(screen.width(), screen.height());
  outline.x = screen.xMin + screen.width() / 2;
  outline.y = screen.yMin + screen.height() / 2;
  outline.setFillColor(platform::Color{0, 0, 0, 0});
  outline.strokeWidth = kOutlineWidth;
  outline.setStrokeColor(kOutlineColor);
  for (const double y : {screen.yMin, screen.yMax}) {
    auto& mark = guides.add<platform::Rect>(kMarkLength, kMarkWidth);
    // Anchored by its right end, the mark reaches inwards from the screen's edge, from xMax - 15
    // to xMax.
    mark.anchorX = 1;
    mark.x = screen.xMax;
    mark.y = y;
    mark.setFillColor(kMarkColor);
  }
}

}  // namespace

struct DevTools::Tools {
  // The members are built in the order they are declared below, and router needs console to exist
  // before it. The two callbacks are moved out of uses, which must not be used for them again.
  Tools(DevToolsUses& uses, const BuildInfo& info)
      : guides(uses.runtime.stage().add<platform::Group>()),
        console(uses.runtime, std::move(uses.localNow),
                ConsoleOptions{.x = uses.runtime.screenBounds().xMin + kButtonOffset,
                               .y = uses.runtime.screenBounds().yMin + kButtonOffset}),
        router(console),
        meter(uses.runtime,
              PerformanceSources{.nowMs = [&runtime = uses.runtime] { return runtime.now(); },
                                 .textureBytes = std::move(uses.textureBytes)},
              PerformanceOptions{.x = uses.runtime.screenBounds().xMin,
                                 .y = uses.runtime.screenBounds().yMin +
                                      uses.runtime.screenBounds().height() / 2,
                                 .rotation = kMeterRotation}) {
    if (info.switches.on("devLayout")) drawGuides(guides, uses.runtime.screenBounds());
    uses.runtime.events().frame.add(
        [this](const platform::FrameEvent&) {
          router.drain();
          // Each call puts its group above the ones before, so the console ends on top, then the
          // meter, then the guides. Repeating it every frame keeps them over anything added to the
          // stage since.
          guides.toFront();
          meter.toFront();
          console.toFront();
        },
        lifetime.watch());
  }
  // The lifetime ends first, so the frame listener, which holds this, is cut off before the
  // members it uses go. The guides are only a reference to a group on the stage and have to be
  // removed by hand.
  ~Tools() {
    lifetime.end();
    guides.removeSelf();
  }
  Tools(const Tools&) = delete;
  Tools& operator=(const Tools&) = delete;

  platform::Group& guides;
  Console console;
  LogRouter router;
  PerformanceMeter meter;
  platform::Lifetime lifetime;
};

DevTools& DevTools::init(DevToolsUses uses, const BuildInfo& info) {
  // Only the first call builds anything; a later one drops its arguments and keeps the existing
  // tools.
  if (!tools_) tools_ = std::make_unique<Tools>(uses, info);
  return *this;
}

void DevTools::showConsole() {
  if (tools_) tools_->console.show();
}

void DevTools::hideConsole() {
  if (tools_) tools_->console.hide();
}

Console* DevTools::console() const { return tools_ ? &tools_->console : nullptr; }
PerformanceMeter* DevTools::meter() const { return tools_ ? &tools_->meter : nullptr; }
platform::Group* DevTools::guides() const { return tools_ ? &tools_->guides : nullptr; }

#endif

DevTools::DevTools() = default;
// Defaulted here and not in the class, because destroying tools_ needs the full definition of
// Tools, which both builds have given by this point.
DevTools::~DevTools() = default;

}  // namespace vostrel::dev
