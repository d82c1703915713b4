// The descriptor check catches each kind of broken layout the generator could produce, and the
// hold check every picture shown too briefly or too long.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

struct HoldCase {
  const char* entries;  // one letter per entry; a letter is a picture's rectangle
  std::vector<int> holds;
  std::vector<int> outOfRange;  // pictures (from 1) held for other than 2 or 3 entries
};

platform::SheetLayout lettered(const char* entries) {
  platform::SheetLayout layout;
  for (const char* c = entries; *c != 0; ++c) {
    layout.frames.push_back(trimmed(2 + 12 * (*c - 'a'), 2));
  }
  return layout;
}

TEST(FxHoldRules, RunsOfOneRectangleAreHoldsAndOnlyThoseOutsideTheRangeAreReported) {
  const HoldCase cases[] = {
      {"aabbbcc", {2, 3, 2}, {}},
      {"aabbbc", {2, 3, 1}, {3}},
      {"abb", {1, 2}, {1}},
      {"aabbbb", {2, 4}, {2}},
      {"aabaa", {2, 1, 2}, {2}},  // a picture that comes back is a hold of its own
      {"a", {1}, {1}},
      {"", {}, {}},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.entries);
    const platform::SheetLayout layout = lettered(c.entries);
    EXPECT_EQ(pictureHolds(layout), c.holds);
    std::vector<std::string> expected;
    for (int q : c.outOfRange) {
      expected.push_back("picture " + std::to_string(q) + ": held for " +
                         std::to_string(c.holds[std::size_t(q - 1)]) + " entries, not 2 to 3");
    }
    EXPECT_EQ(holdProblems(layout, 2, 3), expected);
  }
}

}  // namespace
}  // namespace vostrel::fx_sheets
