/*
 * Builds one group per earned item, laid out as a centred row, and answers touches on them with a
 * single shared tool tip. The constructor stacks frame and picture in each group, starts its
 * delayed entrance and adds a listener that hands the item's index to touched(). That index
 * addresses both items_ and shown_, so the two must keep the same length and order. A touch takes
 * the focus when it begins and gives it back when it ends or is cancelled; closeToolTip() does the
 * closing for touches and the destructor alike.
 */
#include "overlays/battle/mission_result/result_items.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

// A step of 48 leaves 2 between the 46-wide frames, while the 48-wide pictures meet edge to edge.
constexpr double kStep = 48;
constexpr double kFrameSize = 46;
constexpr double kPictureSize = 48;
constexpr double kComingScale = 1.3;
constexpr double kComeInMs = 500;
constexpr double kEachAfterMs = 500;

constexpr double kTipWidth = 240;
constexpr double kTipHeight = 55;
constexpr double kTipRightOfFinger = 120;
constexpr double kNameAboveCentre = 10;
constexpr double kDescriptionBelowCentre = 10;
constexpr double kNameSize = 14;
constexpr double kDescriptionSize = 10;
constexpr double kTipTextMargin = 20;

// A picture id as the item record writes it: a number or a name; anything else is none.
assets::AssetId pictureId(const platform::Json& item, const char* field) {
  const auto it = item.find(field);
  if (it == item.end()) return {};
  if (it->is_number_integer()) return it->get<long long>();
  if (it->is_string()) return it->get<std::string>();
  return {};
}

std::string textOf(const platform::Json& item, const char* field) {
  const auto it = item.find(field);
  return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

ResultItems::ResultItems(const ResultItemsUses& uses, const std::vector<platform::Json>& items,
                         double x, double y)
    : uses_(uses), items_(items) {
  // Half of the row's (count - 1) steps lie left of x: three items around x = 100 stand at 52, 100
  // and 148, and a single item stands at x itself.
  const double first = x - (static_cast<double>(items.size()) - 1) * kStep / 2;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const platform::Json& item = items[index].is_object() ? items[index] : platform::Json::object();
    auto& shown = uses.parent.add<platform::Group>();
    shown.x = first + static_cast<double>(index) * kStep;
    shown.y = y;
    uses.assets.newImageRect(shown, AssetClass::ItemFrames, pictureId(item, "rarity"), kFrameSize,
                             kFrameSize);
    uses.assets.newImageRect(shown, AssetClass::Items, pictureId(item, "image"), kPictureSize,
                             kPictureSize);
    shown.alpha = 0;
    shown.xScale = shown.yScale = kComingScale;
    // The delay grows by the length of one entrance, so an item starts as the one before it
    // settles: the third waits 1000 ms, transparent until then.
    uses.runtime.tweens().to(shown,
                             {{Property::Alpha, 1}, {Property::XScale, 1}, {Property::YScale, 1}},
                             {.time = kComeInMs,
                              .delay = static_cast<double>(index) * kEachAfterMs,
                              .easing = platform::easing::outBounce});
    // The listener holds a bare `this`, so it is tied to alive_ and goes quiet once this object is
    // gone, even if the group lives on in the parent.
    shown.touch.add(
        [this, index](const platform::TouchEvent& event) { return touched(index, event); },
        platform::Watch(alive_));
    shown_.emplace_back(shown);
  }
}

ResultItems::~ResultItems() { closeToolTip(); }

bool ResultItems::touched(std::size_t index, const platform::TouchEvent& event) {
  platform::Group* shown = shown_.at(index).get();
  if (!shown) return true;
  platform::TouchInput& touches = uses_.runtime.touches();
  switch (event.phase) {
    case platform::TouchPhase::Began: {
      // A second finger may land while the first still holds a tip, so the old one closes before
      // tip_ is filled again.
      closeToolTip();
      touches.setFocus(shown, event.id);
      const platform::Json& item = items_[index];
      tip_.emplace(uses_.ui.showToolTip({.width = kTipWidth,
                                         .height = kTipHeight,
                                         .x = event.x + kTipRightOfFinger,
                                         .y = event.y}));
      auto& name = tip_->content.add<platform::Text>(platform::TextOptions{
          .text = L("%(name)s", {{"name", textOf(item, "name")}}),
          .font = std::string(fonts().text),
          .fontSize = kNameSize});
      name.y = -kNameAboveCentre;
      const auto colour = colorFromJson(item.value("rarityColor", platform::Json()));
      name.setFillColor(hexColor(colour.value_or(ColorValue(colors::white))));
      auto& description = tip_->content.add<platform::Text>(platform::TextOptions{
          .text = L("%(description)s", {{"description", textOf(item, "description")}}),
          .font = std::string(fonts().text),
          .fontSize = kDescriptionSize,
          .width = kTipWidth - kTipTextMargin,
          .align = platform::TextAlign::Center});
      description.y = kDescriptionBelowCentre;
      break;
    }
    case platform::TouchPhase::Moved:
      // Sliding off closes the tip but keeps the focus until the finger lifts; sliding back on
      // does not reopen it.
      if (!shown->contentBounds().contains({event.x, event.y})) closeToolTip();
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
      closeToolTip();
      touches.setFocus(nullptr, event.id);
      break;
  }
  return true;
}

void ResultItems::closeToolTip() {
  if (!tip_) return;
  tip_->close();
  tip_.reset();
}

}  // namespace vostrel::overlays
