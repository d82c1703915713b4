#pragma once
#include "platform/json.hpp"
#include "protocol/signing.hpp"
#include "core/settings.hpp"
