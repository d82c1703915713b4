#pragma once
// A sheet descriptor: where each frame of an effect animation lies in its atlas, in playing
// order, plus the frame names. A picture held for several frames repeats its rectangle; the
// descriptor has no durations of its own, so a pass lasts frames x 16 ms at speed 1.
//
// Descriptors are loaded once and shared by every effect that plays them (sheet_store.hpp),
// so nothing may change them: reversed play works on a copy (reversedLayout).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/image_sheet.hpp"

namespace vostrel::fx_sheets {

// Every frame lasts this long at speed 1, whatever the display rate.
inline constexpr double kFrameMs = 16;

class SheetInfo {
 public:
  explicit SheetInfo(platform::SheetDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

  // The sheet table handed to the image-sheet constructor: the same table on every call.
  const platform::SheetLayout& getSheet() const { return descriptor_.sheet; }
  // The position (from 1) of a named frame; nothing for a name the sheet lacks.
  std::optional<int> getFrameIndex(std::string_view name) const {
    return descriptor_.frameNumber(name);
  }
  const platform::SheetDescriptor& descriptor() const { return descriptor_; }
  int frameCount() const { return static_cast<int>(descriptor_.sheet.frames.size()); }

 private:
  platform::SheetDescriptor descriptor_;
};

// One pass over `frameCount` frames: frames x 16 ms / |speed|; `speed` must not be 0.
double passTimeMs(int frameCount, double speed);

// A copy of the layout with its frames in reverse order.
platform::SheetLayout reversedLayout(const platform::SheetLayout& layout);

// What breaks the rules every descriptor keeps: rectangles inside the atlas, 2 units from its
// edges and from each other, one canvas for all trimmed frames with each trimmed part inside
// it, one frame kind per sheet, and frame names that map in their sorted order to 1..n.
// Empty when the descriptor is sound.
std::vector<std::string> descriptorProblems(const platform::SheetDescriptor& descriptor);

// How long each picture is shown: the lengths of the runs of consecutive entries that repeat
// one rectangle, in playing order. A picture that comes back later starts a run of its own.
std::vector<int> pictureHolds(const platform::SheetLayout& layout);

// The pictures held for fewer than `shortest` or more than `longest` entries, for a sheet whose
// animation keeps an even pace. Empty when every hold lies in that range.
std::vector<std::string> holdProblems(const platform::SheetLayout& layout, int shortest,
                                      int longest);

}  // namespace vostrel::fx_sheets
