#pragma once
#include "util/text.hpp"
