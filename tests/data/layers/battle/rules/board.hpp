#pragma once
#include "core/settings.hpp"
#include "platform/display/group.hpp"
#include "ui/button.hpp"
#include "platform/json.hpp"
