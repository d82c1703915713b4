// spec2json [--root DIR] [--out DIR]: run in the folder holding spec/ (or given it as --root),
// writes specs.json and missions.json into ../../../json (or --out). Exits 1 on any stop, with
// both outputs as they were.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "data/export/spec_export.hpp"

namespace {

constexpr int kStopped = 1;
constexpr std::string_view kDefaultOut = "../../../json";

int usage() {
  std::cerr << "usage: spec2json [--root DIR] [--out DIR]\n";
  return kStopped;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root = ".";
  std::filesystem::path out{kDefaultOut};
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    if (argument == "--root" && n + 1 < argc) root = argv[++n];
    else if (argument == "--out" && n + 1 < argc) out = argv[++n];
    else return usage();
  }
  const auto stop = vostrel::data::exporting::exportSpecs(root, out, std::cout);
  if (stop) {
    std::cout.flush();
    std::cerr << *stop << "\n";
    return kStopped;
  }
  return 0;
}
