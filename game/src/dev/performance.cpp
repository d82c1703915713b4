/*
 * Measures and draws the readout, and turns the display tree into text. A frame event runs
 * refresh(), which takes the time since the last frame, asks the sources for their figures and
 * formats them with readoutText(). A touch ending on the strip runs dump(), which prints what
 * displayTreeLines() collects. The meter's group hangs on the stage, so it is itself one of the
 * children counted.
 */
#include "dev/performance.hpp"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/log.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::dev {
namespace {

constexpr std::string_view kMonospaced = "DejaVu Sans Mono";
constexpr platform::Color kTextColor{0, 1, 0, 1};
constexpr platform::Color kStripColor{0, 0, 0, 0.5};
constexpr double kTextPerShortSide = 1.0 / 25;
constexpr double kStripPerShortSide = 1.0 / 20;
constexpr double kStripPerLongSide = 1.0 / 2;
constexpr double kMsPerSecond = 1000;
constexpr std::size_t kBytesPerHundredthMb = 10000;
constexpr std::size_t kBytesPerKb = 1024;
// Of the stage's own children the topmost (the developer tools) and the bottom-most are left out.
constexpr std::size_t kSkippedTop = 4;
constexpr std::size_t kSkippedBottom = 1;
constexpr std::size_t kShownTextBytes = 32;

std::string describe(const platform::DisplayObject& object) {
  const CreationTag* tag = creationTag(object);
  if (object.isGroup()) return tag ? tag->texture : "[GROUP: ?]";
  if (!tag) return "[OBJECT: ?]";
  if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
    std::string line = "[TEXT:\"";
    line.append(std::string_view(text->text()).substr(0, kShownTextBytes));
    line.append("\" ").append(tag->callPoint).append("]");
    return line;
  }
  return tag->texture;
}

void walk(const platform::DisplayObject& object, int depth, std::vector<std::string>& lines) {
  std::string line = "Depth:" + std::to_string(depth);
  // The indent grows by two a level: three spaces at depth 1, five at depth 2.
  line.append(2 * static_cast<std::size_t>(depth) + 1, ' ');
  line.append(describe(object));
  lines.push_back(std::move(line));
  if (!object.isGroup()) return;
  const auto& group = static_cast<const platform::Group&>(object);
  // The test comes before the decrement, so three children are visited as 2, 1, 0 and an empty
  // group ends at once without the unsigned index wrapping.
  for (std::size_t i = group.numChildren(); i-- > 0;) walk(group.child(i), depth + 1, lines);
}

}  // namespace

// 12,345,678 texture bytes make 1234 hundredths, shown as Tex:012.34. The child count turns signed
// before the subtraction, so 7 children read Root:-2.
std::string readoutText(int framesPerSecond, std::size_t textureBytes, std::size_t heapBytes,
                        std::size_t stageChildren) {
  // Whole numbers, so that 1,000,000 bytes read 001.00 and not a hair less.
  const std::size_t hundredths = textureBytes / kBytesPerHundredthMb;
  char text[160];
  std::snprintf(text, sizeof text, "FPS:%3d Tex:%03zu.%02zu Mem:%zu Root:%lld", framesPerSecond,
                hundredths / 100, hundredths % 100, heapBytes / kBytesPerKb,
                static_cast<long long>(stageChildren) - kStageBaseChildren);
  return text;
}

std::vector<std::string> displayTreeLines(const platform::Stage& stage) {
  std::vector<std::string> lines{"Depth:0 " + describe(stage)};
  const std::size_t count = stage.numChildren();
  // With five children or fewer nothing lies between the skipped ends, and the unsigned
  // subtraction below could wrap.
  if (count <= kSkippedTop + kSkippedBottom) return lines;
  // With 8 children this takes indices 3, 2 and 1.
  for (std::size_t i = count - kSkippedTop; i-- > kSkippedBottom;) walk(stage.child(i), 1, lines);
  return lines;
}

// uordblks is glibc's count of bytes handed out from its arenas; large blocks it maps directly are
// kept in another field and are not in this number.
std::size_t processHeapBytes() { return mallinfo2().uordblks; }

PerformanceMeter::PerformanceMeter(platform::Runtime& runtime, PerformanceSources sources,
                                   PerformanceOptions options)
    : runtime_(runtime), sources_(std::move(sources)) {
  const platform::Bounds screen = runtime_.screenBounds();
  // Sizes come from the long and short side, not width and height, so both orientations give the
  // same strip: 500 by 25 with text of size 20 on a 1000 by 500 screen.
  const double longSide = std::max(screen.width(), screen.height());
  const double shortSide = std::min(screen.width(), screen.height());
  group_ = &runtime_.stage().add<platform::Group>();
  back_ = &group_->add<platform::Rect>(longSide * kStripPerLongSide, shortSide * kStripPerShortSide);
  back_->setFillColor(kStripColor);
  text_ = &group_->add<platform::Text>(platform::TextOptions{
      .text = kFirstText, .font = std::string(kMonospaced), .fontSize = shortSide * kTextPerShortSide});
  text_->setFillColor(kTextColor);
  for (platform::DisplayObject* part : {static_cast<platform::DisplayObject*>(back_),
                                        static_cast<platform::DisplayObject*>(text_)}) {
    part->x = options.x;
    part->y = options.y.value_or(screen.yMin);
    part->anchorY = 1;
    part->rotation = options.rotation;
  }
  back_->touch.add([this](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Ended) dump();
    return true;
  });
  runtime_.events().frame.add([this](const platform::FrameEvent&) { refresh(); },
                              lifetime_.watch());
}

PerformanceMeter::~PerformanceMeter() {
  // Ends the frame listener first, so no refresh can reach the objects removed next.
  lifetime_.end();
  group_->removeSelf();
}

void PerformanceMeter::refresh() {
  const double now = sources_.nowMs();
  const double sincePrevious = now - previousMs_;
  // Guards the division; 16 ms gives 62.5, cut to 62.
  if (sincePrevious > 0) {
    framesPerSecond_ = static_cast<int>(std::floor(kMsPerSecond / sincePrevious));
  }
  back_->toFront();
  const std::string shown = readoutText(framesPerSecond_, sources_.textureBytes(),
                                       sources_.heapBytes(), runtime_.stage().numChildren());
  if (shown != text_->text()) text_->setText(shown);  // a new layout only when it changed
  text_->toFront();
  previousMs_ = now;
}

void PerformanceMeter::dump() const {
  // The whole tree is read before the first line is printed, so a log sink that draws cannot
  // change it during the walk.
  const std::vector<std::string> lines = displayTreeLines(runtime_.stage());
  platform::print(kStartLine);
  for (const std::string& line : lines) platform::print(line);
  platform::print(kEndLine);
  platform::print("Root Children",
                  static_cast<long long>(runtime_.stage().numChildren()) - kStageBaseChildren);
}

}  // namespace vostrel::dev
