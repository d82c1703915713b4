#pragma once
// Downloads into a file of a folder. The body goes into a hidden sibling of the target and is
// renamed over it only once the whole reply has arrived with a status below 400, so the target
// is either the old file or the complete new one, and a failure leaves no file of its own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.hpp"
#include "platform/net/http_types.hpp"

namespace platform {

struct DownloadRequest {
  HttpRequest request{};
  std::string name{};  // a file name inside the folder ("fx/fire.png"); unsafe names fail
  Folder folder = Folder::Documents;
  bool progress = false;  // also report Progress as the body arrives
};

enum class DownloadPhase {
  Began,     // the reply's status and headers have arrived
  Progress,  // more of the body has arrived (only when asked for)
  Ended,     // the last event: the file is in place, or reply.isError says why not
};

struct DownloadEvent {
  RequestHandle handle;
  DownloadPhase phase = DownloadPhase::Began;
  // Status and headers from Began on. At Ended: isError and error as for a request, with
  // HttpError::Status for a status of 400 or more (body then holds the start of the error
  // page) and HttpError::File when the file could not be written. A successful body is in the
  // file, never here.
  HttpReply reply;
  std::int64_t bytesReceived = 0;
  std::int64_t bytesExpected = -1;  // from Content-Length; -1 when the server did not say
  std::filesystem::path path;       // Ended without error: the file
};

using DownloadListener = std::function<void(const DownloadEvent&)>;

}  // namespace platform
