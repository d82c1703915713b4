/*
 * Cuts a markdown text into sections at its heading lines, then finds the pipe tables inside each
 * section. readTables works on what readSections returns and takes its line numbers from there, so
 * both count lines from the start of the whole text. A table begins only where a row is directly
 * followed by a rule row; other lines serve as possible captions.
 */
#include "markdown.hpp"

#include "text.hpp"

namespace mdtables {
namespace {

bool isHeading(std::string_view line) {
  std::size_t hashes = 0;
  while (hashes < line.size() && line[hashes] == '#') ++hashes;
  return hashes >= 1 && hashes <= 6 && hashes < line.size() && line[hashes] == ' ';
}

std::string titleOf(std::string_view heading) {
  std::string_view title = trim(heading.substr(heading.find(' ')));
  // Only the first ": " ends the label, so "A: B: C" gives "B: C".
  if (const std::size_t colon = title.find(": "); colon != std::string_view::npos)
    title = trim(title.substr(colon + 2));
  return std::string(title);
}

bool isRow(std::string_view line) {
  line = trim(line);
  return line.size() >= 2 && line.front() == '|' && line.back() == '|';
}

std::vector<std::string> cellsOf(std::string_view line) {
  line = trim(line);
  // Callers check isRow first: the outer bars are cut off unseen, and a line shorter than two
  // characters would break the arithmetic. "|a|b|" becomes "a|b" and then two cells.
  line = line.substr(1, line.size() - 2);
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    cells.emplace_back(trim(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
    if (bar == std::string_view::npos) return cells;
    start = bar + 1;
  }
}

bool isRule(std::string_view line) {
  if (!isRow(line)) return false;
  for (const std::string& cell : cellsOf(line)) {
    // An empty cell must fail here, or a blank row such as "| |" would pass as a rule.
    if (cell.empty()) return false;
    for (const char c : cell)
      if (c != '-' && c != ':') return false;
  }
  return true;
}

}  // namespace

std::vector<Section> readSections(std::string_view markdown) {
  std::vector<Section> sections;
  int number = 0;
  std::size_t start = 0;
  // With <=, a text that ends in a newline gives one last empty line, and an empty text is one
  // empty line.
  while (start <= markdown.size()) {
    const std::size_t newline = markdown.find('\n', start);
    const std::string_view line = markdown.substr(
        start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    ++number;
    if (isHeading(line)) {
      sections.push_back(Section{titleOf(line), number, {}, {}});
    } else if (!sections.empty()) {
      sections.back().lines.emplace_back(line);
      sections.back().lineNumbers.push_back(number);
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return sections;
}

std::vector<Table> readTables(std::string_view markdown) {
  std::vector<Table> tables;
  for (const Section& section : readSections(markdown)) {
    const std::vector<std::string>& lines = section.lines;
    std::string caption;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (isRow(lines[i]) && i + 1 < lines.size() && isRule(lines[i + 1])) {
        Table table{section.title, caption, cellsOf(lines[i]), {}, section.lineNumbers[i]};
        std::size_t j = i + 2;
        for (; j < lines.size() && isRow(lines[j]); ++j) table.rows.push_back(cellsOf(lines[j]));
        tables.push_back(std::move(table));
        // A caption serves one table; a second table right after it starts with none.
        caption.clear();
        // The loop's ++i then lands on j, the first line after the table.
        i = j - 1;
        continue;
      }
      if (!trim(lines[i]).empty()) caption = std::string(trim(lines[i]));
    }
  }
  return tables;
}

}  // namespace mdtables
