#pragma once
// Runtime options for tests of behaviour alone: the stepped clock, no drawing.
#include "platform/runtime.hpp"

namespace platform::testing {

inline RuntimeOptions logicOnly() {
  RuntimeOptions o;
  o.render = false;
  return o;
}

}  // namespace platform::testing
