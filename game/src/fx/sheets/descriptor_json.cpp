/*
 * Builds the JSON form of a sheet descriptor: the frame table and the atlas size go under "sheet",
 * the name-to-number map under "frameIndex".
 */
#include "fx/sheets/descriptor_json.hpp"

namespace vostrel::fx_sheets {

platform::Json descriptorJson(const platform::SheetDescriptor& descriptor) {
  platform::Json frames = platform::Json::array();
  for (const platform::SheetFrame& f : descriptor.sheet.frames) {
    platform::Json frame = {{"x", f.x}, {"y", f.y}, {"width", f.width}, {"height", f.height}};
    // A plain frame carries its rectangle alone; the four source keys are written for trimmed
    // frames only.
    if (f.trimmed) {
      frame["sourceX"] = f.sourceX;
      frame["sourceY"] = f.sourceY;
      frame["sourceWidth"] = f.sourceWidth;
      frame["sourceHeight"] = f.sourceHeight;
    }
    frames.push_back(std::move(frame));
  }
  // Created as an object up front, so a descriptor without names still gives an empty object here.
  platform::Json index = platform::Json::object();
  for (const auto& [name, number] : descriptor.frameIndex) index[name] = number;
  return {{"sheet",
           {{"frames", std::move(frames)},
            {"sheetContentWidth", descriptor.sheet.sheetContentWidth},
            {"sheetContentHeight", descriptor.sheet.sheetContentHeight}}},
          {"frameIndex", std::move(index)}};
}

}  // namespace vostrel::fx_sheets
