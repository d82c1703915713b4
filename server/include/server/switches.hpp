#pragma once
// The switches tests and developers turn while the server runs. Each "next n" switch counts the
// service requests and account creations it applies to.
#include <optional>

namespace vostrel::server {

struct Switches {
  bool maintenance = false;
  std::optional<double> minimumVersion{};
  int retryCreations = 0;  // the next n account creations answer {retry}
  int failNext = 0;        // the next n exchanges answer `failStatus` without being run
  int failStatus = 500;
  int dropNext = 0;  // the next n exchanges are run, then the connection drops: the reply is lost
  int delayNext = 0;  // the next n exchanges answer after `delayMs`
  int delayMs = 0;
  bool rejectReceipts = false;  // every store receipt is refused as not genuine
};

}  // namespace vostrel::server
