#pragma once
// The validator's options as the game's services define them: the music ids the audio
// service plays. The tool and its tests both start from here.
#include "data/lint/lint.hpp"

namespace vostrel::dev {

data::lint::LintOptions speclintOptions(bool complete);

}  // namespace vostrel::dev
