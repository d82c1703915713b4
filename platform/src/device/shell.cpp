/*
 * Stands in for phone shell features that the desktop lacks, mostly by logging the request. The
 * badge number and status bar state are remembered, while the audio mix mode and backup flag are
 * only logged.
 */
#include "platform/device/shell.hpp"

#include "platform/log.hpp"

namespace platform::device {

void DesktopShell::setBadge(int number) {
  badge_ = number;
  print("DEBUG", "badge (no badge on the desktop)", number);
}

void DesktopShell::setStatusBarVisible(bool visible) {
  statusBar_ = visible;
  print("DEBUG", "status bar (none on the desktop)", visible ? "shown" : "hidden");
}

void DesktopShell::setAudioMixMode(AudioMixMode mode) {
  print("DEBUG", "audio mix mode (none on the desktop)", static_cast<int>(mode));
}

// Success means only that the name is acceptable and the file exists. The name is checked first,
// so a refused one is never looked up.
FileStatus DesktopShell::setExcludedFromBackup(std::string_view name, Folder folder, bool excluded) {
  // Refuse what a phone would refuse, so the game sees the same failures here.
  if (!folders_.path(name, folder)) return FileError{"unsafe file name"};
  if (!folders_.exists(name, folder)) {
    return FileError{std::string("no such file: ") + std::string(folderName(folder)) + "/" +
                     std::string(name)};
  }
  print("DEBUG", "backup flag (no cloud backup on the desktop)", name, excluded);
  return {};
}

bool DesktopShell::startRemoteDebugger() {
  print("DEBUG", "remote debugger: none on the desktop; use gdb");
  return false;
}

}  // namespace platform::device
