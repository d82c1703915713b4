// The descriptor check catches each kind of broken layout the generator could produce.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fx/sheets/sheet_info.hpp"

namespace vostrel::fx_sheets {
namespace {

platform::SheetFrame trimmed(int x, int y) {
  platform::SheetFrame f;
  f.x = x;
  f.y = y;
  f.width = 10;
  f.height = 10;
  f.trimmed = true;
  f.sourceX = 5;
  f.sourceY = 5;
  f.sourceWidth = 20;
  f.sourceHeight = 20;
  return f;
}

// Two pictures side by side in a 26 x 14 atlas, the first held twice.
platform::SheetDescriptor sound() {
  platform::SheetDescriptor d;
  d.sheet.sheetContentWidth = 26;
  d.sheet.sheetContentHeight = 14;
  d.sheet.frames = {trimmed(2, 2), trimmed(2, 2), trimmed(14, 2)};
  d.frameIndex = {{"a1", 1}, {"a2", 2}, {"a3", 3}};
  return d;
}

TEST(FxDescriptorRules, ASoundDescriptorHasNoProblems) {
  EXPECT_TRUE(descriptorProblems(sound()).empty());
}

struct Fault {
  const char* what;
  std::function<void(platform::SheetDescriptor&)> breakIt;
};

TEST(FxDescriptorRules, EachFaultIsReported) {
  const Fault faults[] = {
      {"at the atlas's edge", [](auto& d) { d.sheet.frames[2].x = 15; }},
      {"off the atlas", [](auto& d) { d.sheet.sheetContentHeight = 13; }},
      {"neighbours 1 apart",
       [](auto& d) {
         d.sheet.frames[2].x = 13;
         d.sheet.sheetContentWidth = 25;
       }},
      {"overlapping", [](auto& d) { d.sheet.frames[2].x = 8; }},
      {"part outside its canvas", [](auto& d) { d.sheet.frames[2].sourceX = 11; }},
      {"canvases differ", [](auto& d) { d.sheet.frames[2].sourceWidth = 40; }},
      {"kinds mixed", [](auto& d) { d.sheet.frames[2].trimmed = false; }},
      {"a name short", [](auto& d) { d.frameIndex.erase("a3"); }},
      {"names out of order",
       [](auto& d) {
         d.frameIndex = {{"a1", 2}, {"a2", 1}, {"a3", 3}};
       }},
  };
  for (const Fault& f : faults) {
    platform::SheetDescriptor d = sound();
    f.breakIt(d);
    EXPECT_FALSE(descriptorProblems(d).empty()) << f.what;
  }
}

}  // namespace
}  // namespace vostrel::fx_sheets
