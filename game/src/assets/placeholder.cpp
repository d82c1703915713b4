/*
 * Draws the picture shown in place of a missing one: a bordered box in a colour derived from the
 * class name, with the label as caption. Painting first looks for a live picture of the same
 * class, label and size, and otherwise builds a small display tree and captures it to a texture.
 * The table holds weak references, so callers alone keep the pictures alive.
 */
#include "assets/placeholder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/placeholder_looks.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"

namespace vostrel::assets {
namespace {

// FNV-1a: a stable spread of the class names over the colour wheel.
std::uint32_t nameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

platform::Color fromHsv(double hue, double saturation, double value) {
  const double c = value * saturation;
  const double sector = hue / 60.0;
  // The middle channel, rising and falling between neighbouring sectors. Hue 90 with saturation
  // and value 0.5 gives c 0.25, sector 1.5, x 0.125 and m 0.25, so the colour is (0.375, 0.5,
  // 0.25).
  const double x = c * (1 - std::abs(std::fmod(sector, 2.0) - 1));
  const double m = value - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return platform::Color{r + m, g + m, b + m, 1};
}

platform::Color lighter(platform::Color c) {
  return platform::Color{(c.r + 1) / 2, (c.g + 1) / 2, (c.b + 1) / 2, 1};
}

}  // namespace

platform::Color placeholderColor(AssetClass cls) {
  // Hues run from 0 to 359, and the fixed 0.5s keep channels between 0.25 and 0.5, so the
  // lightened border stands out.
  const double hue = nameHash(assetClassName(cls)) % 360;
  return fromHsv(hue, 0.5, 0.5);
}

PlaceholderPainter::PlaceholderPainter(int scale) : scale_(std::max(scale, 1)) {}

void PlaceholderPainter::noteUnknown(AssetClass cls, std::string_view label) {
  if (looks::hasLook(cls, label)) return;
  std::string key = std::string(assetClassName(cls)) + ":" + std::string(label);
  // One log line per class and label, however often or at whatever size it is painted.
  if (unknown_.contains(key)) return;
  platform::print("DEBUG", "no stand-in look for", key);
  unknown_.insert(std::move(key));
}

std::shared_ptr<const platform::Texture> PlaceholderPainter::paint(AssetClass cls,
                                                                   std::string_view label,
                                                                   double width, double height) {
  noteUnknown(cls, label);
  // Mirrored sizes share the upright picture, and nothing is under one unit: -40 x 0 becomes 40 x
  // 1.
  const double w = std::max(std::abs(width), 1.0);
  const double h = std::max(std::abs(height), 1.0);
  auto key = std::make_tuple(cls, std::string(label), w, h);
  if (auto it = made_.find(key); it != made_.end()) {
    if (auto shown = it->second.lock()) return shown;
  }
  const platform::Color color = placeholderColor(cls);

  platform::Container box(w, h);
  box.anchorX = box.anchorY = 0;
  // The border's one-unit stroke lies just inside the box.
  auto& back = box.add<platform::Rect>(std::max(w - 1, 0.0), std::max(h - 1, 0.0));
  back.anchorX = back.anchorY = 0;
  back.x = back.y = 0.5;
  back.setFillColor(color);
  back.strokeWidth = 1;
  back.setStrokeColor(lighter(color));

  platform::TextOptions text;
  text.text = std::string(label);
  // Half the height, within limits: 10 units give size 5, 40 give 8.
  text.fontSize = std::clamp(h * 0.5, 1.0, 8.0);
  text.width = std::max(w - 2, 1.0);
  text.align = platform::TextAlign::Center;
  auto& caption = box.add<platform::Text>(std::move(text));
  caption.x = w / 2;
  caption.y = h / 2;

  auto captured = renderer_.capture(box, box.contentBounds(), scale_);
  // A failed capture leaves no entry, so the next call tries again.
  if (!captured) return nullptr;
  forgetGone();
  // Stored weakly before the move below hands the owning reference to the caller.
  made_[std::move(key)] = captured->texture;
  return std::move(captured->texture);
}

// Entries whose picture has gone are dropped when the table has doubled since the last time.
void PlaceholderPainter::forgetGone() {
  if (made_.size() < forgetAt_) return;
  std::erase_if(made_, [](const auto& entry) { return entry.second.expired(); });
  forgetAt_ = std::max(kFirstForget, 2 * made_.size());
}

}  // namespace vostrel::assets
