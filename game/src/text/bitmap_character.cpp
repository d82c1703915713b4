/*
 * Creates one character's image in the text's group and keeps its position, size and bounding box
 * in step. The constructor picks a font glyph or an image file and stores the same measurements
 * for both, so the placing code needs no distinction. moveTo() does all the placing; moveBy() and
 * modify() go through it, and modify() then changes the image alone. Each live character is
 * counted in the kit.
 */
#include "text/bitmap_character.hpp"

#include <cctype>
#include <cmath>

#include "platform/display/image.hpp"
#include "platform/display/image_files.hpp"
#include "text/kit.hpp"

namespace vostrel::typeloom {
namespace {

constexpr double kMissingImageRadius = 10;

// "$" and a letter or digit: an image character, whose path follows the "$".
std::optional<std::string> imagePath(const CharacterKey& key) {
  const auto* text = std::get_if<std::string>(&key);
  if (!text || text->size() < 2 || (*text)[0] != '$') return std::nullopt;
  if (!std::isalnum(static_cast<unsigned char>((*text)[1]))) return std::nullopt;
  return text->substr(1);
}

// A key given as text stands for its first byte.
int codeOf(const CharacterKey& key) {
  if (const int* code = std::get_if<int>(&key)) return *code;
  const auto& text = std::get<std::string>(key);
  return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

}  // namespace

BitmapCharacter::BitmapCharacter(BitmapTextKit& kit, platform::Group& parent,
                                 std::string_view fontName, CharacterKey key)
    : kit_(kit), key_(std::move(key)) {
  if (const auto path = imagePath(key_)) {
    makeImageCharacter(parent, *path);
  } else {
    // A "$" text that imagePath() refuses also lands here: "$" alone is drawn as the font's
    // character 36, and an empty key as code 0.
    auto made = kit.fonts().getFontInstance(fontName).createImage(parent, codeOf(key_));
    image_ = made.image;
    // Points into the font's own table, so the font must outlive this character.
    info_ = &made.charData;
    imageHeight_ = made.image.height();
    basePhysicalHeight_ = made.fontHeight;
    padding_ = made.padding;
  }
  // moveTo() and scale() divide by this height, so it must stay above zero.
  if (basePhysicalHeight_ <= 0) basePhysicalHeight_ = 1;  // a font of blank glyphs
  actualHeight_ = basePhysicalHeight_;
  if (kit.settings.isDebug) {
    auto& outline = parent.add<platform::Rect>(0, 0);
    outline.setFillColor(platform::Color::clear());
    outline.setStrokeColor(platform::Color{1, 0, 0, 1});
    outline.strokeWidth = kit.outlineWidth();
    outline_ = outline;
  }
  // Counted last: if the constructor throws earlier, no destructor runs to take the count back.
  ++kit_.instanceCount;
}

void BitmapCharacter::makeImageCharacter(platform::Group& parent, const std::string& path) {
  platform::DisplayObject* image = platform::newImage(parent, kit_.textures(), kit_.folders(),
                                                      path, platform::Folder::Resource);
  if (!image) image = &parent.add<platform::Circle>(kMissingImageRadius);
  image_ = *image;
  // An image character has no font entry, so its rounded size stands in as its measurements, and
  // info_ points inside this object. Copying the object would leave that pointer on the old one.
  ownInfo_.width = static_cast<int>(std::lround(image->width()));
  ownInfo_.height = static_cast<int>(std::lround(image->height()));
  info_ = &ownInfo_;
  imageHeight_ = image->height();
  basePhysicalHeight_ = image->height();
}

BitmapCharacter::~BitmapCharacter() {
  if (auto* image = image_.get()) image->removeSelf();
  if (auto* outline = outline_.get()) outline->removeSelf();
  --kit_.instanceCount;
}

void BitmapCharacter::moveTo(std::optional<double> x, std::optional<double> y,
                             std::optional<double> height) {
  const double px = x.value_or(xDefault_), py = y.value_or(yDefault_);
  const double h = height.value_or(actualHeight_);
  // With a base height of 40 and a height of 20, s is 0.5. A glyph 30 wide then advances 15, and
  // an x offset of 4 shifts it by 1. Half the advance is added because the image is placed by its
  // centre.
  const double s = h / basePhysicalHeight_;
  const double advance = info_->width * s;
  if (auto* image = image_.get()) {
    image->xScale = s;
    image->yScale = s;
    // Half the x offset, as the font's layout was drawn for.
    image->x = px + (info_->xOffset / 2.0) * s + advance / 2 + padding_.left * s;
    image->y = py + info_->yOffset * s + imageHeight_ * s / 2 + padding_.top * s;
  }
  // The box spans the advance, the full height and the padding, not the glyph's pixels, and is
  // updated even when the image is gone.
  box_.x1 = px;
  box_.y1 = py;
  box_.x2 = px + advance + (padding_.right + padding_.left) * s;
  box_.y2 = py + h + (padding_.top + padding_.bottom) * s;
  box_.width = box_.x2 - box_.x1;
  box_.height = box_.y2 - box_.y1;
  xDefault_ = px;
  yDefault_ = py;
  actualHeight_ = h;
  if (auto* outline = outline_.get()) {
    outline->x = (box_.x1 + box_.x2) / 2;
    outline->y = (box_.y1 + box_.y2) / 2;
    outline->setWidth(box_.width);
    outline->setHeight(box_.height);
    outline->toFront();
  }
}

void BitmapCharacter::moveBy(double dx, double dy) {
  moveTo(xDefault_ + dx, yDefault_ + dy, actualHeight_);
}

void BitmapCharacter::modify(const ModifierRecord& record) {
  // Resets scale and position first, so that records applied frame after frame do not add up.
  // Rotation and alpha are not reset by moveTo(), so they are assigned outright below.
  moveTo(xDefault_, yDefault_, actualHeight_);
  auto* image = image_.get();
  if (!image) return;
  image->xScale *= record.xScale;
  image->yScale *= record.yScale;
  // Uses the scale just changed: an offset of 10 at scale 0.5 with a record scale of 2 moves the
  // image by 10. The bounding box keeps its unmodified values.
  image->x += record.xOffset * image->xScale;
  image->y += record.yOffset * image->yScale;
  image->rotation = record.rotation;
  image->alpha = record.alpha;
}

void BitmapCharacter::setTintColor(std::optional<platform::Color> tint) {
  if (auto* image = image_.get()) image->setFillColor(tint.value_or(platform::Color::white()));
}

void BitmapCharacter::setBlendMode(platform::BlendMode mode) {
  if (auto* image = image_.get()) image->blendMode = mode;
}

}  // namespace vostrel::typeloom
