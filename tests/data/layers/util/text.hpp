#pragma once
// A leaf.
#include "platform/json.hpp"
#include "protocol/wire.hpp"
