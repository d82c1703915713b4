/*
 * Ties a folder under the system's temp directory to an object's lifetime, with helpers to fill it
 * and to read files back unchanged.
 */
#pragma once
// A scratch folder for the export tool tests, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vostrel::test {

class ExportScratch {
 public:
  // The process id keeps parallel test processes apart; within one process, each live object needs
  // its own tag.
  explicit ExportScratch(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("vostrel-export-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ExportScratch() { std::filesystem::remove_all(path_); }
  // A copy's destructor would delete the folder while the other object still uses it.
  ExportScratch(const ExportScratch&) = delete;
  ExportScratch& operator=(const ExportScratch&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    // Lets `name` contain subfolders, as in "a/b.txt".
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes here, so the text is written out before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path path_;
};

inline std::string readAll(const std::filesystem::path& file) {
  // A file that can't be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vostrel::test
