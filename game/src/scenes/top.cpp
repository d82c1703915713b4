#include "scenes/top.hpp"

#include <cstdint>
#include <memory>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"

namespace vostrel::scenes {
namespace {

constexpr std::uint32_t kSkyTop = 0x0B1026;
constexpr std::uint32_t kSkyBottom = 0x2A1A3F;

platform::Text& addLine(platform::Group& view, std::string_view text, std::string_view font,
                        double size, platform::Color colour) {
  auto& line = view.add<platform::Text>(platform::TextOptions{
      .text = std::string(text), .font = std::string(font), .fontSize = size,
      .align = platform::TextAlign::Center});
  line.setFillColor(colour);
  return line;
}

}  // namespace

void TopScene::onCreate(const platform::SceneParams&) {
  const platform::Bounds screen = runtime().screenBounds();
  const platform::Point centre = screen.centre();

  auto& sky = view().add<platform::Rect>(screen.width(), screen.height());
  sky.x = centre.x;
  sky.y = centre.y;
  sky.setFill(platform::LinearGradient{.from = hexColor(kSkyTop), .to = hexColor(kSkyBottom)});

  auto& title = addLine(view(), kGameName, fonts().text, kTitleSize, hexColor(colors::yellow));
  title.x = centre.x;
  title.y = centre.y;

  auto& label = addLine(view(), kTopScene, fonts().text, kLabelSize, hexColor(colors::grey));
  label.x = centre.x;
  label.y = centre.y + kLabelGap;
}

void registerTopScene(nav::ScreenRegistry& registry) {
  registry.add(std::string(kTopScene), nav::ScreenKind::Scene,
               [] { return std::make_unique<TopScene>(); });
}

}  // namespace vostrel::scenes
