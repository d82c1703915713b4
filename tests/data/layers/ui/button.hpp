#pragma once
#include "core/settings.hpp"
#include "platform/display/group.hpp"
