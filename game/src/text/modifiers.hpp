#pragma once
// Text modifiers: how each character of a bitmap text is drawn, as a function of where it
// stands in the text and of the time since the text was made.
//
// A modifier reads a character's place (CharacterInfo) and a position from 0 to 99 that
// drifts with time, and changes that character's ModifierRecord in place: offsets, scales,
// rotation, alpha, tint, blend mode. Eight modifiers are registered by name (see
// modifier_builtins.hpp); a text may also take any function or object of the same form.
//
// How a text uses this, in the last step of every layout (and of every animation update):
//   1. for each character entry, make a ModifiedCharacter: the entry's numbers, its laid-out
//      box's left and right edge, and a record with the starting values (stored scales, the
//      text's tint or the entry's tint command, the stored blend mode);
//   2. when the text has a modifier, call applyModifier() once over all of them;
//   3. hand each record to its character: tint, blend mode, scales, and, when a modifier is
//      set, the character's modify(record), which starts again from its laid-out place.
// Animation (modifier_animation.hpp) calls the text back to repeat steps 1 to 3 over time.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/random.hpp"
#include "platform/display/color.hpp"
#include "text/modifier_animation.hpp"

namespace vostrel::typeloom {

// What a modifier changes, one per character and application.
struct ModifierRecord {
  double xScale = 1, yScale = 1;    // factors on the character's scale
  double xOffset = 0, yOffset = 0;  // font pixels, scaled with the character
  double rotation = 0;              // degrees
  double alpha = 1;                 // 0 to 1
  platform::Color tint = platform::Color::white();
  platform::BlendMode blendMode = platform::BlendMode::Normal;
};

// Where a character stands; all places count from 1.
struct CharacterInfo {
  double elapsed = 0;   // milliseconds since the text was made
  int index = 1;        // place in its line
  int length = 0;       // characters on its line
  int totalIndex = 1;   // place in the whole text
  int totalCount = 0;   // characters in the text
  int lineIndex = 1;
  int lineCount = 1;
  int wordIndex = 0;    // 0 before the first word
  int wordCount = 0;
  int charIndex() const { return index; }
  int charCount() const { return length; }
};

// A modifier object. `position` is a whole number from 0 to 99.
class Modifier {
 public:
  Modifier() = default;
  virtual ~Modifier() = default;
  Modifier(const Modifier&) = delete;
  Modifier& operator=(const Modifier&) = delete;
  // The base changes nothing.
  virtual void modify(ModifierRecord& record, int position, const CharacterInfo& info);
};

// A modifier function of the same form.
using ModifierFunction = std::function<void(ModifierRecord&, int position, const CharacterInfo&)>;

// A text's modifier: none, a registered one by name (case does not matter), a function or an
// object. A name the store lacks throws std::runtime_error "Modifier unknown <name>".
// Registered modifiers are shared by every text that names them.
class TextModifier {
 public:
  TextModifier() = default;
  TextModifier(std::nullptr_t) {}                       // NOLINT: implicit on purpose
  TextModifier(const char* name);                       // NOLINT
  TextModifier(std::string_view name);                  // NOLINT
  TextModifier(const std::string& name);                // NOLINT
  template <class M>
    requires std::derived_from<M, Modifier>
  TextModifier(std::shared_ptr<M> object) : object_(std::move(object)) {}  // NOLINT
  TextModifier(ModifierFunction function);                                 // NOLINT
  // Any other callable of the modifier form, a lambda say.
  template <class F>
    requires(std::is_invocable_v<F&, ModifierRecord&, int, const CharacterInfo&> &&
             !std::is_same_v<std::decay_t<F>, ModifierFunction>)
  TextModifier(F function) : TextModifier(ModifierFunction(std::move(function))) {}  // NOLINT

  explicit operator bool() const { return object_ != nullptr; }
  Modifier* get() const { return object_.get(); }
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) const;

 private:
  std::shared_ptr<Modifier> object_;
};

// The named modifiers. The process's store holds the eight built-ins under "wobble",
// "curve", "icurve", "scale", "iscale", "jagged", "zoomout" and "zoomin" once they are
// registered.
class ModifierStore {
 public:
  // Stores under the lower-cased name; a name already there throws std::runtime_error
  // "Duplicate modifier name <name>".
  void registerModifier(std::string_view name, std::shared_ptr<Modifier> modifier);
  // Throws std::runtime_error "Modifier unknown <name>" (lower-cased) when absent.
  std::shared_ptr<Modifier> get(std::string_view name) const;
  bool empty() const;

 private:
  std::map<std::string, std::shared_ptr<Modifier>, std::less<>> storeItems_;
};

// The process's store. It holds nothing until registerBuiltInModifiers, so a name looked up
// before it is unknown.
const ModifierStore& modifierStore();
// Fills the process's store with the eight built-ins. The store outlives any one game, so the
// wobble draws from a generator of its own, seeded with `seed` (the start-up derives it from
// its streams' seed). Meant for the start, once: a later call changes nothing, so the wobble
// keeps its first seed's sequence; it logs "WARN" and answers false.
bool registerBuiltInModifiers(std::uint32_t seed);

// One character as the modifier pass sees it.
struct ModifiedCharacter {
  // From the character entry.
  int charNumber = 1;            // place in its line
  int lineNumber = 1;
  int wordNumber = 0;
  int totalCharacterNumber = 1;  // place in the text
  // The character's laid-out box, left and right edge, in the text's coordinates.
  double boxLeft = 0, boxRight = 0;
  // Made by the text with the starting values; the modifier changes it.
  ModifierRecord record;
};

// What the pass shares among all characters of a text.
struct ModifierPass {
  double elapsedMs = 0;      // the clock now less the text's creation time, once per pass
  double animationRate = 1;  // the drift speed the text was animated with
  int lineCount = 1;         // the text's totals
  int wordCount = 0;
};

// The modifier step for every character of one text: fills each character's info (the
// characters on its line are counted from `characters`, the text's character count is its
// size), computes its position, runs the modifier and bounds the scales (a magnitude below
// 0.001 becomes 0.001). Pass every character of the text, in text order.
void applyModifier(const TextModifier& modifier, std::span<ModifiedCharacter> characters,
                   const ModifierPass& pass);

// The position of a character from 0 to 99: its box's centre placed across the characters'
// whole horizontal extent (0 to 100), plus the time drift of one step per 100 ms at rate 1,
// rounded, modulo 100.
int modifierPosition(double spatialPart, double elapsedMs, double animationRate);
// The spatial part, 0 to 100: (centre − left − margin) / (extent width − 2 margins) × 100,
// held within 0 and 100, the margin being half of the extent width divided by the characters
// on the line. With nothing to divide by (one character, or no width) it is 0.
double spatialPart(double boxCentre, double extentLeft, double extentWidth, int charsOnLine);

}  // namespace vostrel::typeloom
