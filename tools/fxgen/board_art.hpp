#pragma once
// Placeholder art for the battle board, beside the effect sheets: a back image for each
// background id (a gradient sky, a ground plane and a few silhouettes in the id's own palette,
// so night and dusk grading and the weather show on it), the two foreground strips, the
// weather's particle pictures and "sunshine", and the stage, icon, item and mask pictures the
// grid and the board effects name. Pale and simple, so tints and blends read on them.
#include <filesystem>
#include <string>
#include <vector>

namespace fxgen {

inline constexpr int kBackgroundIds = 25;

// Writes every picture under `out` ("assets/..."); returns the problems, empty on success.
std::vector<std::string> writeBoardArt(const std::filesystem::path& out);

}  // namespace fxgen
