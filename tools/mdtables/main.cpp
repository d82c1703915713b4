// mdtables: keeps game-data tables equal to a markdown text that gives them, and reads its
// mission blocks. Run by hand; nothing in the build runs it.
//
//   mdtables write MD DATA    transcribe the tables MD gives into DATA/spec/<table>.json
//                             (DATA is the game's resource folder)
//   mdtables check MD DATA    compare them with those files field by field; exit 1 on any
//                             difference
//   mdtables blocks MD OUT    read MD's mission blocks into OUT, one record per sid
//   mdtables skills MD... OUT transcribe the skill and item tables the texts give into
//                             OUT/<table>.json, for the tests to check the game's rows against
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "blocks.hpp"
#include "differences.hpp"
#include "json_layout.hpp"
#include "skill_tables.hpp"
#include "platform/files.hpp"
#include "tables.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Json;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int usage() {
  std::cerr << "usage: mdtables write MD DATA | check MD DATA | blocks MD OUT | skills MD... OUT\n"
               "  write   transcribes the tables MD gives into DATA/spec/<table>.json\n"
               "  check   compares those files with MD, field by field\n"
               "  blocks  reads the mission blocks of MD into the JSON file OUT\n"
               "  skills  transcribes the skill and item tables of the texts into\n"
               "          OUT/<table>.json\n";
  return kUsage;
}

bool report(const mdtables::Problems& problems) {
  for (const std::string& problem : problems.list()) std::cerr << "cannot read: " << problem << "\n";
  return problems.empty();
}

fs::path fileOf(const fs::path& data, const std::string& table) {
  return data / "spec" / (table + ".json");
}

// The data file's JSON; null when there is none. A file that does not decode is a failure.
std::optional<Json> readData(const fs::path& file) {
  const std::optional<std::string> text = platform::readFile(file);
  if (!text) return Json();
  auto decoded = platform::decodeJson(*text);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    std::cerr << file.string() << ":" << error->line << ":" << error->column << ": "
              << error->message << "\n";
    return std::nullopt;
  }
  return std::get<Json>(std::move(decoded));
}

bool writeFile(const fs::path& file, const std::string& text) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::cerr << "cannot write " << file.string() << "\n";
  return static_cast<bool>(out);
}

int tables(const std::string& command, const std::string& markdown, const fs::path& data) {
  mdtables::Problems problems;
  const std::vector<mdtables::Transcript> read = mdtables::transcribe(markdown, problems);
  if (!report(problems)) return kFailed;
  bool ok = true;
  for (const mdtables::Transcript& table : read) {
    const fs::path file = fileOf(data, table.name);
    const std::optional<Json> held = readData(file);
    if (!held) return kFailed;
    if (command == "write") {
      ok = writeFile(file, mdtables::layoutJson(mdtables::overlay(table, *held))) && ok;
      continue;
    }
    const std::vector<std::string> found = mdtables::differences(table, *held);
    for (const std::string& difference : found) std::cout << difference << "\n";
    ok = ok && found.empty();
  }
  if (command == "check" && ok) std::cout << read.size() << " tables equal the text\n";
  return ok ? 0 : kFailed;
}

int blocks(const std::string& markdown, const fs::path& out) {
  mdtables::Problems problems;
  const Json read = mdtables::blocks::readBlocks(markdown, problems);
  if (!report(problems)) return kFailed;
  if (!writeFile(out, mdtables::layoutJson(read))) return kFailed;
  std::cout << read.size() << " blocks read\n";
  return 0;
}

// The texts are read as one, in the order given; each begins on a line of its own.
int skills(const std::vector<std::string>& texts, const fs::path& out) {
  std::string markdown;
  for (const std::string& name : texts) {
    const std::optional<std::string> text = platform::readFile(name);
    if (!text) {
      std::cerr << "cannot read " << name << "\n";
      return kFailed;
    }
    markdown += *text + "\n";
  }
  mdtables::Problems problems;
  const std::vector<mdtables::Transcript> read = mdtables::skills::transcribe(markdown, problems);
  if (!report(problems)) return kFailed;
  for (const mdtables::Transcript& table : read)
    if (!writeFile(out / (table.name + ".json"), mdtables::layoutJson(table.value))) return kFailed;
  std::cout << read.size() << " tables transcribed\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "skills")
    return skills({args.begin() + 1, args.end() - 1}, args.back());
  if (args.size() != 3) return usage();
  const std::string& command = args[0];
  if (command != "write" && command != "check" && command != "blocks") return usage();
  const std::optional<std::string> markdown = platform::readFile(args[1]);
  if (!markdown) {
    std::cerr << "cannot read " << args[1] << "\n";
    return kFailed;
  }
  if (command == "blocks") return blocks(*markdown, args[2]);
  return tables(command, *markdown, args[2]);
}
