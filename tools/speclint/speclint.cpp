// speclint [--complete] ROOT: checks the game data below ROOT (data/spec) and prints one line
// per finding, "error FILE: message" or "warning FILE: message". Exits 1 when it found an
// error, 2 on a bad command line, 0 otherwise.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"

namespace {

constexpr int kFoundErrors = 1;
constexpr int kBadUsage = 2;

int usage() {
  std::cerr << "usage: speclint [--complete] ROOT\n";
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  bool complete = false;
  std::filesystem::path root;
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    if (argument == "--complete") complete = true;
    else if (!argument.starts_with("-") && root.empty()) root = argument;
    else return usage();
  }
  if (root.empty()) return usage();
  if (!std::filesystem::is_directory(root)) {
    std::cerr << "speclint: " << root.string() << " is no folder\n";
    return kBadUsage;
  }

  namespace lint = vostrel::data::lint;
  const lint::Findings findings =
      lint::lint(lint::readTree(root), vostrel::dev::speclintOptions(complete));
  for (const lint::Finding& finding : findings.all()) std::cout << lint::format(finding) << "\n";
  return findings.hasErrors() ? kFoundErrors : 0;
}
