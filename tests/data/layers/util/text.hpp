#pragma once
// A leaf.
#include "platform/json.hpp"
