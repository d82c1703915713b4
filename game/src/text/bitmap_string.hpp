#pragma once
// BitmapString: a display group that shows one text in a bitmap font, one image per
// character, laid out in lines with justification, anchoring, tint commands ("{red}12{} pts"),
// image characters ("{$star}") and a wrap by width. Made by newBitmapText (new_bitmap_text.hpp).
//
// Ownership: the text owns its characters; their images are children of the group. Removing
// the text (remove(), removeSelf(), or with its parent) ends its lifetime at once, so its
// animation gets no further frame; the characters are counted out when it is released.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/color.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "text/bitmap_character.hpp"
#include "text/kit.hpp"
#include "text/modifier_animation.hpp"
#include "text/modifiers.hpp"

namespace vostrel::typeloom {

struct CharacterEntry {
  int charNumber = 1;    // place in its line
  int lineNumber = 1;
  int wordNumber = 0;    // the word it belongs to or follows; 0 before the first word
  int totalCharacterNumber = 1;
  std::optional<platform::Color> tinting;  // the tint command in force
  std::unique_ptr<BitmapCharacter> bitmapChar;
  int wordCount = 0, lineCount = 0, totalCharacterCount = 0;
};

// A number's text form, as texts show numbers: "3", "2.5", "12.5" (%.14g).
std::string numberText(double value);

class BitmapString : public platform::Group {
 public:
  enum Justify : int { LEFT = 0, CENTER = 1, CENTRE = 1, RIGHT = 2 };
  // The size that stands for the font's natural size (one font pixel a device pixel).
  static constexpr double DEFAULT_SIZE = -1;

  // Throws TypeloomError "No default font name for Bitmap String" without a font name.
  BitmapString(BitmapTextKit& kit, std::string fontName, double fontSize = 64);
  ~BitmapString() override;

  // --- the text ---
  // Our own texts, commands included. Nothing happens when the text is the current one.
  BitmapString& setText(std::string_view text);
  BitmapString& setText(double number) { return setText(numberText(number)); }
  // Text from the server or the player: shown as typed, its brackets issue no command.
  BitmapString& setOutsideText(std::string_view text);
  const std::string& getText() const;

  // --- the look; each lays the text out again ---
  BitmapString& setFont(std::optional<std::string> fontName,
                        std::optional<double> fontSize = std::nullopt);
  BitmapString& setFontSize(double size) { return setFont(std::nullopt, size); }
  BitmapString& setJustification(int justification = CENTER);
  // An absent anchor is the one last given here, else the group's own anchor property.
  BitmapString& setAnchor(std::optional<double> x, std::optional<double> y);
  // 0, 90, 180 or 270 (any multiple of 90, normalised); else "Direction not supported".
  BitmapString& setDirection(int degrees);
  BitmapString& setSpacing(double units = 0);
  BitmapString& setVerticalSpacing(double factor = 1);
  // The text's tint; characters after a tint command take the command's (opaque) tint.
  void setFillColor(platform::Color tint) override { setTintColor(tint); }
  BitmapString& setTintColor(std::optional<platform::Color> tint);
  BitmapString& setBlendMode(platform::BlendMode mode);
  // Stored scales, applied to the characters through the modifier's record.
  BitmapString& setXScale(double scale);
  BitmapString& setYScale(double scale);
  // Takes effect at the next layout.
  BitmapString& applyKerning(bool on = true);
  BitmapString& setModifier(TextModifier modifier);
  BitmapString& animate(double speed = 1);
  BitmapString& stop();
  BitmapString& moveTo(double px, double py);
  BitmapString& getView() { return *this; }
  // Takes the anchors from the group's anchor properties and builds the text again.
  BitmapString& show();

  // The text's own removal: stops the animation, destroys the characters and removes the
  // group. Safe to call again. With `check`, throws "Code error, not all Strings are being
  // destroyed" unless no character of any text of the kit is left alive.
  void remove(bool check = false);

  // Unsupported; both always throw.
  [[noreturn]] void setScale(double);
  [[noreturn]] void clear();

  // --- settings shared by every text of the kit, read at each text's next change ---
  // "" or "unicode": bytes; "utf8" or "utf-8": UTF-8; else "Unsupported encoding <name>".
  void setEncoding(std::string_view encoding = "unicode");
  // Non-empty and different, else TypeloomError.
  void setTintBrackets(std::string_view start = "{", std::string_view end = "}");
  void setImageLocation(std::string_view pattern = "icons/*.png");
  std::string getImageLocation(std::string_view imageName) const;
  // Acts on every animated text of the kit from its next update on.
  void setAnimationRate(double updatesPerSecond = AnimationFrequency::kDefault);
  void showBoundingBox(bool on);

  // --- newBitmapText's area: an invisible box `width` x `height` centred on the origin, the
  // group's first child; a width turns on the wrap and places left-justified lines ---
  void setArea(std::optional<double> width, std::optional<double> height);

  // --- state ---
  const std::vector<CharacterEntry>& characters() const { return characterList_; }
  int lineCount() const { return lineCount_; }
  const std::vector<int>& lineLengthChars() const { return lineLengthChars_; }
  const std::vector<double>& lineLength() const { return lineLength_; }
  const CharBox& boundingBox() const { return boundingBox_; }
  const std::string& fontName() const { return fontName_; }
  double fontSize() const { return fontSize_; }
  int direction() const { return direction_; }
  int justification() const { return justification_; }
  bool isAnimated() const { return animation_.isAnimated(); }
  double creationTime() const { return creationTime_; }

 private:
  // Walks the current text into character entries, reusing the previous characters by key.
  void build(const std::string& text);
  void rebuild();
  void layout();
  double layoutLine(int line, double start);
  void perCharacterStep();
  std::optional<CharacterKey> keyFor(int code, const std::string* command) const;

  BitmapTextKit& kit_;
  std::string fontName_;
  double fontSize_;
  std::optional<std::string> currText_;
  std::vector<CharacterEntry> characterList_;
  int lineCount_ = 1;
  int wordCount_ = 0;
  std::vector<int> lineLengthChars_;
  std::vector<double> lineLength_;
  CharBox boundingBox_;
  bool isHorizontal_ = true;
  int direction_ = 0;
  int justification_ = CENTER;
  double verticalSpacingScalar_ = 1;
  double horizontalSpacingPixels_ = 0;
  double internalXAnchor_ = 0.5, internalYAnchor_ = 0.5;
  std::optional<double> anchorXGiven_, anchorYGiven_;
  std::optional<platform::Color> tinting_;
  TextModifier modifier_;
  platform::BlendMode blendMode_ = platform::BlendMode::Normal;
  std::optional<double> xScaleStored_, yScaleStored_;
  bool useKerning_ = false;
  ModifierAnimation animation_;
  double creationTime_;
  std::optional<double> wrapWidth_;  // the wrap width
  std::optional<double> areaWidth_;  // where left-justified lines start
  platform::Ref<platform::Rect> areaBox_;
  platform::Ref<platform::Rect> debuggingRectangle_;
};

}  // namespace vostrel::typeloom
