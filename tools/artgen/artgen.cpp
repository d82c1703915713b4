// artgen: paints the stand-in pictures of units, icons, masks and screen panels that the look
// table names, at build time, into a folder laid out like the package. The game reads it after
// the downloaded and packaged art, so real art replaces a picture file by file.
//
//   artgen --data <folder of the shipped tables> --out <folder>
//
// Fails (exit 1, the problems on stderr) when a unit kind has no look or a picture cannot be
// made, so the build stops.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "assets/asset_class.hpp"
#include "plan.hpp"
#include "unit_kinds.hpp"

namespace {

int fail(const std::vector<std::string>& problems) {
  for (const std::string& p : problems) std::fprintf(stderr, "artgen: %s\n", p.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--data") data = argv[i + 1];
    if (flag == "--out") out = argv[i + 1];
  }
  if (data.empty() || out.empty()) {
    std::fprintf(stderr, "usage: artgen --data <folder> --out <folder>\n");
    return 2;
  }
  const artgen::UnitKinds kinds = artgen::readUnitKinds(data);
  if (!kinds.problems.empty()) return fail(kinds.problems);

  const vostrel::assets::AssetClasses classes;
  std::vector<std::string> problems;
  const artgen::PathOf pathOf = artgen::loaderPaths(classes, problems);
  const std::vector<artgen::Picture> pictures = artgen::planPictures(kinds.kinds, pathOf);
  std::set<std::string> paths;
  for (const artgen::Picture& p : pictures) {
    if (!p.path.empty() && !paths.insert(p.path).second) problems.push_back(p.path + ": twice");
  }
  if (!problems.empty()) return fail(problems);

  // A few threads: the build runs beside other jobs.
  constexpr unsigned kMostThreads = 6;
  const int threads =
      static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads));
  problems = artgen::writePictures(pictures, out, threads);
  if (!problems.empty()) return fail(problems);
  std::printf("artgen: %zu pictures in %s\n", pictures.size(), out.c_str());
  return 0;
}
