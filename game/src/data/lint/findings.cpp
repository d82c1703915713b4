/*
 * Collects findings in the order they are reported. FileFindings puts the place before the message
 * and forwards both to the shared Findings under its file name; it holds that collection by
 * reference, so the collection must outlive it. format turns one finding into a line of text.
 */
#include "data/lint/findings.hpp"

#include <algorithm>

namespace vostrel::data::lint {
namespace {

std::string placed(std::string_view at, std::string_view message) {
  // An empty place leaves the message bare, without a leading ": ".
  if (at.empty()) return std::string(message);
  return std::string(at) + ": " + std::string(message);
}

}  // namespace

std::string format(const Finding& finding) {
  return std::string(finding.severity == Severity::Error ? "error " : "warning ") + finding.file +
         ": " + finding.message;
}

void Findings::error(std::string_view file, std::string message) {
  all_.push_back({Severity::Error, std::string(file), std::move(message)});
}

void Findings::warning(std::string_view file, std::string message) {
  all_.push_back({Severity::Warning, std::string(file), std::move(message)});
}

// Warnings alone, or no findings, give false.
bool Findings::hasErrors() const {
  return std::any_of(all_.begin(), all_.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

void FileFindings::error(std::string_view at, std::string_view message) {
  findings_.error(file_, placed(at, message));
}

void FileFindings::warning(std::string_view at, std::string_view message) {
  findings_.warning(file_, placed(at, message));
}

}  // namespace vostrel::data::lint
