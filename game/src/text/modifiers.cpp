/*
 * Keeps the named modifiers and runs a text's modifier over its characters. A name is resolved to
 * a shared object when a TextModifier is constructed, so the built-ins must be registered before
 * any text names one. applyModifier then measures the whole text, derives a position for each
 * character, calls the object and bounds the scales it left. Texts that name the same modifier
 * share its state, so they all draw from one wobble sequence.
 */
#include "text/modifiers.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/log.hpp"
#include "text/modifier_builtins.hpp"

namespace vostrel::typeloom {

namespace {

// Registration and lookup both build their keys here, which is what makes case irrelevant. The
// lambda takes an unsigned char because tolower is undefined for negative values.
std::string lowerCased(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Wraps a plain function as a Modifier, so TextModifier has only one kind of object to hold.
class FunctionModifier final : public Modifier {
 public:
  explicit FunctionModifier(ModifierFunction fn) : fn_(std::move(fn)) {}
  void modify(ModifierRecord& record, int position, const CharacterInfo& info) override {
    fn_(record, position, info);
  }

 private:
  ModifierFunction fn_;
};

// The process's store: empty until the start-up registers the built-ins.
ModifierStore& processStore() {
  // Constructed on the first call, so code running during static initialisation still meets a
  // valid, empty store.
  static ModifierStore store;
  return store;
}

// A wobble that owns the generator it draws from (declared first, so it is made first).
struct WobbleStream {
  Random random;
};
// The generator sits in a base because a member would be made only after WobbleModifier, which
// takes a reference to it.
class SeededWobble final : private WobbleStream, public WobbleModifier {
 public:
  explicit SeededWobble(std::uint32_t seed)
      : WobbleStream{Random(seed)}, WobbleModifier(WobbleStream::random) {}
};

void registerBuiltIns(ModifierStore& store, std::uint32_t seed) {
  store.registerModifier("wobble", std::make_shared<SeededWobble>(seed));
  store.registerModifier("curve", std::make_shared<SimpleCurveModifier>());
  store.registerModifier("icurve", std::make_shared<SimpleInverseCurveModifier>());
  store.registerModifier("scale", std::make_shared<SimpleCurveScaleModifier>());
  store.registerModifier("iscale", std::make_shared<SimpleInverseCurveScaleModifier>());
  store.registerModifier("jagged", std::make_shared<JaggedModifier>());
  store.registerModifier("zoomout", std::make_shared<ZoomOutModifier>());
  store.registerModifier("zoomin", std::make_shared<ZoomInModifier>());
}

constexpr double kSmallestScale = 0.001;

// A negative scale of normal size passes, so mirroring survives; −0.0001 becomes +0.001.
double boundedScale(double scale) {
  return std::abs(scale) >= kSmallestScale ? scale : kSmallestScale;  // NaN too
}

}  // namespace

void Modifier::modify(ModifierRecord&, int, const CharacterInfo&) {}

TextModifier::TextModifier(const char* name) : TextModifier(std::string_view(name)) {}
TextModifier::TextModifier(const std::string& name) : TextModifier(std::string_view(name)) {}
// The lookup happens once, here; the text then co-owns the object and never searches by name
// again.
TextModifier::TextModifier(std::string_view name) : object_(modifierStore().get(name)) {}
// An empty function becomes no modifier at all, so it tests false instead of throwing when called.
TextModifier::TextModifier(ModifierFunction function)
    : object_(function ? std::make_shared<FunctionModifier>(std::move(function)) : nullptr) {}

void TextModifier::modify(ModifierRecord& record, int position, const CharacterInfo& info) const {
  if (object_) object_->modify(record, position, info);
}

void ModifierStore::registerModifier(std::string_view name, std::shared_ptr<Modifier> modifier) {
  std::string key = lowerCased(name);
  // Checked first because emplace would silently keep the old entry and drop the new one.
  if (storeItems_.contains(key)) throw std::runtime_error("Duplicate modifier name " + key);
  storeItems_.emplace(std::move(key), std::move(modifier));
}

std::shared_ptr<Modifier> ModifierStore::get(std::string_view name) const {
  const std::string key = lowerCased(name);
  const auto found = storeItems_.find(key);
  if (found == storeItems_.end()) throw std::runtime_error("Modifier unknown " + key);
  return found->second;
}

bool ModifierStore::empty() const { return storeItems_.empty(); }

bool registerBuiltInModifiers(std::uint32_t seed) {
  ModifierStore& store = processStore();
  // A filled store stands for "registered already"; going on would throw on the duplicate
  // "wobble".
  if (!store.empty()) {
    platform::print("WARN", "typeloom", "modifiers registered already: nothing changed");
    return false;
  }
  registerBuiltIns(store, seed);
  return true;
}

const ModifierStore& modifierStore() { return processStore(); }

// Five characters across 0 to 100 have a margin of 10 and a span of 80, so centres at 10, 50 and
// 90 give 0, 50 and 100.
double spatialPart(double boxCentre, double extentLeft, double extentWidth, int charsOnLine) {
  if (charsOnLine <= 0 || !(extentWidth > 0)) return 0;
  const double margin = extentWidth / charsOnLine / 2;
  const double span = extentWidth - 2 * margin;
  // A single character's margins use up the whole width, leaving no span.
  if (!(span > 0)) return 0;
  // The margin assumes equal widths, so a narrow character at an edge can fall outside the range
  // before clamping.
  return std::clamp((boxCentre - extentLeft - margin) / span * 100, 0.0, 100.0);
}

// Spatial 95 after 1000 ms at rate 1 gives 105, which wraps to 5. A spatial part of 100 without
// drift wraps to 0, the same position as the left end.
int modifierPosition(double spatial, double elapsedMs, double animationRate) {
  // Halves round up, also for a negative drift.
  const double steps = std::floor(spatial + elapsedMs / 100 * animationRate + 0.5);
  // Converting an infinite or NaN double to int is undefined, so it stops here.
  if (!std::isfinite(steps)) return 0;
  const double wrapped = std::fmod(steps, 100.0);
  return static_cast<int>(wrapped < 0 ? wrapped + 100 : wrapped);
}

void applyModifier(const TextModifier& modifier, std::span<ModifiedCharacter> characters,
                   const ModifierPass& pass) {
  if (!modifier || characters.empty()) return;

  // The extent spans all lines together, so characters at the same horizontal place on lines of
  // equal count get the same position.
  double left = characters.front().boxLeft;
  double right = characters.front().boxRight;
  std::unordered_map<int, int> charsOnLine;
  for (const ModifiedCharacter& c : characters) {
    left = std::min(left, c.boxLeft);
    right = std::max(right, c.boxRight);
    // Counted in a pass of its own, since even a line's first character needs the full count.
    ++charsOnLine[c.lineNumber];
  }

  // One info serves all characters: the totals are set once, and the loop overwrites every field
  // that varies.
  CharacterInfo info;
  info.elapsed = pass.elapsedMs;
  info.totalCount = static_cast<int>(characters.size());
  info.lineCount = pass.lineCount;
  info.wordCount = pass.wordCount;
  for (ModifiedCharacter& c : characters) {
    info.index = c.charNumber;
    info.length = charsOnLine[c.lineNumber];
    info.totalIndex = c.totalCharacterNumber;
    info.lineIndex = c.lineNumber;
    info.wordIndex = c.wordNumber;
    const double centre = (c.boxLeft + c.boxRight) / 2;
    const int position = modifierPosition(spatialPart(centre, left, right - left, info.length),
                                          pass.elapsedMs, pass.animationRate);
    modifier.modify(c.record, position, info);
    // Bounded after the call, so functions and objects supplied by a text are covered as well as
    // the built-ins.
    c.record.xScale = boundedScale(c.record.xScale);
    c.record.yScale = boundedScale(c.record.yScale);
  }
}

}  // namespace vostrel::typeloom
