#pragma once
// What the generator writes: every picture the look table gives a look, each under the
// package path the asset loader will look for ("assets/portraits/10.png"), below the output
// folder. Any picture that cannot be made is a problem, and the run fails.
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/asset_class.hpp"
#include "unit_kinds.hpp"

namespace artgen {

struct Picture {
  std::string path;  // the package path, "assets/..."
  int width, height;
  // Paints the picture on a transparent surface of its size; false on a missing glyph.
  std::function<bool(cairo_t*)> paint;
};

// The package path the loader computes for a class and id.
using PathOf = std::function<std::string(vostrel::assets::AssetClass, const std::string& id)>;
// Through the loader's class table: a number id as a number ("%(id)d" refuses a text); an id
// the table refuses is a problem and gives "".
PathOf loaderPaths(const vostrel::assets::AssetClasses& classes,
                   std::vector<std::string>& problems);

std::vector<Picture> planPictures(const std::vector<UnitKind>& kinds, const PathOf& pathOf);

// Paints and writes the pictures on `threads` threads; returns the problems, empty when all
// were written.
std::vector<std::string> writePictures(const std::vector<Picture>& pictures,
                                       const std::filesystem::path& out, int threads);

}  // namespace artgen
