/*
 * Turns a string with embedded commands into a group of drawn characters and keeps them in step
 * with the text's settings. build() is the centre: it reads items from a source, gives each
 * character its line, word and column numbers, and ends in layout(). Setters that affect only the
 * look call layout() alone, while a change of text, font or direction goes through build().
 * Encoding, brackets, image pattern, animation rate and debug flag live in the kit, shared by the
 * texts made with it.
 */
#include "text/bitmap_string.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/log.hpp"
#include "text/character_bucket.hpp"
#include "text/character_source.hpp"
#include "text/error.hpp"
#include "text/tints.hpp"

namespace vostrel::typeloom {
namespace {

constexpr int kSpace = 32;
constexpr int kLineBreak = 13;

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string lowerCased(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool breaksLine(int code) {
  return code == kSpace || code == '.' || code == ',' || code == '!' || code == '?';
}

// Image names reach a file path, so they stay plain names.
bool isImageName(std::string_view name) {
  // Upper case, dots and slashes are refused, so "coin_2" passes while "Coin" and "a/b" do not.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::unique_ptr<CharacterSource> makeSource(const TextSettings& settings, std::string text) {
  if (settings.encoding == Encoding::Utf8) {
    return std::make_unique<UTF8Source>(std::move(text), settings.startTintDef,
                                        settings.endTintDef);
  }
  return std::make_unique<CharacterSource>(std::move(text), settings.startTintDef,
                                           settings.endTintDef);
}

}  // namespace

std::string numberText(double value) {
  char buffer[32];
  // Shows up to 14 significant digits and no trailing zeros: 3.0 gives "3" and 0.1 + 0.2 gives
  // "0.3". The longest result, with sign and exponent, fits the buffer.
  std::snprintf(buffer, sizeof buffer, "%.14g", value);
  return buffer;
}

BitmapString::BitmapString(BitmapTextKit& kit, std::string fontName, double fontSize)
    : kit_(kit), fontName_(std::move(fontName)), fontSize_(fontSize), creationTime_(kit.now()) {
  if (fontName_.empty()) throw TypeloomError("No default font name for Bitmap String");
  if (kit_.settings.isDebug) {
    auto& outline = add<platform::Rect>(0, 0);
    outline.setFillColor(platform::Color::clear());
    outline.setStrokeColor(platform::Color{0, 1, 0, 1});
    outline.strokeWidth = kit_.outlineWidth();
    debuggingRectangle_ = outline;
  }
}

BitmapString::~BitmapString() = default;

// --- the text ---------------------------------------------------------------------------------

BitmapString& BitmapString::setText(std::string_view text) {
  // currText_ is optional, so a first setText("") still builds, while repeating the current text
  // costs nothing.
  if (currText_ && *currText_ == text) return *this;
  build(std::string(text));
  return *this;
}

BitmapString& BitmapString::setOutsideText(std::string_view text) {
  return setText(escapeCommands(text, kit_.settings.startTintDef, kit_.settings.endTintDef));
}

const std::string& BitmapString::getText() const {
  static const std::string kNone;
  return currText_ ? *currText_ : kNone;
}

std::optional<CharacterKey> BitmapString::keyFor(int code, const std::string* command) const {
  if (!command) return CharacterKey{code};
  const std::string imageName = command->substr(1);
  if (!isImageName(imageName)) {
    platform::print("WARN", "Bad image character name " + imageName);
    return std::nullopt;
  }
  return CharacterKey{"$" + getImageLocation(imageName)};
}

void BitmapString::build(const std::string& text) {
  std::vector<std::unique_ptr<BitmapCharacter>> previous;
  // The old characters move to the bucket before the list is cleared, so that those with a
  // matching key can be used again instead of being made anew.
  for (auto& entry : characterList_) previous.push_back(std::move(entry.bitmapChar));
  BitmapCharacterBucket bucket(std::move(previous));
  characterList_.clear();
  currText_ = text;

  auto source = makeSource(kit_.settings, text);
  int column = 1, line = 1, word = 0, running = 1;
  bool inWord = false;
  double estimatedWidth = 0;
  std::optional<platform::Color> tint;
  lineCount_ = 1;
  lineLengthChars_.clear();
  // A negative size asks for the font's natural one: a font 40 pixels high at 2 device pixels per
  // unit gives 20. The result is stored, so later builds keep it.
  if (fontSize_ < 0) fontSize_ = kit_.fonts().getFontInstance(fontName_).getScaledDefaultSize();

  while (source->isMore()) {
    SourceItem item = source->get();
    const std::string* command = std::get_if<std::string>(&item);
    const bool isImage = command && !command->empty() && (*command)[0] == '$';
    int code = command ? 0 : std::get<int>(item);
    if (!command) {
      // In vertical text each character already takes its own line, so a break counts as a space.
      if (!isHorizontal_ && code == kLineBreak) code = kSpace;
      const bool wordCharacter = code > kSpace;
      // A word starts at the first code above 32 after a space or the start, so "Hi you" has two.
      // Spaces carry the number of the word before them, and an image leaves the word state as it
      // is.
      if (wordCharacter && !inWord) ++word;
      inWord = wordCharacter;
    }
    if (command && !isImage) {
      // A tint command takes no place in the text; it colours the characters after it until the
      // next tint command.
      tint = tintFor(*command);
      continue;
    }
    if (!command && code == kLineBreak) {
      estimatedWidth = 0;
      column = 1;
      ++line;
      continue;
    }
    const auto key = keyFor(code, isImage ? command : nullptr);
    if (!key) continue;
    // Wrapping uses a rough width of half the font size per character, not the glyph widths. At
    // size 20 and a wrap width of 100 the limit is reached at the tenth character, and the next
    // space or punctuation mark from there on starts the new line, standing first on it.
    estimatedWidth += fontSize_ / 2;
    if (wrapWidth_ && *wrapWidth_ > 0 && estimatedWidth >= *wrapWidth_ && !isImage &&
        breaksLine(code)) {
      estimatedWidth = 0;
      column = 1;
      ++line;
    }
    // Lines skipped by breaks get length 0: "A", two breaks and "B" give the lengths 1, 0, 1 and a
    // line count of 3. Breaks at the end add no line, as the count grows only with a character.
    if (lineLengthChars_.size() < static_cast<std::size_t>(line)) lineLengthChars_.resize(line);
    lineLengthChars_[line - 1] = column;
    lineCount_ = std::max(lineCount_, line);

    CharacterEntry entry;
    entry.charNumber = column;
    entry.lineNumber = line;
    entry.wordNumber = word;
    entry.totalCharacterNumber = running++;
    entry.tinting = tint;
    entry.bitmapChar = bucket.getInstance(*key);
    if (!entry.bitmapChar) {
      // Made only when the bucket has no character for this key.
      entry.bitmapChar = std::make_unique<BitmapCharacter>(kit_, *this, fontName_, *key);
    }
    // Sets the size and a neutral position, so that a character used again loses its old place;
    // layout() runs once the list is complete.
    entry.bitmapChar->moveTo(0, 0, fontSize_);
    if (isHorizontal_) {
      ++column;
    } else {
      ++line;
    }
    characterList_.push_back(std::move(entry));
  }
  // The totals are known only after the last character, so a second pass writes them into each
  // entry.
  for (auto& entry : characterList_) {
    entry.wordCount = word;
    entry.lineCount = lineCount_;
    entry.totalCharacterCount = static_cast<int>(characterList_.size());
  }
  wordCount_ = word;
  // Drops the old characters nobody asked for before the layout runs.
  bucket.destroy();
  layout();
}

void BitmapString::rebuild() {
  // The copy is needed: getText() refers to currText_, which build("") overwrites. Emptying first
  // also leaves nothing to use again, so all characters are made afresh.
  const std::string text = getText();
  build("");
  build(text);
}

// --- the look ---------------------------------------------------------------------------------

BitmapString& BitmapString::setFont(std::optional<std::string> fontName,
                                    std::optional<double> fontSize) {
  const std::string text = getText();
  // Clears the text while the old font is still set. Keys carry no font name, so characters kept
  // over the change could come back with the old font's image.
  build("");
  if (fontName) fontName_ = std::move(*fontName);
  if (fontSize) fontSize_ = *fontSize;
  build(text);
  return *this;
}

BitmapString& BitmapString::setJustification(int justification) {
  if (justification != justification_) {
    justification_ = justification;
    layout();
  }
  return *this;
}

BitmapString& BitmapString::setAnchor(std::optional<double> ax, std::optional<double> ay) {
  // An axis left out keeps the value last given to setAnchor(), or the public field if none was
  // given. The comparison is with the anchor in force, so an unchanged anchor causes no layout.
  const double nx = ax ? *ax : anchorXGiven_.value_or(anchorX);
  const double ny = ay ? *ay : anchorYGiven_.value_or(anchorY);
  if (nx != internalXAnchor_ || ny != internalYAnchor_) {
    anchorXGiven_ = internalXAnchor_ = nx;
    anchorYGiven_ = internalYAnchor_ = ny;
    layout();
  }
  return *this;
}

BitmapString& BitmapString::setDirection(int degrees) {
  // The remainder keeps its sign in C++, hence the second step: -90 becomes 270 and 450 becomes
  // 90. An angle such as 45 throws before any member changes.
  const int normalised = ((degrees % 360) + 360) % 360;
  if (normalised % 90 != 0) throw TypeloomError("Direction not supported");
  direction_ = normalised;
  isHorizontal_ = normalised == 0 || normalised == 180;
  // Line numbers depend on the direction, so a layout alone would not be enough.
  rebuild();
  return *this;
}

BitmapString& BitmapString::setSpacing(double units) {
  horizontalSpacingPixels_ = units;
  layout();
  return *this;
}

BitmapString& BitmapString::setVerticalSpacing(double factor) {
  verticalSpacingScalar_ = factor;
  layout();
  return *this;
}

BitmapString& BitmapString::setTintColor(std::optional<platform::Color> tint) {
  tinting_ = tint;
  fillColor_ = tint.value_or(platform::Color::white());  // what fillColor() reports
  layout();
  return *this;
}

BitmapString& BitmapString::setBlendMode(platform::BlendMode mode) {
  blendMode_ = mode;
  layout();
  return *this;
}

BitmapString& BitmapString::setXScale(double scale) {
  xScaleStored_ = scale;
  layout();
  return *this;
}

BitmapString& BitmapString::setYScale(double scale) {
  yScaleStored_ = scale;
  layout();
  return *this;
}

BitmapString& BitmapString::applyKerning(bool on) {
  // Stores the flag only; unlike its neighbours, this setter runs no layout.
  useKerning_ = on;
  return *this;
}

BitmapString& BitmapString::setModifier(TextModifier modifier) {
  modifier_ = std::move(modifier);
  layout();
  return *this;
}

BitmapString& BitmapString::animate(double speed) {
  // The text's own lifetime owns the frame listener: once the text leaves the display, by
  // any way, the listener is dropped without another call.
  animation_.animate(kit_.events(), kit_.animationFrequency, lifetime().watch(),
                     [this](double) { perCharacterStep(); }, speed);
  return *this;
}

BitmapString& BitmapString::stop() {
  animation_.stop();
  return *this;
}

BitmapString& BitmapString::moveTo(double px, double py) {
  // Moves the whole group; the characters hold positions within it and need no layout.
  x = px;
  y = py;
  return *this;
}

BitmapString& BitmapString::show() {
  // Takes the anchor from the public fields, replacing the one setAnchor() put in force.
  internalXAnchor_ = anchorX;
  internalYAnchor_ = anchorY;
  rebuild();
  return *this;
}

void BitmapString::setArea(std::optional<double> width, std::optional<double> height) {
  if (auto* old = areaBox_.get()) old->removeSelf();
  auto& box = add<platform::Rect>(width.value_or(0), height.value_or(0));
  // Goes to the bottom of the group, so the box lies behind the characters.
  insert(0, box);
  if (kit_.settings.isDebug) {
    box.setFillColor(platform::Color::clear());
    box.setStrokeColor(platform::Color{1, 0, 0, 1});
    box.strokeWidth = 2;
  } else {
    box.isVisible = false;
  }
  areaBox_ = box;
  // Read by the next build(), so text already built keeps its lines. Without a width, wrapping is
  // off.
  wrapWidth_ = width;
  areaWidth_ = width;
}

// --- removal ----------------------------------------------------------------------------------

void BitmapString::remove(bool check) {
  if (removed()) return;
  stop();
  // Empties the text through the usual path, so each character removes its own image and leaves
  // the kit's count. That must come before the child count below, which allows only the area box
  // to remain.
  build("");
  if (auto* outline = debuggingRectangle_.get()) outline->removeSelf();
  const std::size_t expected = areaBox_ ? 1 : 0;
  if (numChildren() != expected) throw TypeloomError("View group not cleaned up correctly");
  removeSelf();
  // The count covers the characters of all the kit's texts, so the check suits only the removal of
  // the last one with characters.
  if (check && kit_.instanceCount != 0) {
    throw TypeloomError("Code error, not all Strings are being destroyed");
  }
}

void BitmapString::setScale(double) {
  throw TypeloomError(
      "setScale() is no longer supported - use the scale of the object to produce different "
      "text size ratios, or adjust the font size");
}

void BitmapString::clear() {
  throw TypeloomError(
      "clear() is no longer supported - stop the text's animation before the display's own "
      "clean-up removes it");
}

// --- shared settings --------------------------------------------------------------------------

void BitmapString::setEncoding(std::string_view encoding) {
  const std::string lower = lowerCased(encoding);
  // Both the empty name and "unicode" select reading byte by byte. The setting is read at the
  // start of a build, so it affects texts already built only when they build again.
  if (lower.empty() || lower == "unicode") {
    kit_.settings.encoding = Encoding::Bytes;
  } else if (lower == "utf8" || lower == "utf-8") {
    kit_.settings.encoding = Encoding::Utf8;
  } else {
    throw TypeloomError("Unsupported encoding " + lower);
  }
}

void BitmapString::setTintBrackets(std::string_view start, std::string_view end) {
  // Equal brackets would leave no way to tell the start of a command from its end.
  if (start.empty() || end.empty() || start == end) {
    throw TypeloomError("setTintBrackets: brackets must be non-empty and differ");
  }
  kit_.settings.startTintDef = start;
  kit_.settings.endTintDef = end;
}

void BitmapString::setImageLocation(std::string_view pattern) {
  kit_.settings.imageMapping = pattern;
}

std::string BitmapString::getImageLocation(std::string_view imageName) const {
  std::string path;
  for (char c : kit_.settings.imageMapping) {
    if (c == '*') {
      path.append(imageName);
    } else {
      path.push_back(c);
    }
  }
  return path;
}

void BitmapString::setAnimationRate(double updatesPerSecond) {
  kit_.animationFrequency.updatesPerSecond = updatesPerSecond;
}

// Outlines are made in the constructors, so the flag reaches texts and characters created
// afterwards, and area boxes set afterwards.
void BitmapString::showBoundingBox(bool on) { kit_.settings.isDebug = on; }

}  // namespace vostrel::typeloom
