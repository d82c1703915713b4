#pragma once
#include "battle/units/character.hpp"
#include "battle/view/grid.hpp"
