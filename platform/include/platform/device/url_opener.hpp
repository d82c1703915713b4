#pragma once
// Opening an address outside the game: the system browser (or whatever app the system hands an
// http/https address to, such as a maps app) and the app store's page of the game.
//
// Only http and https addresses are ever handed on; any other scheme is refused and logged. In
// record mode (tests, headless runs) nothing leaves the process: the addresses are kept instead.
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

enum class OpenUrlStatus {
  Opened,        // handed to the system
  Recorded,      // record mode: kept in recorded()
  Refused,       // not an http or https address
  NotAvailable,  // this device has no such facility (the app store on the desktop)
  Failed,        // the system could not open it
};

const char* openUrlStatusName(OpenUrlStatus status);

struct AppStorePage {
  std::string iosAppId;      // the App Store's numeric id
  std::string androidAppId;  // the package name
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual OpenUrlStatus openUrl(std::string_view url) = 0;
  // The store's pop-up for the game's page.
  virtual OpenUrlStatus openAppStore(const AppStorePage& page) = 0;
};

enum class UrlOpenMode { Open, Record };

// SDL_OpenURL (xdg-open on Linux) behind the http/https check.
class DesktopUrlOpener final : public UrlOpener {
 public:
  explicit DesktopUrlOpener(UrlOpenMode mode = UrlOpenMode::Open) : mode_(mode) {}

  OpenUrlStatus openUrl(std::string_view url) override;
  OpenUrlStatus openAppStore(const AppStorePage& page) override;

  UrlOpenMode mode() const { return mode_; }
  void setMode(UrlOpenMode mode) { mode_ = mode; }
  // Record mode: every address accepted, in order.
  const std::vector<std::string>& recorded() const { return recorded_; }
  void clearRecorded() { recorded_.clear(); }

 private:
  UrlOpenMode mode_;
  std::vector<std::string> recorded_;
};

// An absolute http or https address with a host and no spaces or control characters.
bool isWebUrl(std::string_view url);
// The address without its query and fragment, which may carry tokens: for logs.
std::string redactUrl(std::string_view url);

}  // namespace platform::device
