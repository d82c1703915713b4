#pragma once
// How much of the Shed the items take: every item counts, worn ones too, against a capacity
// that grows with the Shed's rank. Full means over the capacity; filled exactly is not full.
// The benefits drawer shows the line and, when full, a red warning; it opens by itself then.
#include <string>

#include "model/game.hpp"
#include "overlays/frame/base_drawer.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {

inline constexpr const char* kShedFullText = "YOUR SHED IS FULL!";
inline constexpr const char* kShedFullTutorial = "agency:shed:04";
inline constexpr const char* kShedFullNarration = "agencyShed:50";

struct ShedStorageFacts {
  int used = 0;      // size units
  int capacity = 0;  // size units
  bool metric = true;

  bool full() const { return used > capacity; }
};

ShedStorageFacts readShedStorage(Game& game);

// "Current Storage Area %(used)5.1f / %(space)5.1f %(label)s", filled.
std::string storageLine(const AgencyRecord& agency, const ShedStorageFacts& facts);

// The red warning inside the drawer, above its benefit line; `bottom` is the window's bottom
// edge and `x` its centre.
platform::Text& addShedFullLine(Drawer& drawer, double x, double bottom);

}  // namespace vostrel::overlays
