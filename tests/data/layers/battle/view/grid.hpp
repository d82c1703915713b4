#pragma once
#include "battle/rules/board.hpp"
#include "platform/display/group.hpp"
#include "ui/button.hpp"
