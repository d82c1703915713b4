#pragma once
// The test application's readable dump of a value: a list as "{", each element as a blank,
// its dump and ",", then " }"; a record the same with each entry as " [\"key\"] = ", its dump
// and ","; anything else as its text ("nil" for nothing).
#include <string>

#include "platform/json.hpp"

namespace vostrel::pelkora {

std::string dump(const platform::Json& value);

}  // namespace vostrel::pelkora
