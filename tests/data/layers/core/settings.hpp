#pragma once
#include "util/text.hpp"
#include "core/config.hpp"
#include "ui/button.hpp"
#include "button.hpp"
