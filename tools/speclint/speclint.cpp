// speclint [--complete] [--text-keys FILE] ROOT: checks the game data below ROOT (data/spec)
// and prints one line per finding, "error FILE: message" or "warning FILE: message". Exits 1 when it found an
// error, 2 on a bad command line, 0 otherwise. FILE lists, one a line, text keys the screens
// build, which the English table must hold as well.
#include <filesystem>
#include <fstream>
#include <string>
#include <iostream>
#include <string_view>

#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"

namespace {

constexpr int kFoundErrors = 1;
constexpr int kBadUsage = 2;

int usage() {
  std::cerr << "usage: speclint [--complete] [--text-keys FILE] ROOT\n";
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  bool complete = false;
  std::filesystem::path root;
  std::filesystem::path textKeys;
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    if (argument == "--complete") complete = true;
    else if (argument == "--text-keys" && n + 1 < argc && textKeys.empty()) textKeys = argv[++n];
    else if (!argument.starts_with("-") && root.empty()) root = argument;
    else return usage();
  }
  if (root.empty()) return usage();
  if (!std::filesystem::is_directory(root)) {
    std::cerr << "speclint: " << root.string() << " is no folder\n";
    return kBadUsage;
  }

  namespace lint = vostrel::data::lint;
  lint::LintOptions options = vostrel::dev::speclintOptions(complete);
  if (!textKeys.empty()) {
    std::ifstream keys(textKeys);
    if (!keys) {
      std::cerr << "speclint: cannot read " << textKeys.string() << "\n";
      return kBadUsage;
    }
    for (std::string key; std::getline(keys, key);)
      if (!key.empty()) options.requiredTextKeys.push_back(key);
    options.requiredTextKeysFile = textKeys.filename().string();
  }
  const lint::Findings findings = lint::lint(lint::readTree(root), options);
  for (const lint::Finding& finding : findings.all()) std::cout << lint::format(finding) << "\n";
  return findings.hasErrors() ? kFoundErrors : 0;
}
