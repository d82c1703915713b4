// The layout of a BitmapString: lines from their start, justification, anchoring, and the
// per-character step that hands each character its tint, blend mode, scales and modifier.
#include <algorithm>

#include "text/bitmap_string.hpp"

namespace vostrel::typeloom {
namespace {

// The result is in font pixels, which the caller multiplies by the character's scale. It is 0 at
// the end of the text, before a character whose key is not a code, and for a pair the font does
// not list.
int kerningAmount(const BitmapCharacter& character, const CharacterEntry* next) {
  if (!next) return 0;
  const auto* code = std::get_if<int>(&next->bitmapChar->getCharacter());
  if (!code) return 0;
  const auto& kerning = character.info().kerning;
  const auto found = kerning.find(*code);
  return found == kerning.end() ? 0 : found->second;
}

}  // namespace

void BitmapString::layout() {
  // layoutLine only ever raises y2, so the extent of an earlier, taller text would remain without
  // this reset.
  boundingBox_ = CharBox{};
  lineLength_.assign(static_cast<std::size_t>(lineCount_), 0);
  for (int line = 1; line <= lineCount_; ++line) lineLength_[line - 1] = layoutLine(line, 0);
  boundingBox_.width = boundingBox_.x2 - boundingBox_.x1;
  boundingBox_.height = boundingBox_.y2 - boundingBox_.y1;

  if (justification_ != LEFT) {
    for (int line = 1; line <= lineCount_; ++line) {
      const double length = lineLength_[line - 1];
      layoutLine(line, justification_ == RIGHT ? -length : -length / 2);
    }
  }

  // The box keeps its left and right edges at 0, so the x anchor moves nothing; the y anchor
  // puts the top (0), middle (0.5) or bottom (1) of the lines at the origin.
  if (internalXAnchor_ != 0 || internalYAnchor_ != 0) {
    const double dx = -internalXAnchor_ * boundingBox_.width;
    // With the top at 0, a height of 80 and a y anchor of 0.5 give -40, and the box then runs from
    // -40 to 40.
    const double dy = -internalYAnchor_ * boundingBox_.height;
    for (auto& entry : characterList_) entry.bitmapChar->moveBy(dx, dy);
    boundingBox_.x1 += dx;
    boundingBox_.x2 += dx;
    boundingBox_.y1 += dy;
    boundingBox_.y2 += dy;
  }
  if (auto* outline = debuggingRectangle_.get()) {
    outline->x = (boundingBox_.x1 + boundingBox_.x2) / 2;
    outline->y = (boundingBox_.y1 + boundingBox_.y2) / 2;
    outline->setWidth(boundingBox_.width);
    outline->setHeight(boundingBox_.height);
    outline->toFront();
  }
  // Comes last because the modifier is given each character's box edges, which must be the
  // justified and anchored ones.
  perCharacterStep();
}

// Places the characters of one line from `start` and returns where the line ends, which layout()
// takes as its length when `start` is 0. An empty line returns `start`.
double BitmapString::layoutLine(int line, double start) {
  std::vector<std::size_t> members;
  for (std::size_t i = 0; i < characterList_.size(); ++i) {
    if (characterList_[i].lineNumber == line) members.push_back(i);
  }
  double p = start;
  // Direction 180 fills the line from right to left, so the pen begins at the far end: widths 10,
  // 20 and 30 with a spacing of 2 put it at start + 64. An empty line must stay out, as size() - 1
  // would wrap around.
  if (direction_ == 180 && !members.empty()) {
    double total = horizontalSpacingPixels_ * static_cast<double>(members.size() - 1);
    for (std::size_t i : members) total += characterList_[i].bitmapChar->getBoundingBox().width;
    p += total;
  }
  const double end = p;
  if (areaWidth_ && justification_ == LEFT) p = -*areaWidth_ / 2;

  double k = 0;
  for (std::size_t i : members) {
    BitmapCharacter& character = *characterList_[i].bitmapChar;
    const int lineNumber = characterList_[i].lineNumber;
    const int row = direction_ == 270 ? lineCount_ - lineNumber + 1 : lineNumber;
    const double boxWidth = character.getBoundingBox().width;
    const double boxHeight = character.getBoundingBox().height;
    if (direction_ == 180) {
      p -= boxWidth + k;
    } else {
      p += k;
    }
    character.moveTo(p, (row - 1) * boxHeight * verticalSpacingScalar_, fontSize_);
    const CharBox& box = character.getBoundingBox();
    if (direction_ == 180) {
      p = box.x1 - horizontalSpacingPixels_;
    } else {
      // The maximum keeps the pen from moving back when a box ends to the left of it.
      p = std::max(box.x2, p) + horizontalSpacingPixels_;
    }
    boundingBox_.y2 = std::max(boundingBox_.y2, box.y2);
    k = 0;
    if (useKerning_) {
      // For the last character of a line this may be the first of the next line; the kerning found
      // then has no effect, since k is dropped when the loop ends.
      const CharacterEntry* next = i + 1 < characterList_.size() ? &characterList_[i + 1] : nullptr;
      // A kerning of -2 at scale 1.5 brings the next character 3 units closer.
      k = kerningAmount(character, next) * character.scale();
    }
  }
  return std::max(p, end);
}

// Each run fills the records anew from the text's own settings, so a tint or scale that the
// modifier wrote does not carry over into the next run. The modifier gets the whole list before
// any record is applied to a character.
void BitmapString::perCharacterStep() {
  std::vector<ModifiedCharacter> passed(characterList_.size());
  for (std::size_t i = 0; i < characterList_.size(); ++i) {
    const CharacterEntry& entry = characterList_[i];
    ModifiedCharacter& c = passed[i];
    c.charNumber = entry.charNumber;
    c.lineNumber = entry.lineNumber;
    c.wordNumber = entry.wordNumber;
    c.totalCharacterNumber = entry.totalCharacterNumber;
    c.boxLeft = entry.bitmapChar->getBoundingBox().x1;
    c.boxRight = entry.bitmapChar->getBoundingBox().x2;
    c.record.xScale = xScaleStored_.value_or(1);
    c.record.yScale = yScaleStored_.value_or(1);
    // A tint command has no alpha: such characters stay opaque whatever the text's alpha.
    c.record.tint = entry.tinting ? *entry.tinting : tinting_.value_or(platform::Color::white());
    c.record.blendMode = blendMode_;
  }
  if (modifier_) {
    applyModifier(modifier_, passed,
                  ModifierPass{kit_.now() - creationTime_, animation_.rate(), lineCount_,
                               wordCount_});
  }
  for (std::size_t i = 0; i < characterList_.size(); ++i) {
    BitmapCharacter& character = *characterList_[i].bitmapChar;
    const ModifierRecord& record = passed[i].record;
    character.setTintColor(record.tint);
    character.setBlendMode(record.blendMode);
    character.setXScale(record.xScale);
    character.setYScale(record.yScale);
    if (modifier_) character.modify(record);
  }
}

}  // namespace vostrel::typeloom
