#pragma once
#include "battle/units/mission_services.hpp"
#include "platform/scenes/scene.hpp"
#include "nav/navigation.hpp"
