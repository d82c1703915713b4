// imagemap [--root DIR] [--out DIR] VERSION: run in the folder holding assets/ (or given it as
// --root), lists its images under VERSION in ../../../json/images.json (or --out). Exits 1 on
// any stop, with the list as it was.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "data/export/image_list.hpp"

namespace {

constexpr int kStopped = 1;
constexpr std::string_view kDefaultOut = "../../../json";

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path root = ".";
  std::filesystem::path out{kDefaultOut};
  std::optional<std::string> version;
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    if (argument == "--root" && n + 1 < argc) root = argv[++n];
    else if (argument == "--out" && n + 1 < argc) out = argv[++n];
    else if (!version) version = std::string(argument);
    else {
      std::cerr << "usage: imagemap [--root DIR] [--out DIR] VERSION\n";
      return kStopped;
    }
  }
  const auto stop = vostrel::data::exporting::exportImageList(root, out, version, std::cout);
  if (stop) {
    std::cout.flush();
    std::cerr << *stop << "\n";
    return kStopped;
  }
  return 0;
}
