#pragma once
// Throwaway names for things that live in a named registry (the particle kit's emitters and
// types), so that two effects of the same kind never take each other's place.
#include <string>

namespace vostrel::fx {

// "fxTemp1", "fxTemp2", ...: the counter starts at 1 and grows with every call for the whole
// run, so no name is ever handed out twice.
std::string createTempName();

}  // namespace vostrel::fx
