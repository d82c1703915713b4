#pragma once
// Writing a tool's outputs so that a stop never leaves a mixed set: every file goes to a
// temporary sibling first and all are renamed over their targets only once each is written.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vostrel::data::exporting {

struct OutputFile {
  std::string name;  // "specs.json", inside the output folder
  std::string bytes;
};

// Nothing when every file is in place, else why not. A missing output folder is named by its
// path; no target is touched before every temporary file has been written.
std::optional<std::string> writeOutputs(const std::filesystem::path& folder,
                                        const std::vector<OutputFile>& files);

}  // namespace vostrel::data::exporting
