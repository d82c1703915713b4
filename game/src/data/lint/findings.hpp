#pragma once
// What the game-data validator found: errors (data the game cannot use as meant) and warnings
// (quirks the shipped data keeps), each naming the file below the data root.
#include <string>
#include <string_view>
#include <vector>

namespace vostrel::data::lint {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity;
  std::string file;     // below the data root, with "/": "missions/beta/12.json"
  std::string message;  // "tokens.placed[2].id: 3 is a hero's id (1 to 4)"
};

// "error missions/beta/12.json: tokens.placed[2].id: 3 is a hero's id (1 to 4)"
std::string format(const Finding& finding);

class Findings {
 public:
  void error(std::string_view file, std::string message);
  void warning(std::string_view file, std::string message);

  const std::vector<Finding>& all() const { return all_; }
  bool hasErrors() const;

 private:
  std::vector<Finding> all_;
};

// The findings of one file; `at` is the place inside it ("tokens.effects[1]"), which leads
// the message when it is not empty.
class FileFindings {
 public:
  FileFindings(Findings& findings, std::string file)
      : findings_(findings), file_(std::move(file)) {}

  void error(std::string_view at, std::string_view message);
  void warning(std::string_view at, std::string_view message);
  const std::string& file() const { return file_; }

 private:
  Findings& findings_;
  std::string file_;
};

}  // namespace vostrel::data::lint
