#pragma once
// Turns a sheet plan into its descriptor: the frame rectangles in playing order, the atlas
// size and the frame names.
#include <stdexcept>

#include "plans.hpp"

namespace fxgen {

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws LayoutError when the plan cannot be laid out (a packed sheet that will not fit).
platform::SheetDescriptor buildDescriptor(const SheetPlan& plan);

}  // namespace fxgen
